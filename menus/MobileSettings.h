#pragma once
// The settings panel: sound-effect and music volumes, touch control mode and its sensitivity,
// fixed camera and high frame rate. Values go through the preference accessors; volumes also to the
// world's audio mixer. Slider changes are saved by a delayed call 0.2 s after the slider stops
// moving (each change cancels the panel's pending saves first).
//
// The panel listens to its own sliders and toggles (value changes) once it is created; Setup is
// bound to the page's pre-push action and writes the widgets without raising their events.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace QuarnSoftware::Dunmarch::Mobile::UI {

class MobileSettings : public engine::Component {
    DUNMARCH_COMPONENT(MobileSettings)
public:
    static constexpr const char* DualStickHelpText = "Aim with the right joystick on the screen";
    static constexpr const char* TapToAimHelpText = "Aim by tapping on the screen";
    static constexpr const char* SwipeToAimHelpText = "Aim by Swiping left and right on the screen";
    static constexpr const char* SwipeSensitivityText = "Swipe Sensitivity";
    static constexpr const char* JoystickSensitivityText = "Joystick Sensitivity";
    static constexpr const char* SetMusicVolumeMethodName = "SetMusicVolume";
    static constexpr const char* SetSFXVolumeMethodName = "SetSFXVolume";
    static constexpr const char* SetSensitivityMethodName = "SetSensitivity";
    static constexpr float SAVE_DELAY = 0.2f;

    engine::Handle<engine::Text> ControlModeHelpText;
    engine::Handle<engine::GameObject> SensitivityPanel;
    engine::Handle<engine::Text> SensitivityTitle;
    engine::Handle<engine::Slider> SwipeSensitivitySlider;
    engine::Handle<engine::Toggle> FixedCameraToggle;
    // May be absent.
    engine::Handle<engine::Toggle> HighFpsToggle;
    engine::Handle<engine::GameObject> FixedCameraPanel;
    engine::Handle<engine::Slider> SFXSlider;
    engine::Handle<engine::Slider> MusicSlider;
    std::string Mode;
    float DesiredMusicVolume = 0;
    float DesiredSFXVolume = 0;
    float DesiredSensitivity = 0;

    void Setup();
    void ChangeControlMode(const std::string& Mode);
    void ToggleHighFPSMode(bool IsOn);
    void UpdateMusicVolume(float Value);
    void UpdateSFXVolume(float Value);
    void UpdateSwipeSensitivity(float Value);
    void UpdateFixedCamera(bool Status);
    void SetMusicVolume();
    void SetSFXVolume();
    void SetSensitivity();

protected:
    void OnCreate() override;

private:
    void ListenToWidgets();
    void ScheduleSave(const char* method, void (MobileSettings::*save)());
    void ShowSensitivity(const char* caption, float value);
};

}  // namespace QuarnSoftware::Dunmarch::Mobile::UI
