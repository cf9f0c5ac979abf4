/*
 * Checks where the game looks for its data and where it puts progress and replays, and that the
 * save folder can be made. The choosing tests fill a FolderClues by hand, with a set of paths
 * standing in for the disk, so choose_game_folders is judged on made-up layouts without touching
 * real folders. The make_save_folder tests do use the disk, inside a scratch folder that their
 * fixture creates and removes. The last test gathers clues from the running process itself.
 */
#include "platform/game_folders.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <set>

namespace {

namespace fs = std::filesystem;

// One layout and the folders expected from it. The table fills the fields by position, so a field
// added or moved here must be added or moved in every row. An empty save or replays path means
// that there is nowhere to keep them.
struct FolderCase {
    const char* what;
    std::optional<fs::path> executable;
    std::set<fs::path> folders;  // the folders that exist
    // Unset options leave the choice to the layout. A given save folder also takes the replays:
    // "saves" expects "saves/replays", whereas an installed copy without the option keeps replays
    // next to save, not inside it.
    std::optional<fs::path> data_option;
    std::optional<fs::path> save_option;
    std::string xdg_data_home;
    std::string home;
    fs::path data;
    fs::path save;
    fs::path replays;
};

// The data option moves only the data: with "../mine" and an installed game, saves still go to the
// home. A relative XDG_DATA_HOME counts as unset, so "rel" gives the same folders as "". With a
// dat folder beside the executable and a filled prefix as well, the one beside wins and takes the
// saves with it.
TEST(GameFolders, DataBesideTheExecutableOrInItsPrefixAndSavesAndReplaysWithItOrInTheHome) {
    const std::set<fs::path> portable = {"/opt/game/dat"};
    const std::set<fs::path> installed = {"/usr/share/games/bangarotta"};
    const FolderCase cases[] = {
        {"portable",
         "/opt/game",
         portable,
         {},
         {},
         "/x",
         "/home/p",
         "/opt/game",
         "/opt/game/save",
         "/opt/game/save/replays"},
        {"installed, XDG_DATA_HOME set",
         "/usr/games",
         installed,
         {},
         {},
         "/x/data",
         "/home/p",
         "/usr/share/games/bangarotta",
         "/x/data/bangarotta/save",
         "/x/data/bangarotta/replays"},
        {"installed, XDG_DATA_HOME unset",
         "/usr/games",
         installed,
         {},
         {},
         "",
         "/home/p",
         "/usr/share/games/bangarotta",
         "/home/p/.local/share/bangarotta/save",
         "/home/p/.local/share/bangarotta/replays"},
        {"installed, XDG_DATA_HOME relative: ignored",
         "/usr/games",
         installed,
         {},
         {},
         "rel",
         "/home/p",
         "/usr/share/games/bangarotta",
         "/home/p/.local/share/bangarotta/save",
         "/home/p/.local/share/bangarotta/replays"},
        {"installed under another prefix",
         "/tmp/p/games",
         {"/tmp/p/share/games/bangarotta"},
         {},
         {},
         "",
         "/h",
         "/tmp/p/share/games/bangarotta",
         "/h/.local/share/bangarotta/save",
         "/h/.local/share/bangarotta/replays"},
        {"installed, no home at all",
         "/usr/games",
         installed,
         {},
         {},
         "",
         "",
         "/usr/share/games/bangarotta",
         "",
         ""},
        {"data beside wins over a prefix",
         "/usr/games",
         {"/usr/games/dat", "/usr/share/games/bangarotta"},
         {},
         {},
         "",
         "/h",
         "/usr/games",
         "/usr/games/save",
         "/usr/games/save/replays"},
        {"neither: beside the executable",
         "/somewhere",
         {},
         {},
         {},
         "",
         "/h",
         "/somewhere",
         "/somewhere/save",
         "/somewhere/save/replays"},
        {"executable unknown: the working folder",
         {},
         {},
         {},
         {},
         "",
         "/h",
         ".",
         "save",
         "save/replays"},
        {"data given, installed",
         "/usr/games",
         installed,
         "../mine",
         {},
         "",
         "/h",
         "../mine",
         "/h/.local/share/bangarotta/save",
         "/h/.local/share/bangarotta/replays"},
        {"save folder given, installed",
         "/usr/games",
         installed,
         {},
         "saves",
         "",
         "/h",
         "/usr/share/games/bangarotta",
         "saves",
         "saves/replays"},
        {"both given, portable", "/opt/game", portable, "/d", "/s", "", "/h", "/d", "/s",
         "/s/replays"},
        {"save folder given, no home",
         "/usr/games",
         installed,
         {},
         "/s",
         "",
         "",
         "/usr/share/games/bangarotta",
         "/s",
         "/s/replays"},
    };
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.what);
        FolderClues clues;
        clues.executable_folder = c.executable;
        clues.data_option = c.data_option;
        clues.save_option = c.save_option;
        clues.xdg_data_home = c.xdg_data_home;
        clues.home = c.home;
        // Paths are matched element by element, not resolved, so the prefix must be asked for in
        // its plain form: from /usr/games that is /usr/share/games/bangarotta, and a spelling with
        // ".." in it would not be found. The lambda refers to c, so the clues must not outlive
        // this pass of the loop.
        clues.is_folder = [&](const fs::path& path) { return c.folders.count(path) > 0; };
        GameFolders folders = choose_game_folders(clues);
        EXPECT_EQ(folders.data, c.data);
        EXPECT_EQ(folders.save, c.save);
        EXPECT_EQ(folders.replays, c.replays);
    }
}

// On Windows the data is always beside the exe; the zip's save/ folder marks the portable copy.
TEST(GameFolders, WindowsKeepsProgressAndReplaysBesideAPortableCopyAndInAppDataWhenInstalled) {
    // The portable row has application data too, yet its existing save folder decides. Without
    // that folder, save and replays become neighbours under app_data/bangarotta.
    struct WindowsCase {
        const char* what;
        std::set<fs::path> folders;
        fs::path app_data;
        std::optional<fs::path> save_option;
        fs::path save;
        fs::path replays;
    };
    // The folder that holds the executable, not the executable's own path; the expected data path
    // equals it in each row.
    const fs::path exe = "C:/Games/bangarotta";
    const WindowsCase cases[] = {
        {"portable",
         {exe / "save", exe / "dat"},
         "C:/Users/p/AppData/Roaming",
         {},
         exe / "save",
         exe / "save/replays"},
        {"installed",
         {exe / "dat"},
         "C:/Users/田中/AppData/Roaming",
         {},
         "C:/Users/田中/AppData/Roaming/bangarotta/save",
         "C:/Users/田中/AppData/Roaming/bangarotta/replays"},
        {"installed, no application data folder", {exe / "dat"}, "", {}, "", ""},
        {"installed, save folder given",
         {exe / "dat"},
         "C:/A",
         "D:/saves",
         "D:/saves",
         "D:/saves/replays"},
    };
    for (const WindowsCase& c : cases) {
        SCOPED_TRACE(c.what);
        FolderClues clues;
        clues.executable_folder = exe;
        clues.app_data = c.app_data;
        clues.save_option = c.save_option;
        // A home is set on purpose: the row with an empty app_data still expects empty save and
        // replays paths, so Windows must not fall back to the home.
        clues.home = "/home/p";
        clues.is_folder = [&](const fs::path& path) { return c.folders.count(path) > 0; };
        GameFolders folders = choose_game_folders(clues);
        EXPECT_EQ(folders.data, exe);
        EXPECT_EQ(folders.save, c.save);
        EXPECT_EQ(folders.replays, c.replays);
    }
}

// Gives each test an empty scratch folder on the real disk.
class SaveFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time apart. Tests within one
        // process share the name, so each relies on the TearDown before it having removed the
        // folder.
        dir_ = fs::temp_directory_path() / ("save_folder_test_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // Removing the entries of dir_ needs write and search rights on it, so the owner's rights
        // are put back before remove_all.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

TEST_F(SaveFolderTest, MakesTheFoldersAboveTheSaveFolder) {
    GameFolders folders;
    folders.save = dir_ / "data/bangarotta/save";
    EXPECT_EQ(make_save_folder(folders, Language::english), std::nullopt);
    EXPECT_TRUE(fs::is_directory(folders.save));
    // A second call finds the folder already there, which must count as success, since the folder
    // exists on every start but the first.
    EXPECT_EQ(make_save_folder(folders, Language::english), std::nullopt);
}

TEST_F(SaveFolderTest, SaysWhyTheSaveFolderCannotBeMade) {
    GameFolders folders;
    fs::path blocker = dir_ / "file";
    // A plain file where a parent folder should be makes the creation fail whatever rights the
    // user has. The temporary stream closes at the end of this statement, so the file exists
    // before the call below.
    std::ofstream(blocker) << "not a folder";
    folders.save = blocker / "save";
    std::optional<std::string> problem = make_save_folder(folders, Language::english);
    ASSERT_TRUE(problem);
    // rfind with position 0 can match only at the start, so a result of 0 means the message begins
    // with this text. The system's own reason follows the colon and is not compared.
    EXPECT_EQ(problem->rfind("cannot make the save folder " + folders.save.string() + ": ", 0), 0u)
        << *problem;
    // An empty path is what choose_game_folders answers when there is no home; it needs its own
    // message, as there is no path to name.
    folders.save.clear();
    problem = make_save_folder(folders, Language::english);
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find("HOME"), std::string::npos);
    problem = make_save_folder(folders, Language::japanese);
    ASSERT_TRUE(problem);
    EXPECT_EQ(*problem, "進行状況を保存するホームフォルダがありません (HOME が設定されていません)");
}

// The folder must come first in the path and be a whole name: "image/save/x.png" has it too late,
// and "saved.dat" only shares its letters.
TEST(GameFolders, ProgressFilesAreTheOnesUnderSave) {
    EXPECT_TRUE(is_progress_file("save/save.dat"));
    EXPECT_TRUE(is_progress_file("save/keyconfig.dat"));
    EXPECT_FALSE(is_progress_file("dat/csv/pitcher.csv"));
    EXPECT_FALSE(is_progress_file("image/save/x.png"));
    EXPECT_FALSE(is_progress_file("saved.dat"));
}

TEST(GameFolders, ThisProcessKnowsItsExecutablesFolder) {
    FolderClues clues = gather_folder_clues(std::nullopt, std::nullopt);
    ASSERT_TRUE(clues.executable_folder);
    // Holds only while the test program is called unit_tests, since the file looked for is the
    // running program itself.
    EXPECT_TRUE(fs::exists(*clues.executable_folder / "unit_tests"));
}

}  // namespace
