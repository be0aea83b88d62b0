#pragma once
// A left/right chooser over a list of texts. The label shows the value at CurrentIndex; Increment
// and Decrement step it (wrapping round when AllowWrapping), set the arrow animations
// ("ClickedRight", "FadeInLeft", ...) and focus the toggle. While the toggle is focused, held arrow
// keys step it every KeyboardDelay seconds. Scrolling over it scrolls the scroll view it lies in.
//
// ChangeCallback is raised whenever the shown value is set: once at creation, once per step, and
// twice for SetCurrentIndex / SetValue with a valid index (before and after the label changes).

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneEvent.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace QuarnSoftware::UI {

class MultiValueToggle : public engine::Component {
    DUNMARCH_COMPONENT(MultiValueToggle)
public:
    static constexpr std::string_view FADE_OUT_LEFT = "FadeOutLeft";
    static constexpr std::string_view FADE_IN_LEFT = "FadeInLeft";
    static constexpr std::string_view FADE_OUT_RIGHT = "FadeOutRight";
    static constexpr std::string_view FADE_IN_RIGHT = "FadeInRight";
    static constexpr std::string_view CLICKED_LEFT = "ClickedLeft";
    static constexpr std::string_view CLICKED_RIGHT = "ClickedRight";

    std::vector<std::string> Values;
    int StartIndex = 0;
    engine::SceneEvent ChangeCallback;
    // Seconds between steps of a held arrow key.
    float KeyboardDelay = 0.2f;
    bool AllowWrapping = false;
    // Looked up when the toggle is created; any may be missing.
    engine::Handle<engine::Animator> Animator;
    engine::Handle<engine::Text> DisplayText;
    engine::Handle<engine::Selectable> Selectable;
    engine::Handle<engine::EventTrigger> EventTrigger;
    engine::Handle<engine::ScrollRect> ParentScrollView;
    // Game time of the last keyboard step.
    float LastKeypressTime = 0;

    int CurrentIndex() const { return m_CurrentIndex; }

    void Increment();
    void Decrement();
    bool CanIncrement() const;
    bool CanDecrement() const;
    // Empty when the index lies outside the list.
    std::string GetCurrentValue() const;
    std::vector<std::string> GetAllValues() const { return Values; }
    void SetCurrentIndex(int index);
    // Shows the first equal value; a value not in the list changes nothing.
    void SetValue(const std::string& value);
    // These change the list only, not the index or the label.
    void AddValue(const std::string& value);
    void RemoveValue(const std::string& value);
    void AddValues(const std::vector<std::string>& values);
    void RemoveValues(const std::vector<std::string>& values);
    void Enable();
    void Disable();
    void UpdateParentScrollView(const engine::UiEventData& eventData);

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    bool IndexInRange() const;
    void WarnOutOfRange() const;
    void UpdateText();
    void UpdateValue();
    void UpdateArrowVisibilities();
    void FocusSelf();
    void HandleKeyboard();

    int m_CurrentIndex = 0;
};

}  // namespace QuarnSoftware::UI
