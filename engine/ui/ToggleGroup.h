#pragma once
// Makes its toggles exclusive: turning one on turns the others off. Without AllowSwitchOff the group
// keeps one toggle on: turning the last one off is refused, and at start the first toggle is turned
// on when none is.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
    DUNMARCH_COMPONENT(ToggleGroup)

public:
    bool AllowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    const std::vector<Handle<Toggle>>& Toggles() const { return m_Toggles; }
    // Turns every toggle off, even without AllowSwitchOff.
    void SetAllTogglesOff(bool notify = true);
    // Turns the others off after `on` was turned on.
    void NotifyToggleOn(Toggle& on, bool notify);
    // One toggle on when switching off is not allowed; at most one in any case.
    void EnsureValidState();

    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);

protected:
    void OnStart() override { EnsureValidState(); }

private:
    std::vector<Handle<Toggle>> m_Toggles;
};

}  // namespace engine
