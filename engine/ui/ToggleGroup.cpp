/*
 * Keeps at most one of the registered toggles on by switching the others off through handles. A
 * handle may come back null, so the loops test each one before use. Register and Unregister
 * maintain the list whose order decides which toggle wins, and the two methods that switch toggles
 * off work on a copy of it.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

const TypeInfo& ToggleGroup::StaticType() {
    static const TypeInfo type = TypeInfo::MakeDerived<ToggleGroup, Component>(
        "ToggleGroup", [](auto& t) { t.Field("AllowSwitchOff", &ToggleGroup::AllowSwitchOff); });
    return type;
}

void ToggleGroup::Register(Toggle& toggle) {
    const Handle<Toggle> handle(toggle);
    if (std::find(m_Toggles.begin(), m_Toggles.end(), handle) == m_Toggles.end())
        m_Toggles.push_back(handle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    const Handle<Toggle> handle(toggle);
    // Also drops entries whose handle no longer leads to a toggle, whichever toggle is leaving.
    std::erase_if(m_Toggles, [&](const Handle<Toggle>& entry) { return entry == handle || !entry; });
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const Handle<Toggle>& handle : m_Toggles) {
        if (Toggle* toggle = handle.Get(); toggle && toggle->IsOn())
            on.push_back(toggle);
    }
    return on;
}

void ToggleGroup::NotifyToggleOn(Toggle& on, bool notify) {
    // Set can lead back into Register or Unregister; the copy keeps this loop's iterators valid.
    const auto toggles = m_Toggles;
    for (const Handle<Toggle>& handle : toggles) {
        Toggle* toggle = handle.Get();
        if (!toggle || toggle == &on)
            continue;
        toggle->Set(false, notify);
    }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allowed = AllowSwitchOff;
    // Raised for the loop so that the last toggle may go off too, then put back.
    AllowSwitchOff = true;
    const auto toggles = m_Toggles;
    for (const Handle<Toggle>& handle : toggles) {
        if (Toggle* toggle = handle.Get())
            toggle->Set(false, notify);
    }
    AllowSwitchOff = allowed;
}

void ToggleGroup::EnsureValidState() {
    const std::vector<Toggle*> on = ActiveToggles();
    if (on.empty()) {
        if (AllowSwitchOff)
            return;
        for (const Handle<Toggle>& handle : m_Toggles) {
            if (Toggle* toggle = handle.Get()) {
                toggle->SetIsOn(true);
                return;
            }
        }
        return;
    }
    // The earliest registered wins: of A, B, C with B and C on, B stays.
    if (on.size() > 1)
        NotifyToggleOn(*on.front(), true);
}

}  // namespace engine
