/*
 * Checks how Utils turns stored text preferences into typed values and back. The tests go through
 * three places: the Utils accessors, the raw strings behind Prefs(), and the state objects reached
 * through Game() and Settings, which take their flags from preferences and the platform. Restart()
 * sits between a write and a read wherever a value has to outlive the running state. Most of the
 * edge cases concern text that is absent, misspelt or unreadable.
 */
#include <gtest/gtest.h>

#include "GameStateFixture.h"
#include "core/Settings.h"
#include "core/Utils.h"
#include "engine/base/Guid.h"

namespace {

using QuarnSoftware::Dunmarch::Testing::GameStateFixture;
using QuarnSoftware::Dunmarch::Utility::Utils;

class UtilsPreferencesTest : public GameStateFixture {};

TEST_F(UtilsPreferencesTest, AbsentKeysReadAsTheirDefaults) {
    EXPECT_FLOAT_EQ(Utils::GetSFXVolume(), 1.0f);
    EXPECT_FLOAT_EQ(Utils::GetMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(Utils::GetSwipeSensitivity(), 0.5f);
    EXPECT_FLOAT_EQ(Utils::GetJoystickSensitivity(), 0.5f);
    EXPECT_TRUE(Utils::IsFirstRun());
    EXPECT_TRUE(Utils::ShowMenuTutorial());
    EXPECT_FALSE(Utils::IsFacebookUser());
    EXPECT_FALSE(Utils::IsEmailUser());
    EXPECT_EQ(Utils::GetDifficulty(), "Normal");
    EXPECT_EQ(Utils::GetTouchInputControlMode(), "Swipe To Aim");
    EXPECT_EQ(Utils::GetTouchInputControlModeIndex(), 2);
    EXPECT_EQ(Utils::GetPlayFabPlayerName(), "");
    EXPECT_FALSE(Utils::GetLastSaleShowTime().has_value());
    // "RotateCamera" defaults to "True": the camera turns with the player.
    EXPECT_FALSE(Game().IsFixedCamera);
    EXPECT_FALSE(Game().IsHighFpsMode);
}

TEST_F(UtilsPreferencesTest, WritesAreSavedAtOnce) {
    // Nothing asks for a save between these setters and Restart(), so the setters themselves have
    // to get the values into the store.
    Utils::SetSFXVolume(0.25f);
    Utils::SetNotFirstRun();
    Utils::SetHideMenuTutorial();
    Restart();
    EXPECT_FLOAT_EQ(Utils::GetSFXVolume(), 0.25f);
    EXPECT_FALSE(Utils::IsFirstRun());
    EXPECT_FALSE(Utils::ShowMenuTutorial());
    // Flags are stored as the words "True" and "False", not as numbers.
    EXPECT_EQ(Prefs().GetString("FirstRun"), "False");
}

TEST_F(UtilsPreferencesTest, FixedCameraStoresTheInvertedFlagAndSurvivesARestart) {
    // The argument and the stored key say whether the camera rotates, while IsFixedCamera says the
    // opposite. Passing false therefore stores "False" and makes IsFixedCamera true.
    Utils::SetRotateCameraWithPlayerObject(false);
    EXPECT_TRUE(Game().IsFixedCamera);
    EXPECT_TRUE(Utils::IsFixedCamera());
    EXPECT_EQ(Prefs().GetString("RotateCamera"), "False");
    Restart();
    EXPECT_TRUE(Game().IsFixedCamera);
}

TEST_F(UtilsPreferencesTest, BooleansParseWithoutCaseAndUnreadableOnesReadAsTheDefault) {
    struct Case {
        const char* stored;
        bool withDefaultTrue;
        bool withDefaultFalse;
    };
    // Case and surrounding blanks don't matter, so " TRUE " reads as true under either default.
    // "yes", "1" and the empty text are not recognised, so they give back whichever default the
    // caller passed.
    const Case cases[] = {{"True", true, true}, {"false", false, false}, {" TRUE ", true, true},
                          {"yes", true, false}, {"", true, false},       {"1", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Prefs().SetString("SomeFlag", c.stored);
        EXPECT_EQ(Utils::GetPreferenceBool("SomeFlag", true), c.withDefaultTrue);
        EXPECT_EQ(Utils::GetPreferenceBool("SomeFlag", false), c.withDefaultFalse);
    }
    // The game state picks the flag up on Restart(), where "maybe" falls back to this key's
    // default of false.
    Prefs().SetString("HighFpsMode", "maybe");
    Restart();
    EXPECT_FALSE(Game().IsHighFpsMode);
}

TEST_F(UtilsPreferencesTest, DifficultyNamesMapToStoredIndices) {
    struct Case {
        const char* name;
        int index;
        const char* readBack;
    };
    // Names match exactly, unlike the booleans above: "hard" is not "Hard" and ends up as index 0,
    // as does the empty name.
    const Case cases[] = {{"Normal", 0, "Normal"},       {"Hard", 1, "Hard"}, {"Nightmare", 2, "Nightmare"},
                          {"Challenge", 3, "Challenge"}, {"", 0, "Normal"},   {"hard", 0, "Normal"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from an index that no name maps to, so a result of 0 proves that
        // SetDifficulty wrote it and did not just leave the old value.
        Utils::SetDifficultyByIndex(9);
        Utils::SetDifficulty(c.name);
        EXPECT_EQ(Utils::GetDifficultyIndex(), c.index);
        EXPECT_EQ(Utils::GetDifficulty(), c.readBack);
    }
    // An index is stored without a range check. 7 reads back as 7, and only the lookup of its name
    // falls back to "Normal".
    Utils::SetDifficultyByIndex(7);
    EXPECT_EQ(Utils::GetDifficultyIndex(), 7);
    EXPECT_EQ(Utils::GetDifficulty(), "Normal");
}

TEST_F(UtilsPreferencesTest, InvalidTouchModeKeepsTheOldModeLogsAndStillSaves) {
    // Moves away from the default first, so that keeping the old mode can be told apart from
    // falling back to "Swipe To Aim".
    Utils::UpdateTouchInputControlMode("Tap To Aim");
    EXPECT_EQ(Utils::GetTouchInputControlModeIndex(), 1);
    Utils::UpdateTouchInputControlMode("Tilt");
    EXPECT_EQ(Utils::GetTouchInputControlMode(), "Tap To Aim");
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error,
                     "Error setting Touch Input Mode. Tilt is not a valid value. It must be Dual Stick, "
                     "Tap To Aim, or Swipe To Aim"));
    Restart();
    EXPECT_EQ(Utils::GetTouchInputControlMode(), "Tap To Aim");
}

TEST_F(UtilsPreferencesTest, VolumeBecomesDecibelsWithSilenceAtMinus80) {
    struct Case {
        float volume;
        float decibels;
    };
    // The values fit 20 * log10(volume): 0.1 gives -20 and 0.0001 gives -80. Zero and negative
    // volumes have no logarithm and get the floor of -80.
    const Case cases[] = {{0.0f, -80.0f}, {-1.0f, -80.0f}, {0.0001f, -80.0f}, {0.1f, -20.0f}, {1.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume);
        EXPECT_NEAR(Utils::VolumeToDecibels(c.volume), c.decibels, 1e-4f);
    }
    // Records the last SetFloat call. The value starts at 1, which neither expected result equals,
    // so a mixer that was never called fails the checks.
    struct Mixer {
        std::string name;
        float value = 1.0f;
        void SetFloat(const std::string& n, float v) {
            name = n;
            value = v;
        }
    } mixer;
    Utils::ApplySFXVolumeToMixer(0.0f, mixer);
    EXPECT_EQ(mixer.name, "SoundFXVolume");
    EXPECT_NEAR(mixer.value, -80.0f, 1e-4f);
    Utils::ApplyMusicVolumeToMixer(1.0f, mixer);
    EXPECT_EQ(mixer.name, "MusicVolume");
    EXPECT_NEAR(mixer.value, 0.0f, 1e-6f);
}

TEST_F(UtilsPreferencesTest, PlayerIdIsAFreshGuidPerCallUntilStored) {
    // Reading the id while none is stored makes a new GUID and does not write it, hence two
    // different answers and no key. Code that needs a lasting id has to store one first.
    std::string first = Utils::GetPlayFabPlayerId();
    std::string second = Utils::GetPlayFabPlayerId();
    EXPECT_TRUE(engine::IsGuid(first));
    EXPECT_NE(first, second);
    EXPECT_FALSE(Prefs().HasKey("PlayFabPlayerId"));
    // A stored id comes back as it is, even when it is not a GUID.
    Utils::SetPlayFabPlayerId("8F3A11");
    EXPECT_EQ(Utils::GetPlayFabPlayerId(), "8F3A11");
}

TEST_F(UtilsPreferencesTest, LoginIdIsCreatedOnceAndKept) {
    // Unlike the player id, the first read also stores the new value, so later reads and restarts
    // find it. 36 characters are 32 hex digits and 4 hyphens.
    std::string id = Utils::GetPlayFabLoginId();
    EXPECT_TRUE(engine::IsGuid(id));
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(Utils::GetPlayFabLoginId(), id);
    Restart();
    EXPECT_EQ(Utils::GetPlayFabLoginId(), id);
}

TEST_F(UtilsPreferencesTest, LastSaleShowTimeKeepsItsOffsetAndIgnoresGarbage) {
    auto time = engine::ParseIso8601("2026-03-01T23:30:00+02:00");
    ASSERT_TRUE(time);
    Utils::SetLastSaleShowTime(*time);
    auto read = Utils::GetLastSaleShowTime();
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, *time);
    EXPECT_EQ(read->LocalCalendar().day, 1);
    // A time in another layout gives an empty optional, the same answer as an absent key.
    Prefs().SetString("LastSaleShowTime", "3/1/2026 11:30:00 PM");
    EXPECT_FALSE(Utils::GetLastSaleShowTime().has_value());
}

TEST_F(UtilsPreferencesTest, DeviceFlagsAndControllerStateComeFromThePlatform) {
    using namespace QuarnSoftware::Dunmarch::Utility;
    EXPECT_TRUE(Game().IsDesktop);
    EXPECT_FALSE(Game().IsMobile);
    PlatformServices::SetDeviceType(DeviceType::Handheld);
    PlatformServices::SetJoystickNames({"Pad"});
    // Both singletons exist by now or may exist, and they hold what the platform said when they
    // were built. Resetting them after the platform changes makes the next access read it again.
    GlobalGameVariables::ResetInstance();
    Settings::ResetInstance();
    EXPECT_TRUE(Game().IsMobile);
    EXPECT_FALSE(Game().IsDesktop);
    EXPECT_TRUE(Settings::Instance().IsControllerSupported);
    EXPECT_EQ(Settings::Instance().NumberOfJoysticks, 1);
    // A connected pad makes the controller supported, but does not turn it on.
    EXPECT_FALSE(Settings::Instance().IsControllerEnabled);
}

TEST_F(UtilsPreferencesTest, WithoutAStoreReadsAnswerDefaultsAndNothingBreaks) {
    using namespace QuarnSoftware::Dunmarch::Utility;
    PlatformServices::SetPreferences(nullptr);
    // With no store the write has nowhere to go, so the read answers the default 1.0 and not 0.3.
    Utils::SetSFXVolume(0.3f);
    EXPECT_FLOAT_EQ(Utils::GetSFXVolume(), 1.0f);
    EXPECT_TRUE(engine::IsGuid(Utils::GetPlayFabLoginId()));
}

}  // namespace
