// The power-up buttons and the grenade display's switch.
#include "match/hud/UsePowerupUI.h"

#include <gtest/gtest.h>

#include "core/GlobalGameVariables.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/hud/GrenadeUIDisabler.h"
#include "powerups/PowerupManager.h"
#include "tests/core/RuntimeFixture.h"
#include "ui_toolkit/UIGradient.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

// The equipped and boosted flags in UserData have to be set before MakeButton is called. Its last
// step activates the object, and a button whose powerup is not equipped is already marked for
// destruction when that step returns.
class UsePowerupUITest : public RuntimeFixture {
protected:
    auto& UserData() { return Game().UserData; }

    UI::UsePowerupUI& MakeButton(const std::string& powerup) {
        UI::UsePowerupUI& button = Prepare<UI::UsePowerupUI>(powerup + " Button");
        engine::GameObject& object = button.GetGameObject();
        button.PowerupName = powerup;
        button.Text = &object.AddComponent<engine::Text>();
        object.AddComponent<engine::Image>();
        button.UIGradient = &object.AddComponent<QuarnSoftware::Utility::UIGradient>();
        button.EventTrigger = &object.AddComponent<engine::EventTrigger>();
        // The child starts inactive, so finding it active later shows that the button itself
        // switched it on for a boosted powerup.
        engine::GameObject& sparkle = world.CreateGameObject("Boosted", &object.GetTransform());
        sparkle.SetActive(false);
        button.BoostedParticleSystem = &sparkle;
        // Activation comes last because the button reacts to it at once; by then its name, text,
        // gradient, trigger and particle object are all wired.
        object.SetActive(true);
        return button;
    }
    void Click(UI::UsePowerupUI& button) {
        button.EventTrigger->Raise(engine::EventTriggerType::PointerClick);
    }
};

TEST_F(UsePowerupUITest, ClicksSpendTheUsesUntilNoneAreLeft) {
    UserData().Grenade_Equipped = true;
    auto& manager = Prepare<Powerups::PowerupManager>("Powerups");
    manager.GetGameObject().SetActive(true);
    UI::UsePowerupUI& button = MakeButton("Grenade");
    world.Step(kFrame);
    EXPECT_EQ(button.PowerupManager.Get(), &manager);
    EXPECT_EQ(button.Uses, 3);
    EXPECT_EQ(button.Text->GetText(), "3");
    EXPECT_FALSE(button.BoostedParticleSystem->ActiveSelf());
    // The enabled colour is read from the running button before the first click, since it is the
    // value that the clicks with uses left must not change.
    const engine::Color enabled = button.UIGradient->m_color1;
    struct Case {
        int uses;
        bool disabledColours;
    };
    // The button starts at 3, so the clicks give 2, 1 and 0. The fourth click finds nothing left:
    // the count stays at 0 instead of going negative, and the disabled colours remain.
    const Case cases[] = {{2, false}, {1, false}, {0, true}, {0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uses);
        Click(button);
        EXPECT_EQ(button.Uses, c.uses);
        EXPECT_EQ(button.Text->GetText(), std::to_string(c.uses));
        EXPECT_EQ(button.UIGradient->m_color1, c.disabledColours ? button.DisabledColor1 : enabled);
    }
    EXPECT_EQ(button.UIGradient->m_color2, button.DisabledColor2);
    EXPECT_TRUE(button.UIGradient->Enabled());
}

TEST_F(UsePowerupUITest, BoostedInvulnerabilityHasOneMoreUseAndShowsItsBoost) {
    UserData().Invulnerability_Equipped = true;
    UserData().Invulnerability_Boosted = true;
    UI::UsePowerupUI& button = MakeButton("Invulnerability");
    world.Step(kFrame);
    EXPECT_EQ(button.Uses, 4);
    EXPECT_EQ(button.Text->GetText(), "4");
    EXPECT_TRUE(button.BoostedParticleSystem->ActiveSelf());
}

TEST_F(UsePowerupUITest, ButtonOfAPowerupNotEquippedRemovesItself) {
    // A handle is kept instead of the reference because the button goes away during the step; the
    // handle then tests false, where a reference would dangle.
    engine::Handle<UI::UsePowerupUI> button = &MakeButton("DoubleDamage");
    EXPECT_TRUE(button->GetGameObject().IsPendingDestroy());
    world.Step(kFrame);
    EXPECT_FALSE(button);
}

TEST_F(UsePowerupUITest, GrenadeDisplayStaysOnlyWhenGrenadesAreUnlockedAndEquipped) {
    struct Case {
        const char* name;
        bool unlocked;
        bool equipped;
        bool shown;
    };
    const Case cases[] = {{"both", true, true, true},
                          {"unlocked only", true, false, false},
                          {"equipped only", false, true, false},
                          {"neither", false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserData().Unlocked_Grenade = c.unlocked;
        UserData().Grenade_Equipped = c.equipped;
        // Each case needs a fresh disabler with the flags already set: the decision is made on
        // activation, and ActiveSelf is read without a frame in between.
        auto& disabler = Prepare<UI::GrenadeUIDisabler>("Grenades");
        disabler.GetGameObject().SetActive(true);
        EXPECT_EQ(disabler.GetGameObject().ActiveSelf(), c.shown);
    }
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
