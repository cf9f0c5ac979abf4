/*
 * Turns a finished derby into one string of bytes and back. Writing appends the magic, the
 * numbers, the length-prefixed strings and the start, then a checksum over all of it. Reading
 * walks the same sequence with a bounded cursor and checks what it found before handing it out.
 * Both sides take the start's fields from visit_derby_start, but the fields around it are listed
 * once in each function, so the two lists must change together. Loading from a path only adds the
 * step that fetches the bytes.
 */
#include "replay/replay_file.h"

#include <cstring>
#include <fstream>
#include <type_traits>

#include "input/replay_input.h"
#include "replay/replay_file_fields.h"
#include "replay/start_bounds.h"
#include "replay/tables_digest.h"

namespace {

constexpr std::string_view kMagic = "BNGR";
constexpr std::size_t kChecksumBytes = 4;

// Emscripten's libc++ has no std::bit_cast yet.
template <class To, class From>
To same_bits(const From& from) {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<From>);
    To to;
    // Copying the bytes keeps a double's exact bit pattern, where a numeric conversion to an
    // integer would drop its fraction.
    std::memcpy(&to, &from, sizeof to);
    return to;
}

// Values go out low byte first by shifting, so the file does not depend on the machine's byte
// order: the 32-bit value 258 becomes 2, 1, 0, 0.
class Writer {
  public:
    // The value's type sets its width in the file. A two-byte type would fall to the one-byte
    // case, where same_bits refuses to compile, so no field can lose bits unnoticed.
    template <class T>
    void put(T value) {
        using Bits =
            std::conditional_t<sizeof(T) == 8, std::uint64_t,
                               std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint8_t>>;
        put_bits(same_bits<Bits>(value), sizeof(T));
    }
    void put_bytes(std::string_view bytes) {
        put(static_cast<std::uint32_t>(bytes.size()));
        out.append(bytes);
    }
    std::string out;

  private:
    // One call a value, never written out at each of the start's hundreds of fields: a browser
    // compiles the code that writes a replay in the frame that ends a derby, the first time it
    // runs, and written inline there it made that function several times the size.
    [[gnu::noinline]] void put_bits(std::uint64_t bits, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            out.push_back(static_cast<char>((bits >> (8 * i)) & 0xff));
        }
    }
};

class Reader {
  public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    template <class T>
    bool get(T& value) {
        using Bits =
            std::conditional_t<sizeof(T) == 8, std::uint64_t,
                               std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint8_t>>;
        // The cursor moves only after a check like this one, so it never passes the end and the
        // subtraction cannot wrap. A refused read leaves the value and the cursor as they were.
        if (bytes_.size() - at_ < sizeof(T)) {
            short_ = true;
            return false;
        }
        Bits bits = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            bits |= static_cast<Bits>(static_cast<std::uint8_t>(bytes_[at_ + i])) << (8 * i);
        }
        at_ += sizeof(T);
        value = same_bits<T>(bits);
        return true;
    }
    bool get_bytes(std::string& value, std::size_t most) {
        std::uint32_t size = 0;
        if (!get(size)) {
            return false;
        }
        // The claimed length is tested before anything is copied. With `most` at 32, a length of
        // 40 is too long whatever follows, while a length of 20 with 10 bytes left is a short
        // read.
        if (size > most || bytes_.size() - at_ < size) {
            short_ = short_ || size <= most;
            too_long_ = size > most;
            return false;
        }
        value.assign(bytes_.substr(at_, size));
        at_ += size;
        return true;
    }
    bool short_read() const { return short_; }
    bool too_long() const { return too_long_; }
    std::size_t at() const { return at_; }

  private:
    std::string_view bytes_;
    std::size_t at_ = 0;
    bool short_ = false;
    bool too_long_ = false;
};

}  // namespace

std::uint32_t replay_checksum(std::string_view bytes) {
    return static_cast<std::uint32_t>(fnv1a(bytes));
}

std::string write_replay_file(const ReplayFile& replay) {
    Writer w;
    w.out.append(kMagic);
    // The board's name alone picks the layout; replay.format is not looked at here.
    bool board = !replay.board.empty();
    w.put(board ? kBoardReplayFormat : kReplayFormat);
    // Cut to the reader's own limit, since a longer version would make it refuse the file.
    w.put_bytes(replay.game_version.substr(0, kMaxGameVersionBytes));
    if (board) {
        w.put_bytes(replay.board.substr(0, kMaxBoardNameBytes));
    }
    w.put(replay.tables_digest);
    w.put(replay.seed);
    w.put(replay.home_runs);
    w.put(replay.score);
    w.put(static_cast<std::uint8_t>(replay.best_score ? 1 : 0));
    visit_derby_start(replay.start, [&](auto value) { w.put(value); });
    w.put(replay.frames);
    w.put_bytes(replay.input_bytes);
    // The checksum is computed before put appends it, so it covers everything from the magic on
    // but not itself.
    w.put(replay_checksum(w.out));
    return w.out;
}

std::optional<ReplayFile> read_replay_file(std::string_view bytes, std::string& error,
                                           Language language) {
    auto refuse = [&](Text reason, std::initializer_list<std::string_view> values = {}) {
        error = fill_in(text_in(language, reason), values);
        return std::nullopt;
    };
    if (bytes.size() > kMaxReplayBytes) {
        return refuse(Text::replay_too_large, {std::to_string(kMaxReplayBytes)});
    }
    if (bytes.substr(0, kMagic.size()) != kMagic) {
        // A file that ends inside the magic, such as "BNG" or an empty one, counts as cut; "BNX"
        // is no replay at all.
        return refuse(bytes.size() < kMagic.size() && kMagic.starts_with(bytes)
                          ? Text::replay_header_cut
                          : Text::replay_not_a_replay);
    }
    Reader r(bytes.substr(kMagic.size()));
    ReplayFile replay;
    // The format is judged first because a later layout cannot be parsed by the reads below. If
    // even this number is missing, fewer than four bytes remain, so the next read fails too and
    // the file is reported as cut short.
    if (r.get(replay.format) && replay.format > kNewestReplayFormat) {
        return refuse(Text::replay_newer_format,
                      {std::to_string(replay.format), std::to_string(kNewestReplayFormat)});
    }
    std::uint8_t best = 0;
    // The reads run in file order and stop at the first failure, so no later field is filled from
    // the wrong place.
    bool whole =
        r.get_bytes(replay.game_version, kMaxGameVersionBytes) &&
        (replay.format != kBoardReplayFormat || r.get_bytes(replay.board, kMaxBoardNameBytes)) &&
        r.get(replay.tables_digest) && r.get(replay.seed) && r.get(replay.home_runs) &&
        r.get(replay.score) && r.get(best);
    // The walk itself cannot stop midway; once `whole` is false the remaining fields are visited
    // but not read.
    visit_derby_start(replay.start, [&](auto& value) { whole = whole && r.get(value); });
    whole = whole && r.get(replay.frames) && r.get_bytes(replay.input_bytes, kMaxReplayBytes);
    std::uint32_t stored_checksum = 0;
    whole = whole && r.get(stored_checksum);
    if (!whole) {
        return refuse(r.too_long() ? Text::replay_length_out_of_bounds : Text::replay_cut_short);
    }
    // The reader started after the magic, so its position is short by that length. It cannot lie
    // past the end, so a difference means bytes left over.
    std::size_t end = kMagic.size() + r.at();
    if (end != bytes.size()) {
        return refuse(Text::replay_bytes_after_end);
    }
    // Format 0 belongs to no layout and is refused as damage. The checksum comes before the checks
    // on values, so a damaged file is not blamed on its start.
    if (replay.format == 0 ||
        stored_checksum != replay_checksum(bytes.substr(0, end - kChecksumBytes))) {
        return refuse(Text::replay_checksum);
    }
    replay.best_score = best != 0;
    if (replay.format == kBoardReplayFormat && replay.board.empty()) {
        return refuse(Text::replay_board_missing);
    }
    // `best` was read as a plain byte so that a value other than 0 or 1 can be seen and refused
    // here. The limit on frames also bounds the decoding loop below.
    if (!start_in_bounds(replay.start) || replay.frames > kMaxReplayFrames || best > 1) {
        return refuse(Text::replay_impossible_start);
    }
    InputDecoder decoder;
    decoder.bytes = replay.input_bytes;
    ReplayInput input;
    // The same `input` goes through every call, as a recording holds changes from frame to frame.
    for (std::uint32_t frame = 0; frame < replay.frames; ++frame) {
        if (!decode_input(decoder, input)) {
            return refuse(Text::replay_bad_frame,
                          {std::to_string(frame), text_in(language, *decoder.error)});
        }
    }
    // The frame count must use up the input exactly, with neither bytes nor unchanged frames left
    // in the decoder.
    if (decoder.at != replay.input_bytes.size() || decoder.unchanged_left != 0) {
        return refuse(Text::replay_extra_frames);
    }
    return replay;
}

std::optional<std::string> read_replay_bytes(const std::filesystem::path& path) {
    // Read by the stream, not through its buffer: a read that fails (a folder named for a file)
    // then marks the stream instead of throwing past the game.
    std::ifstream file(path, std::ios::binary);
    std::string bytes(kMaxReplayBytes + 1, '\0');
    if (file) {
        file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // Reaching the end before the buffer is full sets the fail bit on every file of normal size,
    // so only the bad bit counts as an error.
    if (!file.is_open() || file.bad()) {
        return std::nullopt;
    }
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    return bytes;
}

std::optional<ReplayFile> load_replay_file(const std::filesystem::path& path, std::string& error,
                                           Language language) {
    std::optional<std::string> bytes = read_replay_bytes(path);
    if (!bytes) {
        error = text_in(language, Text::replay_unreadable);
        return std::nullopt;
    }
    return read_replay_file(*bytes, error, language);
}
