/*
 * Turns input scripts and lists of random values into data, drives the game frame by frame from
 * them or from a replay file, and writes what happened as a comma-separated trace. For a script,
 * the parsed rows are sorted by frame, and run_replay looks up the row in force before each frame.
 * For a replay file, a ReplayPlatform stands between the game and the test platform while it
 * plays. Both ways share the trace columns, whose one table gives the header and the rows.
 */
#include "replay/replay.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string_view>
#include <variant>

#include "shell/main_loop.h"
#include "shell/replay_platform.h"

namespace {

// The whole text must be a number: for "12x" std::stoi stops after 2 of 3 characters, so the
// result is false, though `value` is already 12. Empty text and numbers too big for an int make
// std::stoi throw, which also ends as false.
bool parse_int(const std::string& text, int& value) {
    try {
        std::size_t used = 0;
        value = std::stoi(text, &used);
        return used == text.size();
    } catch (const std::exception&) {
        return false;
    }
}

// Empty parts in the middle are kept, but std::getline yields none after a final separator: "1,,3"
// gives three parts and "1,2,3," gives three as well.
std::vector<std::string> split(const std::string& line, char separator) {
    std::vector<std::string> parts;
    std::stringstream stream(line);
    std::string part;
    while (std::getline(stream, part, separator)) {
        parts.push_back(part);
    }
    return parts;
}

std::string trim(std::string text) {
    // The carriage return counts as blank because std::getline cuts only at the newline, so lines
    // from a file with Windows line endings still carry one.
    auto blank = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\r'; };
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
    text.erase(std::find_if_not(text.rbegin(), text.rend(), blank).base(), text.end());
    return text;
}

// A number of the trace: a count written as one, or a measure written with every digit a double
// holds, for the traces of two builds to be compared to the last bit.
using TraceValue = std::variant<std::int64_t, double>;

TraceValue whole(std::int32_t value) {
    return std::int64_t{value};
}

TraceValue measure(double value) {
    return value;
}

// One column of the trace: its name in the header and its value on every frame's row, after the
// frame's own number.
struct TraceColumn {
    std::string_view name;
    // A plain function pointer, so a column's lambda cannot capture anything and must read its
    // value from the game alone.
    TraceValue (*value)(const Game& g);
};

// The order here is the order of the columns in the file. Two traces can be compared column by
// column only if both were written with the same list.
const TraceColumn kTraceColumns[] = {
    {"func_state", [](const Game& g) { return whole(g.func_state); }},
    {"cycle_frame", [](const Game& g) { return whole(g.derby.cycle_frame); }},
    {"pitch_active", [](const Game& g) { return whole(g.pitch.active); }},
    {"pitch_frame", [](const Game& g) { return whole(g.pitch.frame); }},
    {"pitch_type", [](const Game& g) { return whole(g.pitch.pitch_type); }},
    {"ball_x", [](const Game& g) { return measure(g.ball.x); }},
    {"ball_y", [](const Game& g) { return measure(g.ball.y); }},
    {"ball_z", [](const Game& g) { return measure(g.ball.z); }},
    {"ball_vx", [](const Game& g) { return measure(g.ball.vx); }},
    {"ball_vy", [](const Game& g) { return measure(g.ball.vy); }},
    {"ball_vz", [](const Game& g) { return measure(g.ball.vz); }},
    {"ball_active", [](const Game& g) { return whole(g.ball.active); }},
    {"ball_hit", [](const Game& g) { return whole(g.ball.hit); }},
    {"ball_outcome", [](const Game& g) { return whole(g.ball.outcome); }},
    {"swinging", [](const Game& g) { return whole(g.swing.swinging); }},
    {"swing_frame", [](const Game& g) { return whole(g.swing.frame); }},
    {"bat_angle", [](const Game& g) { return measure(g.swing.bat_angle); }},
    {"aim_x", [](const Game& g) { return measure(g.swing.aim_x); }},
    {"aim_y", [](const Game& g) { return measure(g.swing.aim_y); }},
    {"home_runs", [](const Game& g) { return whole(g.derby.home_runs); }},
    {"balls_left", [](const Game& g) { return whole(g.derby.balls_left); }},
    {"streak", [](const Game& g) { return whole(g.derby.streak); }},
    {"score_x100", [](const Game& g) { return whole(g.batted.score_x100); }},
    {"settle_frames", [](const Game& g) { return whole(g.batted.settle_frames); }},
    {"camera_x", [](const Game& g) { return whole(g.field.camera_x); }},
    {"camera_y", [](const Game& g) { return whole(g.field.camera_y); }},
    {"pitch_aim_x", [](const Game& g) { return measure(g.pitch.aim_x); }},
    {"plate_x", [](const Game& g) { return measure(g.pitch.plate_x); }},
    {"stop_frames", [](const Game& g) { return whole(g.pitch.stop_frames); }},
    {"hit_z", [](const Game& g) { return measure(g.swing.hit_z); }},
    {"mouse_x", [](const Game& g) { return whole(g.input.mouse_x); }},
    {"mouse_y", [](const Game& g) { return whole(g.input.mouse_y); }},
};

void put(std::ostream& out, const TraceValue& value) {
    if (const double* real = std::get_if<double>(&value)) {
        char buffer[40];
        // Seventeen significant digits are enough to read back the same double; 0.1 comes out as
        // 0.10000000000000001. The longest such number, with its comma, sign and exponent, fits
        // well within the 40 characters.
        std::snprintf(buffer, sizeof buffer, ",%.17g", *real);
        out << buffer;
    } else {
        out << ',' << std::get<std::int64_t>(value);
    }
}

}  // namespace

// Rows are added to whatever `rows` already holds. On a bad line the rows read before it stay
// there unsorted, so after a false result they should not be passed to input_for_frame.
bool parse_input_script(const std::string& text, std::vector<InputRow>& rows, std::string& error) {
    std::stringstream stream(text);
    std::string line;
    int line_number = 0;
    while (std::getline(stream, line)) {
        // Counts blank and comment lines too, so that the number in an error matches the line in
        // an editor.
        ++line_number;
        line = trim(line);
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::vector<std::string> fields = split(line, ',');
        InputRow row;
        // The size is tested first, so the four fields are indexed only when they exist. The frame
        // must not be negative; the mouse position and buttons may be any int.
        bool ok = fields.size() >= 4 && parse_int(trim(fields[0]), row.frame) &&
                  parse_int(trim(fields[1]), row.input.mouse_x) &&
                  parse_int(trim(fields[2]), row.input.mouse_y) &&
                  parse_int(trim(fields[3]), row.input.buttons) && row.frame >= 0;
        for (std::size_t i = 4; ok && i < fields.size(); ++i) {
            std::string key = trim(fields[i]);
            int code = 0;
            // The prefix is tested before the number is cut out after its four characters:
            // "key:27" gives 27. A bad field clears `ok`, which ends the loop and drops the whole
            // row.
            ok = key.rfind("key:", 0) == 0 && parse_int(key.substr(4), code) && code >= 0 &&
                 code < kKeyCount;
            row.input.keys_down.push_back(code);
        }
        if (!ok) {
            error = "input line " + std::to_string(line_number) +
                    ": expected frame,mouse_x,mouse_y,buttons[,key:CODE...]";
            return false;
        }
        rows.push_back(row);
    }
    // input_for_frame searches by halves and needs this order. The sort is stable so that, of two
    // rows for the same frame, the one later in the script stays later and wins.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const InputRow& a, const InputRow& b) { return a.frame < b.frame; });
    return true;
}

// Unlike the input rows, the values are never sorted: their order in the text is their meaning.
// They are added to `values`, and those before a bad line remain.
bool parse_random_values(const std::string& text, std::vector<int>& values, std::string& error) {
    std::stringstream stream(text);
    std::string line;
    int line_number = 0;
    while (std::getline(stream, line)) {
        ++line_number;
        line = trim(line);
        if (line.empty() || line[0] == '#') {
            continue;
        }
        int value = 0;
        if (!parse_int(line, value)) {
            error = "random line " + std::to_string(line_number) + ": expected one integer";
            return false;
        }
        values.push_back(value);
    }
    return true;
}

const FrameInput* input_for_frame(const std::vector<InputRow>& rows, int frame) {
    // Finds the first row after `frame`; the one before it is in force. With rows at 0 and 10,
    // frame 9 gets the row of 0 and frame 10 its own. Before the first row the result is null. The
    // pointer leads into `rows` and lasts only while that is unchanged.
    auto after = std::upper_bound(rows.begin(), rows.end(), frame,
                                  [](int f, const InputRow& row) { return f < row.frame; });
    return after == rows.begin() ? nullptr : &std::prev(after)->input;
}

void write_trace_header(std::ostream& out) {
    out << "frame";
    for (const TraceColumn& column : kTraceColumns) {
        out << ',' << column.name;
    }
    out << '\n';
}

void write_trace_row(std::ostream& out, int frame, const Game& g) {
    out << frame;
    for (const TraceColumn& column : kTraceColumns) {
        put(out, column.value(g));
    }
    out << '\n';
}

int run_replay(const ReplayOptions& options, TestPlatform& platform, Game& g, std::ostream* trace) {
    if (options.random_values) {
        platform.queue_random(*options.random_values);
    }
    platform.seed(options.seed);
    // The game keeps this pointer after the return, so the platform must outlive any further use
    // of the game.
    g.platform = &platform;
    if (trace) {
        write_trace_header(*trace);
    }
    int frame = 0;
    for (; frame < options.frames; ++frame) {
        // With no row in force yet, the platform keeps the input it had before the run.
        if (const FrameInput* input = input_for_frame(options.input, frame)) {
            platform.set_input(*input);
        }
        bool going_on = run_frame(g);
        if (trace) {
            // Written before the check for the end, so the frame on which the game stops is in the
            // trace as well.
            write_trace_row(*trace, frame, g);
        }
        if (!going_on) {
            // Frames count from 0, so a game that stops on frame 4 has played 5.
            return frame + 1;
        }
    }
    return frame;
}

std::optional<int> run_replay_file(const ReplayFile& replay, TestPlatform& platform, Game& g,
                                   std::ostream* trace, std::string& error) {
    ReplayPlatform replaying(platform, replay);
    // The replaying platform lives only as long as this call, so each return below first points
    // the game back at the caller's platform.
    g.platform = &replaying;
    // A refusal comes before the header, so a refused replay leaves the trace empty.
    if (std::optional<std::string> refusal = begin_replay(g, replay)) {
        error = *refusal;
        g.platform = &platform;
        return std::nullopt;
    }
    if (trace) {
        write_trace_header(*trace);
    }
    int frames = 0;
    for (;;) {
        bool going_on = play_replay_frame(g, replaying);
        // Known only after the frame has been tried, so that frame is neither traced nor counted.
        // A frame that ends the game, by contrast, is both.
        if (replaying.out_of_frames()) {
            break;
        }
        if (trace) {
            write_trace_row(*trace, frames, g);
        }
        ++frames;
        if (!going_on) {
            break;
        }
    }
    g.platform = &platform;
    return frames;
}

std::string replay_summary(int frames, const Game& g) {
    std::ostringstream out;
    out << frames << " frames, ";
    int opponent = g.derby.opponent;
    // Also guards the index into the best scores below, which has one entry an opponent.
    if (opponent < 0 || opponent >= kOpponents) {
        out << "no opponent chosen: no derby was played, points " << g.progress.points;
        return out.str();
    }
    // Opponents count from 0 in the game and from 1 in the text: index 6 is shown as opponent 7.
    out << "opponent " << opponent + 1 << ", home runs " << g.derby.home_runs << ", score "
        << g.derby.score << ", points " << g.progress.points << ", best score "
        << g.progress.best_score[static_cast<std::size_t>(opponent)];
    return out.str();
}
