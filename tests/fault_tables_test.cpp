// Each table broken in each way a player's copy breaks: the game starts, says in one line which
// file is at fault, a derby can be played through, and the progress file keeps every point.
#include <gtest/gtest.h>

#include <filesystem>

#include "fault_fixture.h"

namespace {

enum class Fault { missing, empty, headers_only, garbage, huge_line, many_rows };

const char* name(Fault fault) {
    switch (fault) {
        case Fault::missing:
            return "missing";
        case Fault::empty:
            return "empty";
        case Fault::headers_only:
            return "only headers";
        case Fault::garbage:
            return "binary garbage";
        case Fault::huge_line:
            return "one huge line";
        case Fault::many_rows:
            return "10,000 rows";
    }
    return "";
}

std::string header_lines(const std::string& table) {
    std::size_t first = table.find('\n');
    return table.substr(0, table.find('\n', first + 1) + 1);
}

// The first data line of a shipped table: the third line that is not a comment.
std::string first_row(const std::string& table) {
    std::size_t at = table.find('\n', table.find('\n') + 1) + 1;
    while (table[at] == '/') {
        at = table.find('\n', at) + 1;
    }
    return table.substr(at, table.find('\n', at) + 1 - at);
}

// Bytes of every value but 255, which the reader takes for the end of the file: a file of
// random bytes with 255 in it ends within its first few hundred bytes and tests little.
std::string garbage(std::size_t size) {
    std::string bytes(size, '\0');
    std::uint32_t state = 12345;
    for (char& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>((state >> 16) % 255);
    }
    return bytes;
}

std::string broken(const std::string& shipped, Fault fault) {
    constexpr std::size_t kHugeLineBytes = 10u << 20;
    constexpr int kManyRows = 10000;
    switch (fault) {
        case Fault::missing:
            return {};
        case Fault::empty:
            return {};
        case Fault::headers_only:
            return header_lines(shipped);
        case Fault::garbage:
            return garbage(64 << 10);
        case Fault::huge_line:
            return header_lines(shipped) + std::string(kHugeLineBytes, '7') + "\n";
        case Fault::many_rows: {
            std::string rows = header_lines(shipped);
            std::string row = first_row(shipped);
            for (int i = 0; i < kManyRows; ++i) {
                rows += row;
            }
            return rows;
        }
    }
    return {};
}

std::string said(const std::vector<std::string>& console) {
    std::string all;
    for (const std::string& line : console) {
        all += line;
    }
    return all.empty() ? "nothing" : all;
}

TEST(FaultTables, EachTableBrokenEachWayTheGameGoesOnAndKeepsTheProgress) {
    constexpr int kDerbyFrameLimit = 60 * 301;
    for (const char* table : FaultGame::kTables) {
        for (Fault fault : {Fault::missing, Fault::empty, Fault::headers_only, Fault::garbage,
                            Fault::huge_line, Fault::many_rows}) {
            SCOPED_TRACE(std::string(table) + " " + name(fault));
            FaultGame t;
            std::string bytes = broken(FaultGame::shipped(table), fault);
            if (fault == Fault::missing) {
                std::filesystem::remove(t.dir.path() / table);
            } else {
                t.dir.write(table, bytes);
            }
            std::string keys_before = t.dir.read(kKeyConfigPath);

            ASSERT_TRUE(t.boot());
            ASSERT_EQ(t.platform.console.size(), 1u) << said(t.platform.console);
            if (fault == Fault::missing) {
                EXPECT_EQ(t.platform.console[0], "read error\n");
            } else {
                EXPECT_EQ(t.platform.console[0].find(table), 0u) << t.platform.console[0];
            }

            ASSERT_TRUE(t.start_derby());
            bool finished = t.sit_out_derby(kDerbyFrameLimit);
            ProgressData saved = t.saved();
            EXPECT_EQ(saved.points, FaultGame::kPoints);
            EXPECT_EQ(saved.best_score[0], FaultGame::kBestScore);
            EXPECT_EQ(saved.level[kPower], 3);
            EXPECT_EQ(saved.level[kContact], 4);
            EXPECT_EQ(saved.level[kSpeed], 5);
            EXPECT_EQ(t.dir.read(kKeyConfigPath), keys_before);
            if (fault != Fault::missing) {
                EXPECT_EQ(t.dir.read(table), bytes) << "the game never writes a table";
            }
            EXPECT_TRUE(finished) << "state " << t.g().func_state << ", balls left "
                                  << t.g().derby.balls_left;
        }
    }
}

}  // namespace
