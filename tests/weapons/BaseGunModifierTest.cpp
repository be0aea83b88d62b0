/*
 * Applies gun modifiers to freshly made guns and checks the fields they change, including how
 * fractions and negative results end up. A second test covers bullet type modifiers whose value
 * does not fit their type: the constructor logs a warning, and the type decides what Apply writes.
 * Nothing here needs a world or a game state, because a modifier works directly on the gun it is
 * given.
 */
#include "weapons/BaseGunModifier.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/base/Log.h"
#include "weapons/FeatureGunModifiers.h"
#include "weapons/GunScriptableObject.h"

namespace {

using namespace QuarnSoftware::Dunmarch::Guns;
using Mode = AbstractGunModifier::ModificationType;

TEST(BaseGunModifierTest, EachModifierChangesItsStat) {
    // A table row holds a label for failure messages, the modifier, and a check that is run on the
    // gun afterwards.
    struct Case {
        const char* name;
        std::shared_ptr<BaseGunModifier> modifier;
        std::function<bool(const GunScriptableObject&)> holds;
    };
    // Rounding differs between stats. Damage starts at 13, and 13 + 0.5 = 13.5 is stored as 14,
    // while bullet counts are cut: 6.9 gives 6, and 2.5 times one bullet gives 2. For bullet types
    // the literal picks the constructor: an int such as 3 is a number of targets to pierce, while
    // floats such as 2.0f and 4.0f are explosion values.
    const Case cases[] = {
        {"speed+", std::make_shared<BulletSpeedGunModifier>(Mode::STATIC, 5.0f),
         [](const auto& g) { return g.BulletSpeed == 40.0f; }},
        {"burn*", std::make_shared<BurnDamageGunModifier>(Mode::MULTIPLIER, 1.1f),
         [](const auto& g) { return g.BurnDamagePerTick == 7; }},
        {"damage+", std::make_shared<DamageGunModifier>(Mode::STATIC, 0.5f),
         [](const auto& g) { return g.Damage == 14 && g.DamageFloor == 4 && g.DamageCeiling == 7; }},
        {"explode-", std::make_shared<MinTimeToExplodeGunModifier>(Mode::STATIC, 0.05f),
         [](const auto& g) { return std::abs(g.MinTimeAliveToExplode - 0.05f) < 1e-6f; }},
        {"bullets=", std::make_shared<NumberOfBulletsGunMultiplier>(Mode::STATIC, 6.9f),
         [](const auto& g) { return g.NumberOfBullets == 6; }},
        {"bullets*", std::make_shared<NumberOfBulletsGunMultiplier>(Mode::MULTIPLIER, 2.5f),
         [](const auto& g) { return g.NumberOfBullets == 2; }},
        {"spread-", std::make_shared<SpreadReductionGunModifier>(Mode::STATIC, 0.15f),
         [](const auto& g) {
             // The reduction stops at zero on each axis: x goes from 0.2 to 0.05, while y would go
             // from 0.1 to -0.05 and is held at 0.
             return std::abs(g.ForwardOffsets.x - 0.05f) < 1e-6f && g.ForwardOffsets.y == 0.0f;
         }},
        {"pierce", std::make_shared<BulletTypeGunModifier>(BulletTypeGunModifier::BulletType::PIERCING, 3),
         [](const auto& g) { return g.TargetsToPierce == 3 && !g.ExplodeBulletsOnContact; }},
        {"explosive",
         std::make_shared<BulletTypeGunModifier>(BulletTypeGunModifier::BulletType::EXPLOSIVE, 2.0f, 4.0f),
         [](const auto& g) { return g.ExplodeBulletsOnContact && g.ExplosionRadius == 4.0f; }},
        {"falloff",
         std::make_shared<DamageFalloffGunModifier>(
             QuarnSoftware::Dunmarch::Guns::Modifiers::ModificationType::MULTIPLIER, 2.0f, 3.0f),
         [](const auto& g) { return g.MaxDamageTime == 2.0f && g.AutoDestroyTime == 3.0f; }},
        {"splinter", std::make_shared<EnableSplinterShotGunModifier>(5),
         [](const auto& g) { return g.UseSplinterShot && g.SplinterTargets == 5; }},
        {"variable", std::make_shared<UseVariableDamageGunModifier>(true, 2, 9),
         [](const auto& g) { return g.UseVariableDamage && g.DamageFloor == 2 && g.DamageCeiling == 9; }},
        {"nothing", std::make_shared<DoNothingGunModifier>(),
         [](const auto& g) { return g.Damage == 13 && g.ForwardOffsets == glm::vec3(0.2f, 0.1f, 0.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new gun for every row keeps the changes of one modifier out of the next check.
        GunScriptableObject gun;
        // Sets known, unequal offsets, so the spread row can show both a plain subtraction and the
        // stop at zero, and the do-nothing row can show that they stay as they are.
        gun.ForwardOffsets = glm::vec3(0.2f, 0.1f, 0.0f);
        c.modifier->Apply(gun);
        EXPECT_TRUE(c.holds(gun));
    }
}

TEST(BaseGunModifierTest, BulletTypeWarnsAboutValuesItsTypeIgnores) {
    // The capture has to exist before the modifiers do, because the warnings come from their
    // constructors and not from Apply.
    engine::LogCapture log;
    BulletTypeGunModifier pierce(BulletTypeGunModifier::BulletType::STANDARD, 4);
    // The float literal selects the explosive constructor although the type says piercing, which
    // is the mismatch that the second warning reports.
    BulletTypeGunModifier explode(BulletTypeGunModifier::BulletType::PIERCING, 2.5f);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning,
                     "Constructed BulletTypeGunModifier to pierce 4 targets but did not set BulletType to "
                     "PIERCING. BulletType take presedence."));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning,
                     "Constructed BulletTypeGunModifier to multiply explosive damage by 2.5, but did not set "
                     "BulletType to EXPLOSIVE. BulletType take presedence."));
    GunScriptableObject gun;
    // Starting from 9 tells the outcomes apart: a standard bullet writes 0, so neither the old 9
    // nor the ignored 4 remains.
    gun.TargetsToPierce = 9;
    pierce.Apply(gun);
    EXPECT_EQ(gun.TargetsToPierce, 0);
}

}  // namespace
