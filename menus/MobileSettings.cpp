/*
 * Connects the settings widgets to stored preferences and the audio mixer. Setup fills most
 * widgets from stored values without raising their events, while OnCreate subscribes to player
 * changes. Slider changes are first kept in the Desired fields and written by a delayed call,
 * whereas toggles and the control mode are stored at once. One sensitivity slider serves both
 * joystick and swipe aiming, and Mode decides which preference it shows and saves.
 */
#include "menus/MobileSettings.h"

#include "core/Constants.h"
#include "core/GlobalGameVariables.h"
#include "core/Utils.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"

namespace QuarnSoftware::Dunmarch::Mobile::UI {

using Utility::Constants;
using Utility::Utils;

const engine::TypeInfo& MobileSettings::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<MobileSettings, engine::Component>("MobileSettings", [](auto& t) {
            // The three delayed save methods are registered under the same constants that
            // ScheduleSave uses, which keeps the registered names and the names of the pending
            // calls in step.
            t.Field("ControlModeHelpText", &MobileSettings::ControlModeHelpText)
                .Field("SensitivityPanel", &MobileSettings::SensitivityPanel)
                .Field("SensitivityTitle", &MobileSettings::SensitivityTitle)
                .Field("SwipeSensitivitySlider", &MobileSettings::SwipeSensitivitySlider)
                .Field("FixedCameraToggle", &MobileSettings::FixedCameraToggle)
                .Field("HighFpsToggle", &MobileSettings::HighFpsToggle)
                .Field("FixedCameraPanel", &MobileSettings::FixedCameraPanel)
                .Field("SFXSlider", &MobileSettings::SFXSlider)
                .Field("MusicSlider", &MobileSettings::MusicSlider)
                .Method("Setup", &MobileSettings::Setup)
                .Method("ChangeControlMode", &MobileSettings::ChangeControlMode)
                .Method("ToggleHighFPSMode", &MobileSettings::ToggleHighFPSMode)
                .Method("UpdateMusicVolume", &MobileSettings::UpdateMusicVolume)
                .Method("UpdateSFXVolume", &MobileSettings::UpdateSFXVolume)
                .Method("UpdateSwipeSensitivity", &MobileSettings::UpdateSwipeSensitivity)
                .Method("UpdateFixedCamera", &MobileSettings::UpdateFixedCamera)
                .Method(SetMusicVolumeMethodName, &MobileSettings::SetMusicVolume)
                .Method(SetSFXVolumeMethodName, &MobileSettings::SetSFXVolume)
                .Method(SetSensitivityMethodName, &MobileSettings::SetSensitivity);
        });
    return type;
}

void MobileSettings::OnCreate() {
    ListenToWidgets();
}

void MobileSettings::ListenToWidgets() {
    // Each subscription carries a handle rather than this, so a widget that outlives the panel
    // finds nothing to call.
    const engine::Handle<MobileSettings> self(this);
    // Generic in widget and handler because sliders deliver a float and toggles a bool. A widget
    // that is not bound is skipped.
    auto listen = [&self](const auto& widget, auto handler) {
        if (auto* target = widget.Get()) {
            target->OnValueChanged.Subscribe([self, handler](auto value) {
                if (MobileSettings* panel = self.Get())
                    (panel->*handler)(value);
            });
        }
    };
    listen(SFXSlider, &MobileSettings::UpdateSFXVolume);
    listen(MusicSlider, &MobileSettings::UpdateMusicVolume);
    listen(SwipeSensitivitySlider, &MobileSettings::UpdateSwipeSensitivity);
    listen(FixedCameraToggle, &MobileSettings::UpdateFixedCamera);
    listen(HighFpsToggle, &MobileSettings::ToggleHighFPSMode);
}

// The widgets are written without notification; otherwise showing a stored volume would count as a
// player's change and schedule a save of the same value. The final call also brings the help text
// and the sensitivity row in line with the stored mode.
void MobileSettings::Setup() {
    if (engine::Slider* slider = SFXSlider.Get())
        slider->SetValueWithoutNotify(Utils::GetSFXVolume());
    if (engine::Slider* slider = MusicSlider.Get())
        slider->SetValueWithoutNotify(Utils::GetMusicVolume());
    if (engine::Toggle* toggle = HighFpsToggle.Get())
        toggle->SetIsOnWithoutNotify(Utility::GlobalGameVariables::Instance().IsHighFpsMode);
    ChangeControlMode(Utils::GetTouchInputControlMode());
}

void MobileSettings::ChangeControlMode(const std::string& mode) {
    Mode = mode;
    Utils::UpdateTouchInputControlMode(Mode);
    // Stays null only for an unknown mode, which returns before the text is set.
    const char* help = nullptr;
    if (Mode == Constants::DUAL_STICK) {
        help = DualStickHelpText;
        ShowSensitivity(JoystickSensitivityText, Utils::GetJoystickSensitivity());
    } else if (Mode == Constants::TAP_TO_AIM) {
        help = TapToAimHelpText;
        // Tapping has no sensitivity, so the row is hidden; ShowSensitivity brings it back for the
        // other two modes.
        if (engine::GameObject* row = SensitivityPanel.Get())
            row->SetActive(false);
    } else if (Mode == Constants::SWIPE_TO_AIM) {
        help = SwipeToAimHelpText;
        ShowSensitivity(SwipeSensitivityText, Utils::GetSwipeSensitivity());
    } else {
        engine::Log::Error(engine::Format(
            "Invalid mode passed {0}. Not updating help text nor active status of panels.", Mode));
        return;
    }
    if (engine::Text* text = ControlModeHelpText.Get())
        text->SetText(help);
}

// Repurposes the single slider by changing its caption and value together. Writing silently
// matters here too: a notification would schedule a save merely because the mode was switched.
void MobileSettings::ShowSensitivity(const char* caption, float value) {
    if (engine::GameObject* row = SensitivityPanel.Get())
        row->SetActive(true);
    if (engine::Text* title = SensitivityTitle.Get())
        title->SetText(caption);
    if (engine::Slider* slider = SwipeSensitivitySlider.Get())
        slider->SetValueWithoutNotify(value);
}

// Updates the running game's flag as well as the preference, since Setup reads the flag and not
// the stored value.
void MobileSettings::ToggleHighFPSMode(bool isOn) {
    Utility::GlobalGameVariables::Instance().IsHighFpsMode = isOn;
    Utils::SetPreferenceBool(Constants::HIGH_FPS_MODE, isOn);
}

// Keeps the value and leaves the work to SetMusicVolume, so the mixer too changes only once the
// slider has rested.
void MobileSettings::UpdateMusicVolume(float value) {
    DesiredMusicVolume = value;
    ScheduleSave(SetMusicVolumeMethodName, &MobileSettings::SetMusicVolume);
}

void MobileSettings::UpdateSFXVolume(float value) {
    DesiredSFXVolume = value;
    ScheduleSave(SetSFXVolumeMethodName, &MobileSettings::SetSFXVolume);
}

void MobileSettings::UpdateSwipeSensitivity(float value) {
    DesiredSensitivity = value;
    ScheduleSave(SetSensitivityMethodName, &MobileSettings::SetSensitivity);
}

// Only the same slider's pending save is replaced: cancelling every pending call would drop the
// value another slider was moved to a moment before.
void MobileSettings::ScheduleSave(const char* method, void (MobileSettings::*save)()) {
    // Cancelling first restarts the wait. Changes at 0, 0.1 and 0.15 s lead to one save at about
    // 0.35 s, with the last value.
    CancelInvoke(method);
    Invoke(method, SAVE_DELAY, [this, save] { (this->*save)(); });
}

// The preference has the opposite sense: a fixed camera, true, is stored as rotation with the
// player, false.
void MobileSettings::UpdateFixedCamera(bool status) {
    Utils::SetRotateCameraWithPlayerObject(!status);
}

void MobileSettings::SetMusicVolume() {
    Utils::SetMusicVolume(DesiredMusicVolume);
    // The preference is already written by now, so without an audio system only the audible change
    // is skipped.
    if (engine::AudioSystem* audio = engine::AudioSystem::Of(GetWorld()))
        Utils::ApplyMusicVolumeToMixer(DesiredMusicVolume, audio->Mixer());
}

void MobileSettings::SetSFXVolume() {
    Utils::SetSFXVolume(DesiredSFXVolume);
    if (engine::AudioSystem* audio = engine::AudioSystem::Of(GetWorld()))
        Utils::ApplySFXVolumeToMixer(DesiredSFXVolume, audio->Mixer());
}

// Dual stick writes the joystick preference and any other mode the swipe preference, matching the
// value ShowSensitivity put on the shared slider.
void MobileSettings::SetSensitivity() {
    if (Mode == Constants::DUAL_STICK)
        Utils::SetJoystickSensitivity(DesiredSensitivity);
    else
        Utils::SetSwipeSensitivity(DesiredSensitivity);
}

}  // namespace QuarnSoftware::Dunmarch::Mobile::UI
