#include "replay/replay.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "shell/main_loop.h"
#include "shell/replay_platform.h"

namespace {

bool parse_int(const std::string& text, int& value) {
    try {
        std::size_t used = 0;
        value = std::stoi(text, &used);
        return used == text.size();
    } catch (const std::exception&) {
        return false;
    }
}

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
    auto blank = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\r'; };
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
    text.erase(std::find_if_not(text.rbegin(), text.rend(), blank).base(), text.end());
    return text;
}

void put(std::ostream& out, double value) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, ",%.17g", value);
    out << buffer;
}

void put(std::ostream& out, std::int64_t value) {
    out << ',' << value;
}

}  // namespace

bool parse_input_script(const std::string& text, std::vector<InputRow>& rows, std::string& error) {
    std::stringstream stream(text);
    std::string line;
    int line_number = 0;
    while (std::getline(stream, line)) {
        ++line_number;
        line = trim(line);
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::vector<std::string> fields = split(line, ',');
        InputRow row;
        bool ok = fields.size() >= 4 && parse_int(trim(fields[0]), row.frame) &&
                  parse_int(trim(fields[1]), row.input.mouse_x) &&
                  parse_int(trim(fields[2]), row.input.mouse_y) &&
                  parse_int(trim(fields[3]), row.input.buttons) && row.frame >= 0;
        for (std::size_t i = 4; ok && i < fields.size(); ++i) {
            std::string key = trim(fields[i]);
            int code = 0;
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
    std::stable_sort(rows.begin(), rows.end(),
                     [](const InputRow& a, const InputRow& b) { return a.frame < b.frame; });
    return true;
}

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
    auto after = std::upper_bound(rows.begin(), rows.end(), frame,
                                  [](int f, const InputRow& row) { return f < row.frame; });
    return after == rows.begin() ? nullptr : &std::prev(after)->input;
}

void write_trace_header(std::ostream& out) {
    out << "frame,func_state,cycle_frame,pitch_active,pitch_frame,pitch_type,ball_x,ball_y,"
           "ball_z,ball_vx,ball_vy,ball_vz,ball_active,ball_hit,ball_outcome,swinging,"
           "swing_frame,bat_angle,aim_x,aim_y,home_runs,balls_left,streak,score_x100,"
           "settle_frames,camera_x,camera_y,pitch_aim_x,plate_x,stop_frames,hit_z,mouse_x,"
           "mouse_y\n";
}

void write_trace_row(std::ostream& out, int frame, const Game& g) {
    out << frame;
    put(out, std::int64_t{g.func_state});
    put(out, std::int64_t{g.derby.cycle_frame});
    put(out, std::int64_t{g.pitch.active});
    put(out, std::int64_t{g.pitch.frame});
    put(out, std::int64_t{g.pitch.pitch_type});
    put(out, g.ball.x);
    put(out, g.ball.y);
    put(out, g.ball.z);
    put(out, g.ball.vx);
    put(out, g.ball.vy);
    put(out, g.ball.vz);
    put(out, std::int64_t{g.ball.active});
    put(out, std::int64_t{g.ball.hit});
    put(out, std::int64_t{g.ball.outcome});
    put(out, std::int64_t{g.swing.swinging});
    put(out, std::int64_t{g.swing.frame});
    put(out, g.swing.bat_angle);
    put(out, g.swing.aim_x);
    put(out, g.swing.aim_y);
    put(out, std::int64_t{g.derby.home_runs});
    put(out, std::int64_t{g.derby.balls_left});
    put(out, std::int64_t{g.derby.streak});
    put(out, std::int64_t{g.batted.score_x100});
    put(out, std::int64_t{g.batted.settle_frames});
    put(out, std::int64_t{g.field.camera_x});
    put(out, std::int64_t{g.field.camera_y});
    put(out, g.pitch.aim_x);
    put(out, g.pitch.plate_x);
    put(out, std::int64_t{g.pitch.stop_frames});
    put(out, g.swing.hit_z);
    put(out, std::int64_t{g.input.mouse_x});
    put(out, std::int64_t{g.input.mouse_y});
    out << '\n';
}

int run_replay(const ReplayOptions& options, TestPlatform& platform, Game& g, std::ostream* trace) {
    if (options.random_values) {
        platform.queue_random(*options.random_values);
    }
    platform.seed(options.seed);
    g.platform = &platform;
    if (trace) {
        write_trace_header(*trace);
    }
    int frame = 0;
    for (; frame < options.frames; ++frame) {
        if (const FrameInput* input = input_for_frame(options.input, frame)) {
            platform.set_input(*input);
        }
        bool going_on = run_frame(g);
        if (trace) {
            write_trace_row(*trace, frame, g);
        }
        if (!going_on) {
            return frame + 1;
        }
    }
    return frame;
}

std::optional<int> run_replay_file(const ReplayFile& replay, TestPlatform& platform, Game& g,
                                   std::ostream* trace, std::string& error) {
    ReplayPlatform replaying(platform, replay);
    g.platform = &replaying;
    if (std::optional<std::string> refusal = begin_replay(g, replay)) {
        error = *refusal;
        g.platform = &platform;
        return std::nullopt;
    }
    if (trace) {
        write_trace_header(*trace);
    }
    int frames = play_replay(g, replaying, [&](int frame) {
        if (trace) {
            write_trace_row(*trace, frame, g);
        }
        return true;
    });
    g.platform = &platform;
    return frames;
}

std::string replay_summary(int frames, const Game& g) {
    std::ostringstream out;
    out << frames << " frames, ";
    int opponent = g.derby.opponent;
    if (opponent < 0 || opponent >= kOpponents) {
        out << "no opponent chosen: no derby was played, points " << g.progress.points;
        return out.str();
    }
    out << "opponent " << opponent + 1 << ", home runs " << g.derby.home_runs << ", score "
        << g.derby.score << ", points " << g.progress.points << ", best score "
        << g.progress.best_score[static_cast<std::size_t>(opponent)];
    return out.str();
}
