#pragma once
// An on/off switch, optionally one of a ToggleGroup. Clicking flips it when interactable.
// OnValueChanged is raised only when the value really changes, and never by the WithoutNotify form.
// In a group that does not allow switching off, the last toggle that is on stays on.

#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable {
    DUNMARCH_COMPONENT(Toggle)

public:
    // Shown while the toggle is on (switched on and off with it).
    Handle<Graphic> Checkmark;

    bool IsOn() const { return m_IsOn; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    Event<bool> OnValueChanged;

    ToggleGroup* Group() const;
    // Leaves the old group and joins the new one (nullptr: none).
    void SetGroup(ToggleGroup* group);

protected:
    void OnPointerClicked() override;
    void OnSubmitted() override { OnPointerClicked(); }
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowCheckmark() const;

    bool m_IsOn = false;
    Handle<ToggleGroup> m_Group;
};

}  // namespace engine
