// The desktop's volume keys on the real platform (SDL's headless drivers): the volume they set,
// kept in the save folder's settings file and read back by the next start, which --volume can
// override for one run; a broken file never stops the game.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/sdl/sdl_platform.h"
#include "platform/sound_settings.h"

namespace {

// Each test gets a folder of its own, with the save folder inside it named but not created, so a
// test can tell whether the platform wrote there. settings_ is handed over at each open(), and a
// test changes it beforehand to start the game differently.
class SdlVolume : public ::testing::Test {
  protected:
    void SetUp() override {
        // SDL reads these when it starts video and audio, so they have to be set before open() for
        // the test to need no screen or sound card.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The process number keeps test programs running side by side out of each other's folder.
        dir_ = std::filesystem::temp_directory_path() /
               ("sdl_volume_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        settings_.folders.data = dir_;
        settings_.folders.save = dir_ / "save";
        settings_.settings_folder = dir_ / "save";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::unique_ptr<Platform> open() {
        std::string error;
        std::unique_ptr<Platform> platform = open_sdl_platform(error, settings_);
        EXPECT_TRUE(platform) << error;
        return platform;
    }

    // Queues the key going down and then up. SDL copies a pushed event, so one variable serves for
    // both; the volume changes only once pump_messages() takes the queue.
    static void press(SDL_Scancode key, bool repeat = false) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.scancode = key;
        event.key.repeat = repeat ? 1 : 0;
        SDL_PushEvent(&event);
        event.type = SDL_KEYUP;
        event.key.repeat = 0;
        SDL_PushEvent(&event);
    }

    // A file that is absent gives an empty string.
    std::string kept() const {
        std::ifstream file(dir_ / "save" / std::string(kSettingsFileName));
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    std::filesystem::path dir_;
    SdlSettings settings_;
};

TEST_F(SdlVolume, TheKeysSetTheVolumeAndTheNextStartKeepsIt) {
    {
        std::unique_ptr<Platform> platform = open();
        ASSERT_TRUE(platform);
        EXPECT_EQ(sdl_sound_volume(*platform), SoundVolume{}) << "a first start is at full volume";
        EXPECT_FALSE(std::filesystem::exists(dir_ / "save" / std::string(kSettingsFileName)));
        // Four presses down and one up, ten percent each, the keypad's minus counting like the
        // main one: 100 - 40 + 10 = 70.
        for (SDL_Scancode key : {SDL_SCANCODE_MINUS, SDL_SCANCODE_KP_MINUS, SDL_SCANCODE_MINUS,
                                 SDL_SCANCODE_MINUS, SDL_SCANCODE_EQUALS}) {
            press(key);
        }
        platform->pump_messages();
        EXPECT_EQ(sdl_sound_volume(*platform), (SoundVolume{70, false}));
        press(SDL_SCANCODE_M);
        // A held M repeats; the mute stays one press.
        press(SDL_SCANCODE_M, true);
        platform->pump_messages();
        EXPECT_EQ(sdl_sound_volume(*platform), (SoundVolume{70, true}));
        // The file is written while the platform is still open, and keeps the 70 beneath the mute.
        EXPECT_EQ(kept(), settings_text({70, true}));
        // Turned up, the sound is heard again.
        press(SDL_SCANCODE_KP_PLUS);
        platform->pump_messages();
        // One press both lifts the mute and adds its step to the 70.
        EXPECT_EQ(sdl_sound_volume(*platform), (SoundVolume{80, false}));
    }
    {
        // The first platform is gone by now, so the 80 comes from the file.
        std::unique_ptr<Platform> platform = open();
        ASSERT_TRUE(platform);
        EXPECT_EQ(sdl_sound_volume(*platform), (SoundVolume{80, false}));
    }
    {
        settings_.volume_percent = 35;
        std::unique_ptr<Platform> platform = open();
        ASSERT_TRUE(platform);
        EXPECT_EQ(sdl_sound_volume(*platform), (SoundVolume{35, false}));
        EXPECT_EQ(kept(), settings_text({80, false})) << "--volume is for one run";
    }
}

TEST_F(SdlVolume, ABrokenFileIsLeftUnusedAndReplacedByTheNextChange) {
    std::filesystem::create_directories(dir_ / "save");
    // The stream is a temporary, closed at the end of this statement, so the line is on disk
    // before open() looks for it.
    std::ofstream(dir_ / "save" / std::string(kSettingsFileName)) << "volume=seventy\n";
    std::unique_ptr<Platform> platform = open();
    ASSERT_TRUE(platform);
    EXPECT_EQ(sdl_sound_volume(*platform), SoundVolume{});
    press(SDL_SCANCODE_MINUS);
    platform->pump_messages();
    // One step down from full volume, 100 - 10 = 90, and the new text replaces the broken line
    // whole.
    EXPECT_EQ(kept(), settings_text({90, false}));
}

TEST_F(SdlVolume, WithoutASaveFolderTheVolumeIsForThisRun) {
    // folders.save still names the save folder; clearing settings_folder alone keeps the volume
    // off the disk.
    settings_.settings_folder.clear();
    std::unique_ptr<Platform> platform = open();
    ASSERT_TRUE(platform);
    press(SDL_SCANCODE_M);
    platform->pump_messages();
    EXPECT_EQ(sdl_sound_volume(*platform), (SoundVolume{100, true}));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "save"));
}

}  // namespace
