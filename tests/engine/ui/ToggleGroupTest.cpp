/*
 * Checks how toggles that share a group keep to a single choice. The fixture puts the group on the
 * canvas object and adds three toggles, whose change events append their name and a plus or minus
 * to a shared journal. Tests switch toggles directly, by a click event or by stepping the world,
 * then compare states and, in some, the journal. Where the setup itself would write to the
 * journal, it is cleared first.
 */
#include <string>
#include <vector>

#include "UiTestWorld.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace {

using testing_support::UiTestWorld;

class ToggleGroupTest : public UiTestWorld {
protected:
    ToggleGroupTest() {
        group = &canvasObject.AddComponent<engine::ToggleGroup>();
        for (const char* name : {"A", "B", "C"}) {
            auto& toggle = MakeWidget<engine::Toggle>(name);
            toggle.SetGroup(group);
            // The lambda copies the pointer `name`, which points at a string literal and so stays
            // valid after the loop.
            toggle.OnValueChanged.Subscribe(
                [this, name](bool on) { journal.push_back(std::string(name) + (on ? "+" : "-")); });
            toggles.push_back(&toggle);
        }
    }

    engine::ToggleGroup* group = nullptr;
    std::vector<engine::Toggle*> toggles;
    std::vector<std::string> journal;
};

TEST_F(ToggleGroupTest, StartTurnsTheFirstToggleOnWhenNoneIs) {
    world.Step(0.02f);
    EXPECT_TRUE(toggles[0]->IsOn());
    EXPECT_EQ(journal, (std::vector<std::string>{"A+"}));
}

TEST_F(ToggleGroupTest, TurningOneOnSwitchesTheOtherOff) {
    toggles[0]->SetIsOn(true);
    journal.clear();
    toggles[1]->SetIsOn(true);
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[1]->IsOn());
    // The order matters: the old toggle reports off before the new one reports on.
    EXPECT_EQ(journal, (std::vector<std::string>{"A-", "B+"}));
    EXPECT_EQ(group->ActiveToggles(), (std::vector<engine::Toggle*>{toggles[1]}));
}

TEST_F(ToggleGroupTest, TheLastToggleOnStaysOnUnlessSwitchingOffIsAllowed) {
    toggles[2]->SetIsOn(true);
    journal.clear();
    toggles[2]->SetIsOn(false);
    EXPECT_TRUE(toggles[2]->IsOn());
    EXPECT_TRUE(journal.empty()) << "a refused switch-off must not report a change";

    // The same call that was refused above now succeeds, so only the flag decides.
    group->AllowSwitchOff = true;
    toggles[2]->SetIsOn(false);
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(journal, (std::vector<std::string>{"C-"}));
}

TEST_F(ToggleGroupTest, ClickFlipsOnlyAnInteractableToggle) {
    world.Step(0.02f);  // A on
    toggles[1]->Interactable = false;
    // The event goes straight to the object, so no pointer position is involved.
    Events().Execute(toggles[1]->GetGameObject(), engine::EventTriggerType::PointerClick);
    EXPECT_FALSE(toggles[1]->IsOn());
    toggles[1]->Interactable = true;
    Events().Execute(toggles[1]->GetGameObject(), engine::EventTriggerType::PointerClick);
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_FALSE(toggles[0]->IsOn());
}

TEST_F(ToggleGroupTest, SetAllTogglesOffIgnoresTheSwitchOffRule) {
    toggles[1]->SetIsOn(true);
    group->SetAllTogglesOff();
    EXPECT_FALSE(group->AnyTogglesOn());
    // Clearing the group must not work by leaving the flag switched on.
    EXPECT_FALSE(group->AllowSwitchOff);
}

TEST_F(ToggleGroupTest, ADisabledToggleLeavesTheGroup) {
    toggles[0]->SetIsOn(true);
    toggles[0]->SetEnabled(false);
    toggles[1]->SetIsOn(true);
    EXPECT_TRUE(toggles[0]->IsOn()) << "a toggle outside the group is not switched off by it";
    // Disabling A removes it from the group's list, leaving B and C.
    EXPECT_EQ(group->Toggles().size(), 2u);
}

}  // namespace
