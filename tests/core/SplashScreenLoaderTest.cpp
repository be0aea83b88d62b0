/*
 * Simulates whole starts of the game on one data directory and checks what the splash scene leaves
 * behind. SetUp writes the scenes and the mixer to a temporary asset directory; Start then resets
 * the process state, runs the splash scene in a world of its own and gathers the results in an
 * Outcome. Stored data survives between calls, so calling Start twice models a second launch. The
 * last test steps its own world because it needs one without an audio system.
 */
#include "core/SplashScreenLoader.h"

#include <cmath>
#include <functional>
#include <optional>

#include "GameStateFixture.h"
#include "core/CoreRuntimeTypes.h"
#include "core/Utils.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "tests/support/TempDirectory.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using Utility::Constants;
using Utility::Utils;

// What one start of the game left behind.
struct Outcome {
    std::string scene;
    // NaN until the mixer supplies a value, so a parameter that was never read fails every
    // comparison instead of passing as 0 dB.
    float sfxDecibels = NAN;
    float musicDecibels = NAN;
    int sleepTimeout = 0;
    int storedRuns = 0;
};

class SplashScreenLoaderTest : public GameStateFixture {
protected:
    void SetUp() override {
        GameStateFixture::SetUp();
        // The scene and mixer files written below refer to types by name, so both registrations
        // come before any world loads them.
        RegisterCoreRuntimeTypes();
        engine::RegisterAudioTypes();
        Write("scenes/index.json",
              {{"scenes", {"Splash", Constants::LEVEL_TUTORIAL, Constants::LEVEL_MAIN_MENU}}});
        Write("scenes/Splash.json",
              {{"objects", {{{"name", "Loader"}, {"components", {{{"type", "SplashScreenLoader"}}}}}}}});
        Write("scenes/Tutorial.json", {{"objects", {{{"name", "Tutorial Root"}}}}});
        Write("scenes/MainMenu.json", {{"objects", {{{"name", "Menu Root"}}}}});
        // Both parameters default to 5, a level that no case expects, so a volume that was never
        // applied can't pass for a correct 0 dB.
        Write("audio/GameMixer.json", {{"type", "AudioMixer"},
                                       {"Name", "GameMixer"},
                                       {"Parameters",
                                        {{{"Name", Constants::SFX_VOLUME}, {"Default", 5}},
                                         {{"Name", Constants::MUSIC_VOLUME}, {"Default", 5}}}}});
    }

    void Write(const std::string& path, const nlohmann::json& json) {
        std::filesystem::create_directories((assets.Path() / path).parent_path());
        engine::testing::WriteText(assets.Path() / path, json.dump());
    }

    // One start of the game on the same data directory: a fresh process state, the splash scene,
    // a few frames. duringSession runs before the game ends (what the next scene would do).
    Outcome Start(const std::function<void()>& duringSession = {}) {
        Restart();
        Outcome outcome;
        {
            engine::World world(engine::WorldConfig{assets.Path()});
            auto& audio = world.AddSystem<engine::AudioSystem>(world);
            EXPECT_TRUE(world.Scenes().LoadRegistry());
            world.Scenes().LoadScene("Splash");
            for (int frame = 0; frame < 5; ++frame)
                world.Step(0.02f);
            outcome.scene = world.Scenes().ActiveScene().Name();
            audio.Mixer().GetFloat(Constants::SFX_VOLUME, outcome.sfxDecibels);
            audio.Mixer().GetFloat(Constants::MUSIC_VOLUME, outcome.musicDecibels);
            outcome.sleepTimeout = engine::Screen::Of(world).SleepTimeout();
            // Runs while the world still exists but after the scene and volumes are recorded. It
            // can therefore change what the next start finds without altering those results; the
            // stored run count is read later.
            if (duringSession)
                duringSession();
        }
        // A separate Preferences object on the same file, opened once the world is gone, shows
        // what was really saved and not what Prefs() holds in memory. A result of -1 means that
        // the count was never written.
        engine::Preferences onDisk(Prefs().File());
        outcome.storedRuns = onDisk.GetInt(Constants::APPLICATION_RUNS, -1);
        return outcome;
    }

    engine::testing::TempDirectory assets;
};

TEST_F(SplashScreenLoaderTest, FirstRunGoesToTheTutorialAndTheNextToTheMainMenu) {
    const Outcome first = Start([] { Utils::SetNotFirstRun(); });  // as the main menu does
    EXPECT_EQ(first.scene, Constants::LEVEL_TUTORIAL);
    EXPECT_EQ(first.storedRuns, 1);
    EXPECT_EQ(first.sleepTimeout, engine::Screen::kNeverSleep);

    const Outcome second = Start();
    EXPECT_EQ(second.scene, Constants::LEVEL_MAIN_MENU);
    EXPECT_EQ(second.storedRuns, 2);
}

TEST_F(SplashScreenLoaderTest, QuittingBeforeTheMainMenuShowsTheTutorialAgain) {
    // Nothing marks the first run as over here, so the tutorial comes again. The run count still
    // rises to 2, which shows that the count does not choose the scene.
    EXPECT_EQ(Start().scene, Constants::LEVEL_TUTORIAL);
    const Outcome second = Start();
    EXPECT_EQ(second.scene, Constants::LEVEL_TUTORIAL);
    EXPECT_EQ(second.storedRuns, 2);
}

TEST_F(SplashScreenLoaderTest, StoredVolumesReachTheMixerInDecibels) {
    struct Case {
        std::optional<float> stored;
        float decibels;
    };
    // The level is 20 * log10(volume), with the volume held to at least 0.0001. So 0.5 gives
    // -6.0206, while 0 and 0.00001 both give 20 * -4 = -80. An absent volume counts as 1, which is
    // 0 dB.
    const Case cases[] = {{std::nullopt, 0}, {0.0f, -80}, {1.0f, 0}, {0.5f, -6.0206f}, {0.00001f, -80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
        // Earlier cases share the same preferences, and the absent case needs both keys to be
        // really missing.
        Prefs().DeleteKey(Constants::SFX_VOLUME);
        Prefs().DeleteKey(Constants::MUSIC_VOLUME);
        if (c.stored) {
            Utils::SetSFXVolume(*c.stored);
            // Music gets the complement of the effects volume, so mixing up the two parameters
            // shows wherever they differ: at 0 and 1 the expected levels are -80 and 0 dB.
            Utils::SetMusicVolume(1 - *c.stored);
        }
        // Start begins with a restart that rereads the stored data, so the volumes must be on disk
        // first.
        Prefs().Save();
        const Outcome outcome = Start();
        EXPECT_NEAR(outcome.sfxDecibels, c.decibels, 1e-3);
        const float music = c.stored ? 1 - *c.stored : 1.0f;
        EXPECT_NEAR(outcome.musicDecibels, 20 * std::log10(std::max(music, 0.0001f)), 1e-3);
    }
}

TEST_F(SplashScreenLoaderTest, WithoutAnAudioSystemItStillStartsTheGame) {
    Restart();
    // No AudioSystem is added to this world. The loader warns once that it can't apply the volumes
    // and still goes on to the next scene.
    engine::World world(engine::WorldConfig{assets.Path()});
    ASSERT_TRUE(world.Scenes().LoadRegistry());
    world.Scenes().LoadScene("Splash");
    for (int frame = 0; frame < 5; ++frame)
        world.Step(0.02f);
    EXPECT_EQ(world.Scenes().ActiveScene().Name(), Constants::LEVEL_TUTORIAL);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "No audio system: the stored volumes are not applied"),
              1u);
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
