/*
 * Checks the damage figure computed for a gun and the fill of the five stat bars derived from its
 * configuration. A test prepares a gun, publishes it and calls Show, which hands the gun's name to
 * Setup and then lets time pass before the fills are read. Publishing has to come first, because
 * Setup finds the gun by name on the holder. The same bars serve every Show within a test, so a
 * fill carries over until the next Setup changes it.
 */
#include <gtest/gtest.h>

#include "menus/GunStatsProgressBars.h"
#include "tests/menus/CustomizationFixture.h"
#include "weapons/NumericModifierScriptableObject.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using Dunmarch::UI::SimpleProgressBar;
using Guns::GunScriptableObject;
using Guns::UI::GunStatsProgressBars;

TEST(GunStatsDamageTest, CountsEveryBulletAndBurning) {
    struct Case {
        const char* name;
        bool variable;
        int bullets, damage, floor, ceiling;
        bool burn;
        int expected;
    };
    // In variable mode the average is truncated per bullet: (5 + 8) / 2 gives 6, and 8 bullets
    // make 48, where halving the total of 104 would give 52. Damage is ignored there, as floor and
    // ceiling are in fixed mode. Burning adds a flat 18 whatever the bullet count, so the last
    // case is 2 * 5 + 18 = 28.
    const Case cases[] = {
        {"variable damage halves floor plus ceiling, truncating", true, 8, 13, 5, 8, false, 48},
        {"fixed damage per bullet", false, 3, 10, 5, 8, false, 30},
        {"burning adds its damage per second", false, 1, 13, 3, 6, true, 13 + 6 * 3},
        {"burning joins variable damage too", true, 2, 13, 4, 7, true, 2 * 5 + 6 * 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GunScriptableObject gun;
        gun.UseVariableDamage = c.variable;
        gun.NumberOfBullets = c.bullets;
        gun.Damage = c.damage;
        gun.DamageFloor = c.floor;
        gun.DamageCeiling = c.ceiling;
        gun.BurnEnemies = c.burn;
        EXPECT_EQ(GunStatsProgressBars::GetDamage(gun), c.expected);
    }
}

class GunStatsProgressBarsTest : public CustomizationFixture {
protected:
    void SetUp() override {
        CustomizationFixture::SetUp();
        engine::GameObject& object = Make("Stats");
        bars = &object.AddComponent<GunStatsProgressBars>();
        // Pointers to the bar fields let one loop build and assign all five bars under the same
        // parent.
        for (auto* field : {&bars->DamageProgressBar, &bars->RangeProgressBar, &bars->AccuracyProgressBar,
                            &bars->RPMProgressBar, &bars->FalloffProgressBar}) {
            engine::GameObject& barObject = Make("Bar", {0, 0}, {100, 10}, &object);
            auto& image = barObject.AddComponent<engine::Image>();
            image.SetFillAmount(0);
            auto& bar = barObject.AddComponent<SimpleProgressBar>();
            bar.ProgressBarImage = image;
            *field = bar;
        }
    }
    // Shows the gun and lets the bars finish their animation.
    void Show(const Gun& gun, bool applyModifiers = false) {
        bars->GunHolder = *holder;
        bars->Setup(gun->Name, applyModifiers);
        // The bars move gradually, so a fill read straight after Setup would be a value from the
        // middle of the animation.
        RunFor(1);
    }
    static float Fill(const GunStatsProgressBars::Bar& bar) { return bar->Fill(); }

    GunStatsProgressBars* bars = nullptr;
};

TEST_F(GunStatsProgressBarsTest, ScalesEachStatAgainstItsMaximum) {
    struct Case {
        const char* name;
        // A plain function pointer accepts the lambdas below because they capture nothing; a
        // capturing one would not compile here.
        void (*prepare)(GunScriptableObject&);
        // A pointer to member lets a case name the bar it checks before the fixture's bars are
        // reached through it.
        GunStatsProgressBars::Bar GunStatsProgressBars::*bar;
        float expected;
    };
    // FireRate is the time between shots: 0.1 s means 10 shots per second, a quarter of the 40
    // that fill the bar. Accuracy falls as spread grows, 1 - 0.1 / 0.4 = 0.75. Offsets of 0.3 on
    // two axes exceed 0.4 both as a sum and as a length of about 0.42, and the accuracy bar enters
    // that case at 0.75, so it has to come down to 0.
    const Case cases[] = {
        {"variable damage 48 of 150",
         [](GunScriptableObject& g) {
             g.UseVariableDamage = true;
             g.NumberOfBullets = 8;
             g.DamageFloor = 5;
             g.DamageCeiling = 8;
         },
         &GunStatsProgressBars::DamageProgressBar, 0.32f},
        {"damage above 150 fills the bar", [](GunScriptableObject& g) { g.Damage = 200; },
         &GunStatsProgressBars::DamageProgressBar, 1.0f},
        {"half of the 5 s lifetime", [](GunScriptableObject& g) { g.AutoDestroyTime = 2.5f; },
         &GunStatsProgressBars::RangeProgressBar, 0.5f},
        {"a lifetime above 5 s fills the range bar", [](GunScriptableObject& g) { g.AutoDestroyTime = 7; },
         &GunStatsProgressBars::RangeProgressBar, 1.0f},
        {"ten shots per second are a quarter", [](GunScriptableObject& g) { g.FireRate = 0.1f; },
         &GunStatsProgressBars::RPMProgressBar, 0.25f},
        {"spread 0.1 costs a quarter of accuracy",
         [](GunScriptableObject& g) {
             g.ForwardOffsets = {0.1f, 0, 0};
         },
         &GunStatsProgressBars::AccuracyProgressBar, 0.75f},
        {"spread beyond 0.4 empties the accuracy bar",
         [](GunScriptableObject& g) {
             g.ForwardOffsets = {0.3f, 0.3f, 0};
         },
         &GunStatsProgressBars::AccuracyProgressBar, 0.0f},
        {"full damage for a quarter second", [](GunScriptableObject& g) { g.MaxDamageTime = 0.25f; },
         &GunStatsProgressBars::FalloffProgressBar, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A separate name per case keeps the lookup by name from finding a gun that an earlier
        // case prepared.
        Gun gun = MakeGun(std::string("Gun ") + c.name);
        c.prepare(*gun);
        Publish({gun});
        Show(gun);
        EXPECT_NEAR(Fill(bars->*c.bar), c.expected, 1e-4f);
    }
}

TEST_F(GunStatsProgressBarsTest, AppliesTheEquippedOptionOnlyWhenAsked) {
    Gun gun = MakeGun("Glock");
    AddSlot(gun, Model::Guns::SlotType::AmmoType, {{"Standard"}, {"Hollow Point", 0, true}});
    auto modifier = std::make_shared<Guns::Modifiers::NumericModifierScriptableObject>();
    modifier->Attribute = "Damage";
    modifier->Offset = 17;
    modifier->RoundToInt = true;
    // The modifier hangs on the second option, Hollow Point, so the damage of 13 becomes 13 + 17 =
    // 30 when modifiers are applied.
    gun->CustomizationOptions[0].Options[1]->Modifiers.push_back(modifier);
    Publish({gun});

    Show(gun, false);
    EXPECT_NEAR(Fill(bars->DamageProgressBar), 13.0f / 150, 1e-4f);
    Show(gun, true);
    EXPECT_NEAR(Fill(bars->DamageProgressBar), 30.0f / 150, 1e-4f);
    // Modifiers must work on something other than the published gun. Written back into it, the 17
    // would be added again at the next showing, giving 47.
    EXPECT_EQ(gun->Damage, 13) << "the shared configuration stays as it is";
}

TEST_F(GunStatsProgressBarsTest, AGunMissingFromTheHolderLeavesTheBars) {
    Gun gun = MakeGun("Glock");
    gun->Damage = 75;
    Publish({gun});
    Show(gun);
    bars->Setup("Raygun", true);
    // Time passes here so that a bar wrongly set in motion would have left 75 / 150 = 0.5 before
    // the check.
    RunFor(1);
    EXPECT_NEAR(Fill(bars->DamageProgressBar), 0.5f, 1e-4f);
    EXPECT_TRUE(Logged("Cannot show the stats of Raygun: it is not on the gun holder."));
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
