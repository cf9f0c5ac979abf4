// Every refusal and notice the game and its platforms make, made for real in each language and
// read as a player of that language reads it: the reasons a replay is refused, why one cannot
// be kept, what is wrong with a picture, the settings file and the save folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "input/replay_input.h"
#include "platform/game_folders.h"
#include "platform/picture_check.h"
#include "platform/platform_texts.h"
#include "platform/replay_shelf.h"
#include "platform/sound_settings.h"
#include "replay/replay_file.h"
#include "test_support.h"
#include "text_checks.h"

namespace {

constexpr Language kLanguages[] = {Language::japanese, Language::english};

// A replay of `frames` frames whose input is `input`, as the game would write it.
std::string replay_bytes(std::uint32_t frames, const std::string& input) {
    ReplayFile replay;
    replay.frames = frames;
    replay.input_bytes = input;
    return write_replay_file(replay);
}

std::string still_frames(int count) {
    InputEncoder encoder;
    for (int i = 0; i < count; ++i) {
        encode_input(encoder, ReplayInput{});
    }
    finish_inputs(encoder);
    return encoder.bytes;
}

struct Refusal {
    const char* what;
    std::string bytes;
    Text reason;
};

// One file for each reason the reader gives.
std::vector<Refusal> refused_files() {
    std::string sound = replay_bytes(3, still_frames(3));
    std::string newer = sound;
    newer[4] = static_cast<char>(kNewestReplayFormat + 1);
    // A board derby's layout whose board's name is empty: its checksum stamped afresh.
    std::string nameless_board = sound.substr(0, sound.size() - sizeof(std::uint32_t));
    nameless_board[4] = static_cast<char>(kBoardReplayFormat);
    nameless_board.insert(12, sizeof(std::uint32_t), '\0');
    std::uint32_t sum = replay_checksum(nameless_board);
    for (std::size_t i = 0; i < sizeof(sum); ++i) {
        nameless_board.push_back(static_cast<char>(sum >> (8 * i)));
    }
    std::string long_version = sound;
    for (std::size_t i = 8; i < 12; ++i) {
        long_version[i] = '\xff';
    }
    std::string flipped = sound;
    flipped[20] ^= 0x10;
    ReplayFile endless;
    endless.frames = kMaxReplayFrames + 1;
    return {
        {"too large", sound + std::string(kMaxReplayBytes, '\0'), Text::replay_too_large},
        {"its header cut", "BN", Text::replay_header_cut},
        {"another file", "P1\n2 2\n", Text::replay_not_a_replay},
        {"a newer format", newer, Text::replay_newer_format},
        {"a board derby without its board", nameless_board, Text::replay_board_missing},
        {"a length past the file", long_version, Text::replay_length_out_of_bounds},
        {"cut in its frames", sound.substr(0, sound.size() - 5), Text::replay_cut_short},
        {"bytes after its end", sound + "x", Text::replay_bytes_after_end},
        {"a byte changed", flipped, Text::replay_checksum},
        {"more frames than a replay holds", write_replay_file(endless),
         Text::replay_impossible_start},
        {"frames that end early", replay_bytes(1, ""), Text::replay_bad_frame},
        {"an unknown move", replay_bytes(1, "\xff"), Text::replay_bad_frame},
        {"an empty run", replay_bytes(1, std::string("\0\0", 2)), Text::replay_bad_frame},
        {"an unknown change", replay_bytes(1, "\x10"), Text::replay_bad_frame},
        {"a number too long", replay_bytes(1, "\x02\xff\xff\xff\xff\xff"), Text::replay_bad_frame},
        {"too many keys", replay_bytes(1, "\x04\xac\x02"), Text::replay_bad_frame},
        {"frames left over", replay_bytes(1, still_frames(1) + "\x81"), Text::replay_extra_frames},
    };
}

// The reason's own words, before the values fill it.
std::string lead_of(Language language, Text reason) {
    std::string text = text_in(language, reason);
    return text.substr(0, text.find("%s"));
}

TEST(Texts, EveryReplayRefusalIsInThePlayersLanguage) {
    for (const Refusal& c : refused_files()) {
        for (Language language : kLanguages) {
            SCOPED_TRACE(c.what);
            std::string error;
            EXPECT_FALSE(read_replay_file(c.bytes, error, language));
            EXPECT_EQ(error.rfind(lead_of(language, c.reason), 0), 0u) << error;
            if (language == Language::japanese) {
                EXPECT_TRUE(reads_as_japanese(error)) << error;
            } else {
                EXPECT_FALSE(has_japanese(error)) << error;
            }
        }
    }
    // A frame's own fault is said inside the frame's line, in the same language.
    std::string error;
    read_replay_file(replay_bytes(1, "\x10"), error, Language::japanese);
    EXPECT_EQ(error, "壊れています: フレーム 0: フレームに知らない変化があります");
    read_replay_file(replay_bytes(1, "\x10"), error, Language::english);
    EXPECT_EQ(error, "damaged: frame 0: a frame holds an unknown change");
}

TEST(Texts, AReplayThatCannotBeReadIsSaidInThePlayersLanguage) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(load_replay_file(dir.path(), error, Language::japanese));
    EXPECT_EQ(error, "読み込めません");
    EXPECT_FALSE(load_replay_file(dir.path(), error, Language::english));
    EXPECT_EQ(error, "cannot be read");
}

// What a platform says of itself: made by the code that says it, in both languages.
std::vector<std::string> platform_sayings(Language language) {
    TempDir dir;
    std::vector<std::string> said;
    std::filesystem::path blocked = dir.path() / "a file";
    dir.write("a file", "");
    said.push_back(*keep_replay_in({}, "vs01_0hr_0", false, "bytes", 0, language));
    said.push_back(*keep_replay_in(blocked / "replays", "vs01_0hr_0", false, "bytes", 0, language));
    GameFolders folders;
    folders.save.clear();
    said.push_back(*make_save_folder(folders, language));
    for (const char* bytes : {"GIF89a", "BM", "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR"}) {
        PictureCheck check = check_picture(bytes);
        said.push_back(platform_text(language, PlatformText::image_refused,
                                     {"image/x.bmp", platform_text(language, *check.problem)}));
    }
    dir.write("settings.txt", "volume=loud\n");
    said.push_back(*read_sound_settings(dir.path(), language).problem);
    dir.write("settings.txt", std::string(kMaxSettingsBytes + 1, '#'));
    said.push_back(*read_sound_settings(dir.path(), language).problem);
    return said;
}

TEST(Texts, EveryPlatformNoticeIsInThePlayersLanguage) {
    for (const std::string& line : platform_sayings(Language::japanese)) {
        EXPECT_TRUE(reads_as_japanese(line)) << line;
    }
    for (const std::string& line : platform_sayings(Language::english)) {
        EXPECT_FALSE(has_japanese(line)) << line;
    }
    // The line the screen shows when a replay cannot be kept, whole, in each language.
    EXPECT_EQ(fill_in(text_in(Language::japanese, Text::message_not_recording),
                      {*keep_replay_in({}, "x", false, "", 0, Language::japanese)}),
              "リプレイを残すフォルダがありません。リプレイは記録されません\n");
}

}  // namespace
