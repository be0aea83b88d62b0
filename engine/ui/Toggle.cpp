/*
 * Holds an on/off state that a group may overrule, and keeps the checkmark graphic in step with
 * it. Clicks and submits reach Set, which consults the group before raising the event.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine {

const TypeInfo& Toggle::StaticType() {
    static const TypeInfo type = TypeInfo::MakeDerived<Toggle, Selectable>("Toggle", [](auto& t) {
        t.Field("IsOn", &Toggle::m_IsOn);
        t.Field("Group", &Toggle::m_Group);
        t.Field("Checkmark", &Toggle::Checkmark);
    });
    return type;
}

ToggleGroup* Toggle::Group() const {
    return m_Group.Get();
}

void Toggle::OnEnabled() {
    Selectable::OnEnabled();
    if (ToggleGroup* group = m_Group.Get())
        group->Register(*this);
    ShowCheckmark();
}

void Toggle::OnDisabled() {
    if (ToggleGroup* group = m_Group.Get())
        group->Unregister(*this);
    Selectable::OnDisabled();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = m_Group.Get())
        old->Unregister(*this);
    m_Group = Handle<ToggleGroup>(group);
    // An inactive or disabled toggle only stores the group here; OnEnabled registers it later.
    if (group && IsActiveAndEnabled()) {
        group->Register(*this);
        if (m_IsOn)
            group->NotifyToggleOn(*this, true);
    }
}

void Toggle::Set(bool on, bool notify) {
    const bool before = m_IsOn;
    m_IsOn = on;
    ToggleGroup* group = m_Group.Get();
    if (group && group->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        // Turning off the last toggle that is on is undone here when the group forbids it; m_IsOn
        // then equals before again, so no event follows.
        if (m_IsOn || (!group->AnyTogglesOn() && !group->AllowSwitchOff)) {
            m_IsOn = true;
            group->NotifyToggleOn(*this, notify);
        }
    }
    ShowCheckmark();
    if (notify && m_IsOn != before)
        OnValueChanged.Invoke(m_IsOn);
}

void Toggle::OnPointerClicked() {
    // Submits are routed here too, so this one test covers both inputs.
    if (IsInteractable())
        SetIsOn(!m_IsOn);
}

void Toggle::ShowCheckmark() const {
    if (Graphic* checkmark = Checkmark.Get())
        checkmark->SetEnabled(m_IsOn);
}

}  // namespace engine
