// The player's health, death, extra life and experience.
#include "player/Player.h"

#include <gtest/gtest.h>

#include "FakeHud.h"
#include "core/Settings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/TextMesh3D.h"
#include "player/PlayerAction.h"
#include "player/PlayerControllerMovement.h"
#include "player/SimpleThirdPersonMove.h"
#include "tests/weapons/ArsenalFixture.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

// Sets the player's health to chosen values, applies damage, healing or an extra life, and checks
// what follows. Two subscriptions record the low-health and death events, FakeHud records the
// display refreshes, and the label shows the resulting text. One player serves all cases of a
// test, so the loops clear the records or compare with a value taken before the call.
class PlayerTest : public ArsenalFixture {
protected:
    void SetUp() override {
        ArsenalFixture::SetUp();
        player = &MakePlayer("me");
        engine::GameObject& root = player->GetGameObject();
        hud = &root.AddComponent<FakeHud>();
        player->HUD = hud;
        health = player->Health.Get();
        label = &root.AddComponent<engine::TextMesh3D>();
        health->Text = label;
        // True is recorded when health drops to the threshold or below it, false when healing
        // lifts it above.
        health->OnLowHealth.Subscribe([this](bool dropped) { lowHealth.push_back(dropped); });
        player->OnDie.Subscribe([this](const std::string& id) { deaths.push_back(id); });
        StepFrames(1);
    }

    // Writes the fields directly instead of going through TakeDamage or AddHealth, so a case
    // starts from exact numbers. It does not touch IsDead: a player who died has to be revived
    // with GrantLife.
    void SetHealth(int current, int threshold) {
        health->MaxHealth = 100;
        health->CurrentHealth = current;
        health->LowHealthThreshold = threshold;
    }

    Player* player = nullptr;
    PlayerHealth* health = nullptr;
    FakeHud* hud = nullptr;
    engine::TextMesh3D* label = nullptr;
    std::vector<bool> lowHealth;
    std::vector<std::string> deaths;
};

TEST_F(PlayerTest, DamageCutsToTheHealthLeftAndRaisesLowHealthAtTheThreshold) {
    struct Case {
        const char* name;
        int current, threshold, damage, expected;
        std::vector<bool> events;
        int taken;
    };
    // Low health is raised when the health was at or above the threshold before the hit and is at
    // or below it after. Going from 30 to 25 with a threshold of 30 therefore raises it, while 20
    // to 15 does not. Damage taken counts the health really lost, so a hit of 30 on 20 health adds
    // 20.
    const Case cases[] = {
        {"more damage than health", 20, 10, 30, 0, {true}, 20},
        {"reaching the threshold counts", 50, 30, 20, 30, {true}, 20},
        {"again from the threshold", 30, 30, 5, 25, {true}, 5},
        {"above the threshold", 80, 30, 20, 60, {}, 20},
        {"already below", 20, 30, 5, 15, {}, 5},
        {"negative damage counts as none", 50, 30, -5, 50, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetHealth(c.current, c.threshold);
        lowHealth.clear();
        // RoundStats adds up over the cases, so the damage of one case is read as a difference.
        const int before = player->RoundStats.DamageTaken;
        health->TakeDamage(c.damage);
        EXPECT_EQ(health->CurrentHealth, c.expected);
        EXPECT_EQ(lowHealth, c.events);
        EXPECT_EQ(player->RoundStats.DamageTaken - before, c.taken);
        EXPECT_EQ(label->Text, std::to_string(c.expected) + " / 100");
        EXPECT_EQ(hud->healthUpdates.back(), true);
        // The first case kills the player, and the cases after it need a living one.
        if (player->IsDead)
            player->GrantLife();
    }
}

TEST_F(PlayerTest, HealingCrossesTheThresholdOnlyStrictlyAndStopsAtMax) {
    struct Case {
        int current, heal, expected;
        std::vector<bool> events;
    };
    // Landing on the threshold of 30 raises nothing, and 31 does. Health stops at 100, so 90 + 25
    // gives 100, and 90 was already above the threshold, so no event follows.
    const Case cases[] = {{25, 5, 30, {}}, {25, 6, 31, {false}}, {90, 25, 100, {}}, {29, 71, 100, {false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " + " << c.heal);
        SetHealth(c.current, 30);
        lowHealth.clear();
        health->AddHealth(c.heal);
        EXPECT_EQ(health->CurrentHealth, c.expected);
        EXPECT_EQ(lowHealth, c.events);
        EXPECT_EQ(hud->healthUpdates.back(), false);
    }
}

TEST_F(PlayerTest, InvulnerableOrDeadPlayersTakeNothingAndRefreshNothing) {
    struct Case {
        const char* name;
        int current;
        bool invulnerable;
    };
    for (const Case& c : {Case{"invulnerable", 50, true}, Case{"at 0 health", 0, false}}) {
        SCOPED_TRACE(c.name);
        SetHealth(c.current, 30);
        if (c.invulnerable)
            player->PowerupManager->PickupInvulnerability(10, MakeEffect());
        // Earlier refreshes stay in the list, so an ignored hit is recognised by an unchanged
        // size.
        const std::size_t refreshes = hud->healthUpdates.size();
        health->TakeDamage(40);
        EXPECT_EQ(health->CurrentHealth, c.current);
        EXPECT_EQ(player->RoundStats.DamageTaken, 0);
        EXPECT_EQ(hud->healthUpdates.size(), refreshes);
        EXPECT_TRUE(deaths.empty());
    }
}

TEST_F(PlayerTest, DeathHappensOnceAndSwitchesTheDisplayAndInputsOff) {
    SetHealth(20, 10);
    health->TakeDamage(30);
    // The second hit finds the health at 0 and must not report another death or raise the death
    // count.
    health->TakeDamage(30);
    EXPECT_EQ(deaths, std::vector<std::string>{"me"});
    EXPECT_TRUE(player->IsDead);
    EXPECT_EQ(player->RoundStats.Deaths, 1);
    EXPECT_FALSE(hud->Enabled());
    EXPECT_FALSE(player->PowerupManager->Enabled());
    EXPECT_EQ(label->Text, "0 / 100") << "the display refreshes after the death";
}

TEST_F(PlayerTest, ExtraLifeRestoresFullHealthAndRefreshesAsDamage) {
    struct Case {
        int threshold;
        std::vector<bool> events;
    };
    // GrantLife refreshes as damage does, so the threshold is checked on the way. A full 100 with
    // a threshold of 100 sits on the threshold and raises low health; with 30 it is well above and
    // nothing is raised.
    for (const Case& c : {Case{30, {}}, Case{100, {true}}}) {
        SCOPED_TRACE(c.threshold);
        SetHealth(10, c.threshold);
        health->TakeDamage(10);
        // Drops what the fatal hit recorded, leaving the events of GrantLife alone to be checked.
        lowHealth.clear();
        hud->healthUpdates.clear();
        player->GrantLife();
        EXPECT_EQ(health->CurrentHealth, 100);
        EXPECT_FALSE(player->IsDead);
        EXPECT_EQ(hud->healthUpdates, std::vector<bool>{true});
        EXPECT_EQ(lowHealth, c.events);
        EXPECT_TRUE(player->PowerupManager->Enabled());
    }
}

TEST_F(PlayerTest, DoubleExperienceDoublesKills) {
    player->AddExperience(7);
    EXPECT_EQ(player->RoundStats.Experience, 7);
    player->PowerupManager->PickupDoubleEXP(10, MakeEffect());
    player->AddExperience(7);
    // The first 7 counted once and the second 7 twice: 7 + 14 = 21.
    EXPECT_EQ(player->RoundStats.Experience, 21);
}

TEST_F(PlayerTest, HealthBarShrinksTowardItsLeftEnd) {
    engine::GameObject& barObject = world.CreateGameObject("Bar", &player->GetTransform());
    auto& bar = barObject.AddComponent<engine::SpriteRenderer>();
    bar.Size = {3, 0.4f};
    health->HealthBar = &bar;
    SetHealth(100, 30);
    health->TakeDamage(25);
    // Three quarters of the health leaves three quarters of the width: 3 * 0.75 = 2.25. The bar
    // has lost 0.75, and moving it left by half of that, 0.375, keeps its left end in place.
    EXPECT_FLOAT_EQ(bar.Size.x, 2.25f);
    EXPECT_FLOAT_EQ(bar.Size.y, 0.4f);
    EXPECT_FLOAT_EQ(barObject.GetTransform().LocalPosition().x, -0.375f);
}

TEST_F(PlayerTest, StartReadsTheNameAndIdFromThePreferences) {
    EXPECT_EQ(player->Id, "me");
    EXPECT_EQ(player->EquippedGun, "Glock");
    // The key is the name of the equipped gun followed by "Experience".
    EXPECT_EQ(player->GunExperienceKey, "GlockExperience");
}

// Uses the plain fixture, because each case builds and destroys its own player with its own set of
// input components.
class PlayerInputsTest : public ArsenalFixture {};

TEST_F(PlayerInputsTest, ExtraLifeSwitchesOnExactlyTheSchemesThatWereOn) {
    struct Case {
        const char* name;
        bool controller;
        bool keyboardAfter, controllerAfter;
    };
    const Case cases[] = {{"controller setting on", true, false, true},
                          {"keyboard and mouse", false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game().IsDesktop = true;
        Utility::Settings::Instance().IsControllerEnabled = c.controller;
        input->SetMousePresent(true);
        StepFrames(1);
        Player& player = MakePlayer();
        engine::GameObject& root = player.GetGameObject();
        // Inactive until the schemes and the action are assigned, so that they wake with the
        // player fully wired.
        root.SetActive(false);
        auto& keyboard = root.AddComponent<ThirdPersonControllers::SimpleThirdPersonMove>();
        auto& pad = root.AddComponent<PlayerControllerMovement>();
        auto& action = root.AddComponent<PlayerAction>();
        player.Movement = &keyboard;
        player.ControllerMovement = &pad;
        player.Action = &action;
        root.SetActive(true);
        action.SetEnabled(true);  // no gun template in this test: the action switched itself off
        // Sets the state before death explicitly. Death switches the inputs off, and the extra
        // life must bring back the scheme that was on without waking the other one.
        keyboard.SetEnabled(!c.controller);
        pad.SetEnabled(c.controller);
        player.Health->CurrentHealth = 5;
        player.Health->TakeDamage(5);
        EXPECT_FALSE(keyboard.Enabled());
        player.GrantLife();
        EXPECT_EQ(keyboard.Enabled(), c.keyboardAfter);
        EXPECT_EQ(pad.Enabled(), c.controllerAfter);
        EXPECT_TRUE(action.Enabled());
        world.Destroy(root);
        // Lets the destruction take effect before the next case makes another player.
        StepFrames(1);
    }
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
