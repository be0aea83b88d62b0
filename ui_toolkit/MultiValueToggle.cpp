/*
 * Steps an index through a list of texts and shows the current one in a label. Arrow keys reach
 * Increment and Decrement through OnFrame while this object has the focus; both end in
 * UpdateValue, which sets the label, invokes ChangeCallback and, without wrapping, triggers the
 * arrow fades. SetCurrentIndex and SetValue choose a position directly and get there through
 * UpdateText. The index may lie outside Values, for instance after the list shrinks, so reads of
 * the current value check IndexInRange first.
 */
#include "ui_toolkit/MultiValueToggle.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"
#include "ui_toolkit/AnimatorTriggers.h"
#include "ui_toolkit/UIAnimationConstants.h"

namespace QuarnSoftware::UI {

using Utility::ResetTrigger;
using Utility::SetTrigger;

const engine::TypeInfo& MultiValueToggle::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<MultiValueToggle, engine::Component>("MultiValueToggle", [](auto& t) {
            t.Field("Values", &MultiValueToggle::Values)
                .Field("StartIndex", &MultiValueToggle::StartIndex)
                .Field("ChangeCallback", &MultiValueToggle::ChangeCallback)
                .Field("KeyboardDelay", &MultiValueToggle::KeyboardDelay)
                .Field("AllowWrapping", &MultiValueToggle::AllowWrapping)
                .Method("Increment", &MultiValueToggle::Increment)
                .Method("Decrement", &MultiValueToggle::Decrement)
                .Method("SetCurrentIndex", &MultiValueToggle::SetCurrentIndex)
                .Method("SetValue", &MultiValueToggle::SetValue)
                .Method("AddValue", &MultiValueToggle::AddValue)
                .Method("RemoveValue", &MultiValueToggle::RemoveValue)
                .Method("Enable", &MultiValueToggle::Enable)
                .Method("Disable", &MultiValueToggle::Disable);
        });
    return type;
}

// The components are looked up before UpdateText, which needs the label and the animator. With
// StartIndex in range, that call also invokes ChangeCallback, so listeners hear the starting value
// at creation.
void MultiValueToggle::OnCreate() {
    m_CurrentIndex = StartIndex;
    engine::GameObject& object = GetGameObject();
    Animator = object.GetComponent<engine::Animator>();
    // Inactive labels count: while a tree is being activated its children are not active yet.
    DisplayText = object.GetComponentInChildren<engine::Text>(true);
    Selectable = object.GetComponent<engine::Selectable>();
    EventTrigger = object.GetComponent<engine::EventTrigger>();
    ParentScrollView = object.GetComponentInParent<engine::ScrollRect>();
    // Event triggers take no scene configuration here, so the scroll hand-over is wired in code.
    if (engine::EventTrigger* trigger = EventTrigger.Get()) {
        // The listener holds a handle rather than the raw pointer, so it does nothing if it is
        // called after the toggle is gone.
        const engine::Handle<MultiValueToggle> self(this);
        trigger->AddListener(engine::EventTriggerType::Scroll, [self](const engine::UiEventData& data) {
            if (MultiValueToggle* toggle = self.Get())
                toggle->UpdateParentScrollView(data);
        });
    }
    UpdateText();
}

bool MultiValueToggle::IndexInRange() const {
    return m_CurrentIndex >= 0 && m_CurrentIndex < static_cast<int>(Values.size());
}

void MultiValueToggle::WarnOutOfRange() const {
    engine::Log::Warning("MultiValueToggle trying to update text to index out of range. Current Index: " +
                         std::to_string(m_CurrentIndex) +
                         ", but Values only has: " + std::to_string(Values.size()));
}

// An index out of range is logged and the label keeps its old text; the index is not corrected.
void MultiValueToggle::UpdateText() {
    if (!IndexInRange()) {
        WarnOutOfRange();
        return;
    }
    if (engine::Text* label = DisplayText.Get())
        label->SetText(Values[static_cast<std::size_t>(m_CurrentIndex)]);
    UpdateValue();
}

void MultiValueToggle::UpdateValue() {
    // A step over an empty (or shrunk) list must not read past it.
    if (!IndexInRange()) {
        WarnOutOfRange();
        return;
    }
    if (engine::Text* label = DisplayText.Get())
        label->SetText(Values[static_cast<std::size_t>(m_CurrentIndex)]);
    ChangeCallback.Invoke();
    // With wrapping both directions stay possible at the ends, so the arrows need no fading.
    if (!AllowWrapping)
        UpdateArrowVisibilities();
}

// Sends triggers only at the ends and right next to them, where an arrow has to change. With four
// values, index 0 fades the left arrow out, 1 fades it in, 2 fades the right arrow in and 3 fades
// it out.
void MultiValueToggle::UpdateArrowVisibilities() {
    const int last = static_cast<int>(Values.size()) - 1;
    if (m_CurrentIndex == 0)
        SetTrigger(Animator, FADE_OUT_LEFT);
    else if (m_CurrentIndex == last)
        SetTrigger(Animator, FADE_OUT_RIGHT);
    // These tests stand apart from the ones above because several can hold at once. With two
    // values, index 0 fades left out and right in, and index 1 fades right out and left in.
    if (m_CurrentIndex == 1)
        SetTrigger(Animator, FADE_IN_LEFT);
    if (m_CurrentIndex == last - 1)
        SetTrigger(Animator, FADE_IN_RIGHT);
}

// With three values and no wrapping, this is true at 0 and 1 and false at 2; with an empty list it
// is false from index 0 on.
bool MultiValueToggle::CanIncrement() const {
    return AllowWrapping || m_CurrentIndex < static_cast<int>(Values.size()) - 1;
}

bool MultiValueToggle::CanDecrement() const {
    return AllowWrapping || m_CurrentIndex > 0;
}

void MultiValueToggle::Increment() {
    if (!CanIncrement()) {
        engine::Log::Warning(
            Name() +
            " is trying to increment value but already is at the maximum value. Check what is "
            "calling Increment in this case!");
        return;
    }
    ResetTrigger(Animator, CLICKED_RIGHT);
    SetTrigger(Animator, CLICKED_RIGHT);
    ++m_CurrentIndex;
    // Reached only with wrapping, since CanIncrement stops the step at the last value otherwise.
    // With three values, 2 becomes 3 and then 0.
    if (m_CurrentIndex >= static_cast<int>(Values.size()))
        m_CurrentIndex = 0;
    UpdateValue();
    FocusSelf();
}

void MultiValueToggle::Decrement() {
    if (!AllowWrapping && m_CurrentIndex <= 0) {
        engine::Log::Warning(
            Name() +
            " is trying to decrement value but already is at minimum value. Check what is calling "
            "Decrement in this case!");
        return;
    }
    --m_CurrentIndex;
    ResetTrigger(Animator, CLICKED_LEFT);
    SetTrigger(Animator, CLICKED_LEFT);
    // Wraps the other way: with three values, 0 becomes -1 and then 2. An empty list leaves -1,
    // which UpdateValue rejects with a warning.
    if (m_CurrentIndex < 0)
        m_CurrentIndex = static_cast<int>(Values.size()) - 1;
    UpdateValue();
    FocusSelf();
}

// Makes this object the selected one after a step, which is the condition HandleKeyboard checks,
// so the arrow keys continue from a step made by a click or from code.
void MultiValueToggle::FocusSelf() {
    engine::EventSystem::Of(GetWorld()).SetSelectedGameObject(&GetGameObject());
}

void MultiValueToggle::OnFrame() {
    HandleKeyboard();
}

void MultiValueToggle::HandleKeyboard() {
    if (engine::EventSystem::Of(GetWorld()).CurrentSelectedGameObject() != &GetGameObject())
        return;
    const engine::InputSystem* input = engine::InputSystem::Of(GetWorld());
    if (!input)
        return;
    const float now = GetWorld().Time().Now();
    // Held keys repeat at this pace. If KeyboardDelay were 0.2 and the last step came at 5.0, the
    // next could come just after 5.2. Only steps that are carried out move LastKeypressTime.
    const bool delayPassed = now > LastKeypressTime + KeyboardDelay;
    // The limit is tested here as well as in Increment, so holding the key at the last value does
    // not log a warning every frame. Right is tried first when both arrows are held.
    if (input->GetKey(engine::KeyCode::RightArrow) && delayPassed && CanIncrement()) {
        Increment();
        LastKeypressTime = now;
    } else if (input->GetKey(engine::KeyCode::LeftArrow) && delayPassed &&
               (AllowWrapping || m_CurrentIndex > 0)) {
        Decrement();
        LastKeypressTime = now;
    }
}

// Out of range gives an empty string, which looks the same as an empty entry in Values.
std::string MultiValueToggle::GetCurrentValue() const {
    return IndexInRange() ? Values[static_cast<std::size_t>(m_CurrentIndex)] : std::string();
}

void MultiValueToggle::SetCurrentIndex(int index) {
    m_CurrentIndex = index;
    ChangeCallback.Invoke();
    UpdateText();
}

// An unknown value changes nothing and invokes no callback. Among duplicates the first one is
// chosen.
void MultiValueToggle::SetValue(const std::string& value) {
    const auto found = std::find(Values.begin(), Values.end(), value);
    if (found == Values.end())
        return;
    m_CurrentIndex = static_cast<int>(found - Values.begin());
    ChangeCallback.Invoke();
    UpdateText();
}

// Adding and removing values edits the list only: index, label and arrows stay as they are, and
// ChangeCallback is not invoked. A caller that wants the display to follow sets the index or value
// afterwards.
void MultiValueToggle::AddValue(const std::string& value) {
    Values.push_back(value);
}

// Removes the first match only, while RemoveValues drops every entry equal to one of the given
// texts.
void MultiValueToggle::RemoveValue(const std::string& value) {
    const auto found = std::find(Values.begin(), Values.end(), value);
    if (found != Values.end())
        Values.erase(found);
}

void MultiValueToggle::AddValues(const std::vector<std::string>& values) {
    Values.insert(Values.end(), values.begin(), values.end());
}

void MultiValueToggle::RemoveValues(const std::vector<std::string>& values) {
    std::erase_if(Values, [&values](const std::string& entry) {
        return std::find(values.begin(), values.end(), entry) != values.end();
    });
}

// Selectable, event trigger and animator are each optional; those present are switched and the
// rest skipped.
void MultiValueToggle::Enable() {
    if (engine::Selectable* selectable = Selectable.Get())
        selectable->Interactable = true;
    if (engine::EventTrigger* trigger = EventTrigger.Get())
        trigger->SetEnabled(true);
    SetTrigger(Animator, Utility::UIAnimationConstants::ENABLED);
}

void MultiValueToggle::Disable() {
    if (engine::Selectable* selectable = Selectable.Get())
        selectable->Interactable = false;
    if (engine::EventTrigger* trigger = EventTrigger.Get())
        trigger->SetEnabled(false);
    SetTrigger(Animator, Utility::UIAnimationConstants::DISABLED);
}

// Passes the scroll on to the nearest list found at creation, so it can still move while the
// pointer is over the toggle. Without such a parent the scroll is dropped.
void MultiValueToggle::UpdateParentScrollView(const engine::UiEventData& eventData) {
    if (engine::ScrollRect* view = ParentScrollView.Get())
        view->Scroll(eventData.ScrollDelta);
}

}  // namespace QuarnSoftware::UI
