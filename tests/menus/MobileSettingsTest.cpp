/*
 * Puts a mobile settings page together from real widgets and checks what reaches the stored
 * settings, the game state and the audio mixer. The fixture wires the widgets into the page while
 * its object is inactive and activates it last, so the page does not come alive with empty
 * references. Tests then choose a control mode, move sliders or flip toggles and read the outcome
 * back through Utils, the preferences or the mixer. Slider changes are saved only after a pause of
 * 0.2 seconds, so the RunFor calls between the steps decide what a check is able to see.
 */
#include "menus/MobileSettings.h"

#include "MenuFixture.h"
#include "core/Utils.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using Mobile::UI::MobileSettings;

class MobileSettingsTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        engine::GameObject& object = Make("Settings", {}, {800, 600});
        object.SetActive(false);
        help = &Make("Help", {}, {600, 40}, &object).AddComponent<engine::Text>();
        row = &Make("Sensitivity Row", {}, {600, 40}, &object);
        caption = &Make("Caption", {}, {200, 40}, row).AddComponent<engine::Text>();
        sensitivity = &Make("Sensitivity", {}, {300, 40}, row).AddComponent<engine::Slider>();
        // The tests put values up to 2.5 on this slider, so its range has to reach beyond that.
        sensitivity->MaxValue = 3;
        sfx = &Make("SFX", {}, {300, 40}, &object).AddComponent<engine::Slider>();
        music = &Make("Music", {}, {300, 40}, &object).AddComponent<engine::Slider>();
        fixedCamera = &Make("Fixed Camera", {}, {40, 40}, &object).AddComponent<engine::Toggle>();
        highFps = &Make("High Fps", {}, {40, 40}, &object).AddComponent<engine::Toggle>();
        settings = &object.AddComponent<MobileSettings>();
        settings->ControlModeHelpText = help;
        settings->SensitivityPanel = row;
        settings->SensitivityTitle = caption;
        settings->SwipeSensitivitySlider = sensitivity;
        settings->SFXSlider = sfx;
        settings->MusicSlider = music;
        settings->FixedCameraToggle = fixedCamera;
        settings->HighFpsToggle = highFps;
        object.SetActive(true);
    }
    // Starts from 1000, a level no test expects, so a parameter that the mixer does not fill in
    // fails the comparison instead of matching by chance.
    float MixerDecibels(const char* parameter) {
        float decibels = 1000;
        engine::AudioSystem::Of(world)->Mixer().GetFloat(parameter, decibels);
        return decibels;
    }

    engine::Text* help = nullptr;
    engine::GameObject* row = nullptr;
    engine::Text* caption = nullptr;
    engine::Slider* sensitivity = nullptr;
    engine::Slider* sfx = nullptr;
    engine::Slider* music = nullptr;
    engine::Toggle* fixedCamera = nullptr;
    engine::Toggle* highFps = nullptr;
    MobileSettings* settings = nullptr;
};

TEST_F(MobileSettingsTest, EachControlModeShowsItsHelpAndSensitivity) {
    // The two sensitivities differ, so a slider filled from the wrong setting shows up: 1.5
    // belongs to swiping and 2.5 to the joystick.
    Utility::Utils::SetSwipeSensitivity(1.5f);
    Utility::Utils::SetJoystickSensitivity(2.5f);
    struct Case {
        const char* mode;
        const char* help;
        bool rowShown;
        const char* caption;
        float slider;
    };
    const Case cases[] = {
        {"Tap To Aim", "Aim by tapping on the screen", false, "", 0},
        {"Dual Stick", "Aim with the right joystick on the screen", true, "Joystick Sensitivity", 2.5f},
        {"Swipe To Aim", "Aim by Swiping left and right on the screen", true, "Swipe Sensitivity", 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Wipes what the previous mode left. "Tap To Aim" hides the row and is expected to leave
        // caption and slider alone, so they must still read "" and 0. The slider is reset without
        // notification so that the reset does not count as a change to be saved.
        caption->SetText("");
        sensitivity->SetValueWithoutNotify(0);
        settings->ChangeControlMode(c.mode);
        EXPECT_EQ(help->GetText(), c.help);
        EXPECT_EQ(row->ActiveSelf(), c.rowShown);
        EXPECT_EQ(caption->GetText(), c.caption);
        EXPECT_FLOAT_EQ(sensitivity->Value(), c.slider);
        EXPECT_EQ(Utility::Utils::GetTouchInputControlMode(), c.mode);
    }
}

TEST_F(MobileSettingsTest, AnUnknownModeIsReportedAndChangesNothing) {
    // A valid mode comes first, so there is a known help text and stored mode that the rejected
    // "Tilt" must leave in place.
    settings->ChangeControlMode("Dual Stick");
    settings->ChangeControlMode("Tilt");
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error,
                     "Invalid mode passed Tilt. Not updating help text nor active status of panels."));
    EXPECT_EQ(help->GetText(), "Aim with the right joystick on the screen");
    EXPECT_EQ(Utility::Utils::GetTouchInputControlMode(), "Dual Stick");
}

TEST_F(MobileSettingsTest, SetupShowsTheStoredValuesWithoutSavingAnything) {
    Utility::Utils::SetSFXVolume(0.25f);
    Utility::Utils::SetMusicVolume(0.75f);
    Game().IsHighFpsMode = true;
    settings->Setup();
    EXPECT_FLOAT_EQ(sfx->Value(), 0.25f);
    EXPECT_FLOAT_EQ(music->Value(), 0.75f);
    EXPECT_TRUE(highFps->IsOn());
    // Filling the sliders must not raise their change events; if it did, a delayed save would now
    // be waiting although the player touched nothing.
    EXPECT_FALSE(settings->IsInvoking());
}

TEST_F(MobileSettingsTest, AVolumeIsSavedAndAppliedOnce0Point2SecondsAfterTheSliderStops) {
    Utility::Utils::SetMusicVolume(1);
    music->SetValueWithoutNotify(1);
    // Each move comes 0.1 s after the one before, inside the 0.2 s pause, and so restarts the
    // wait. After the loop 0.3 s have passed since the first move but only 0.1 s since the last,
    // and the stored volume is still 1.
    for (float value : {0.6f, 0.3f, 0.0f}) {
        music->SetValue(value);
        RunFor(0.1f);
    }
    EXPECT_FLOAT_EQ(Utility::Utils::GetMusicVolume(), 1) << "still moving";
    // Brings the time since the last move to 0.22 s, just past the pause. Only the final value 0
    // is stored, and silence is sent to the mixer as its floor of -80 dB.
    RunFor(0.12f);
    EXPECT_FLOAT_EQ(Utility::Utils::GetMusicVolume(), 0);
    EXPECT_FLOAT_EQ(MixerDecibels("MusicVolume"), -80);

    sfx->SetValue(0.5f);
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(Utility::Utils::GetSFXVolume(), 0.5f);
    EXPECT_NEAR(MixerDecibels("SoundFXVolume"), Utility::Utils::VolumeToDecibels(0.5f), 1e-4);
}

TEST_F(MobileSettingsTest, MovingAnotherSliderKeepsThePendingSaveOfTheFirst) {
    Utility::Utils::SetMusicVolume(1);
    Utility::Utils::SetSFXVolume(1);
    settings->ChangeControlMode("Swipe To Aim");
    // Music changes at 0 s, the other two sliders at 0.1 s. At 0.22 s only the music save is due;
    // at 0.32 s the others are too. A single timer shared by the sliders would be restarted at 0.1
    // s and delay the music.
    music->SetValue(0.4f);
    RunFor(0.1f);
    sfx->SetValue(0.7f);
    sensitivity->SetValue(2.0f);
    RunFor(0.12f);
    EXPECT_FLOAT_EQ(Utility::Utils::GetMusicVolume(), 0.4f) << "saved 0.2 s after its own change";
    EXPECT_NEAR(MixerDecibels("MusicVolume"), Utility::Utils::VolumeToDecibels(0.4f), 1e-4);
    EXPECT_FLOAT_EQ(Utility::Utils::GetSFXVolume(), 1) << "its own 0.2 s have not passed";
    RunFor(0.1f);
    EXPECT_FLOAT_EQ(Utility::Utils::GetSFXVolume(), 0.7f);
    EXPECT_FLOAT_EQ(Utility::Utils::GetSwipeSensitivity(), 2.0f);
}

TEST_F(MobileSettingsTest, SensitivityGoesToTheSettingOfTheCurrentMode) {
    settings->ChangeControlMode("Dual Stick");
    sensitivity->SetValue(2);
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(Utility::Utils::GetJoystickSensitivity(), 2);
    // Nothing has set the swipe sensitivity yet, so 0.5 is its default, and the joystick's 2 must
    // not have leaked into it.
    EXPECT_FLOAT_EQ(Utility::Utils::GetSwipeSensitivity(), 0.5f);

    settings->ChangeControlMode("Swipe To Aim");
    sensitivity->SetValue(1.25f);
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(Utility::Utils::GetSwipeSensitivity(), 1.25f);
    EXPECT_FLOAT_EQ(Utility::Utils::GetJoystickSensitivity(), 2);
}

TEST_F(MobileSettingsTest, SwitchesStoreTheFixedCameraAndTheFrameRate) {
    fixedCamera->SetIsOn(true);
    // The stored key has the opposite sense of the toggle: a fixed camera is written as
    // RotateCamera "False", as text. Toggles are stored at once, so no time has to pass here.
    EXPECT_EQ(preferences.GetString("RotateCamera", ""), "False");
    EXPECT_TRUE(Game().IsFixedCamera);
    highFps->SetIsOn(true);
    EXPECT_TRUE(Game().IsHighFpsMode);
    EXPECT_EQ(preferences.GetString("HighFpsMode", ""), "True");
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
