/*
 * Checks how gun modifiers change a GunScriptableObject through a field named by a string. Four of
 * the tests build a gun with default values, call Apply on a modifier and then look at the fields
 * and, in two of them, at the captured log. The last test goes the other way and reads modifiers
 * from JSON into a customization option. The expected numbers rest on the gun's defaults, such as
 * Damage 13, DamageFloor 3 and FireRate 1, so changing a default breaks them.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "weapons/EnableFeatureModifierScriptableObject.h"
#include "weapons/GunScriptableObject.h"
#include "weapons/NumericModifierScriptableObject.h"
#include "weapons/Vector3ModifierScriptableObject.h"

namespace {

using namespace QuarnSoftware::Dunmarch::Guns;
using namespace QuarnSoftware::Dunmarch::Guns::Modifiers;

// The conditional picks the field to assign, so value lands in Offset for STATIC and in Multiplier
// otherwise, and the other field keeps its default. The fixed ObjectName matters because the
// missing-field error quotes it.
NumericModifierScriptableObject Numeric(const char* attribute, ModificationType type, float value,
                                        bool round) {
    NumericModifierScriptableObject modifier;
    modifier.ObjectName = "Test Modifier";
    modifier.Attribute = attribute;
    modifier.Type = type;
    (type == ModificationType::STATIC ? modifier.Offset : modifier.Multiplier) = value;
    modifier.RoundToInt = round;
    return modifier;
}

// An int field changes only when round is set, and the result is rounded up, not to the nearest:
// 13 * 1.1 = 14.3 gives 15, and 3 - 0.5 = 2.5 gives 3. A float field ignores rounding when
// multiplied, so 0.55 stays 0.55, but a rounded STATIC step leaves it as it was.
TEST(GunModifierTest, NumericModifiersAddMultiplyAndRoundUpAtTheirOwnStep) {
    struct Case {
        const char* attribute;
        ModificationType type;
        float value;
        bool round;
        int damage;      // expected Damage (base 13)
        int floor;       // expected DamageFloor (base 3)
        float fireRate;  // expected FireRate (base 1)
    };
    const auto S = ModificationType::STATIC;
    const auto M = ModificationType::MULTIPLIER;
    const Case cases[] = {
        {"Damage", S, 2.5f, true, 16, 3, 1.0f},    {"DamageFloor", S, -0.5f, true, 13, 3, 1.0f},
        {"Damage", S, 2.0f, false, 13, 3, 1.0f},   {"Damage", M, 1.1f, true, 15, 3, 1.0f},
        {"Damage", M, 2.0f, false, 13, 3, 1.0f},   {"FireRate", M, 0.55f, true, 13, 3, 0.55f},
        {"FireRate", M, 0.5f, false, 13, 3, 0.5f}, {"FireRate", S, -0.25f, false, 13, 3, 0.75f},
        {"FireRate", S, 0.5f, true, 13, 3, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.attribute << " " << c.value << " round " << c.round);
        // A new gun for each case keeps the steps from adding up.
        GunScriptableObject gun;
        Numeric(c.attribute, c.type, c.value, c.round).Apply(gun);
        EXPECT_EQ(gun.Damage, c.damage);
        EXPECT_EQ(gun.DamageFloor, c.floor);
        EXPECT_FLOAT_EQ(gun.FireRate, c.fireRate);
    }
}

// A missing field is an error only for an unrounded STATIC step; the rounded MULTIPLIER step on
// the same name stays silent. The message spellings are compared as they stand, so the texts here
// and in the modifier must change together.
TEST(GunModifierTest, UnfittingTypesAndMissingFieldsLogOnlyWhereTheyShould) {
    struct Case {
        const char* attribute;
        ModificationType type;
        bool round;
        // Ignored in the rows whose text is nullptr, because those expect an empty log.
        engine::LogLevel level;
        const char* text;  // nullptr: nothing logged
    };
    const auto S = ModificationType::STATIC;
    const auto M = ModificationType::MULTIPLIER;
    const Case cases[] = {
        {"Damge", S, false, engine::LogLevel::Error,
         "\"Damge\" is not present on Gun! The modifier \"Test Modifier\" will not be applied!"},
        {"Damge", M, true, engine::LogLevel::Error, nullptr},
        {"FireRate", S, true, engine::LogLevel::Info,
         "No appropraite type found for attribute FireRate on GunScriptableObject"},
        {"UseBurstFire", M, true, engine::LogLevel::Info,
         "No appropraite type found for attribute UseBurstFire on GunScriptableObject"},
        {"UseBurstFire", M, false, engine::LogLevel::Info, nullptr},
        {"Name", S, false, engine::LogLevel::Info, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attribute);
        // Created inside the loop so that the count of one covers this case alone.
        engine::LogCapture log;
        GunScriptableObject gun, untouched;
        Numeric(c.attribute, c.type, 3.0f, c.round).Apply(gun);
        // None of these steps may touch the gun, whether or not something was logged.
        EXPECT_TRUE(gun.Equals(untouched));
        if (c.text) {
            EXPECT_EQ(log.Count(c.level, c.text), 1u);
        } else {
            EXPECT_TRUE(log.Entries().empty());
        }
    }
}

// Multiplying works per component: (0.2, 0.4, 0.6) by (0.5, 0.5, 1) gives (0.1, 0.2, 0.6). Halving
// a float is exact, so plain equality is enough here.
TEST(GunModifierTest, VectorModifiersWorkComponentByComponentOnVectorsOnly) {
    engine::LogCapture log;
    GunScriptableObject gun;
    gun.ForwardOffsets = glm::vec3(0.2f, 0.4f, 0.6f);
    Vector3ModifierScriptableObject halve;
    halve.Attribute = "ForwardOffsets";
    halve.Type = ModificationType::MULTIPLIER;
    halve.Multiplier = glm::vec3(0.5f, 0.5f, 1.0f);
    halve.Apply(gun);
    EXPECT_EQ(gun.ForwardOffsets, glm::vec3(0.1f, 0.2f, 0.6f));
    // Type is not set, so this relies on STATIC being the default: scale (1, 1, 1) plus the offset
    // gives (2, 1, 0.5).
    Vector3ModifierScriptableObject grow;
    grow.Attribute = "BulletScale";
    grow.Offset = glm::vec3(1.0f, 0.0f, -0.5f);
    grow.Apply(gun);
    EXPECT_EQ(gun.BulletScale, glm::vec3(2.0f, 1.0f, 0.5f));
    // An int field and a missing one are both skipped without a log entry, unlike the numeric
    // modifier, which reports a missing name for an unrounded STATIC step.
    grow.Attribute = "Damage";
    grow.Apply(gun);
    grow.Attribute = "Nothing";
    grow.Apply(gun);
    EXPECT_EQ(gun.Damage, 13);
    EXPECT_TRUE(log.Entries().empty());
}

TEST(GunModifierTest, FeatureModifierSetsBoolFieldsOnly) {
    GunScriptableObject gun;
    // Enable is not set before the first Apply, so this also pins its default to true.
    EnableFeatureModifierScriptableObject feature;
    feature.Attribute = "UseSplinterShot";
    feature.Apply(gun);
    EXPECT_TRUE(gun.UseSplinterShot);
    feature.Attribute = "AutoUnlock";
    feature.Enable = false;
    feature.Apply(gun);
    EXPECT_FALSE(gun.AutoUnlock);
    feature.Attribute = "Damage";
    feature.Apply(gun);
    EXPECT_EQ(gun.Damage, 13);
}

// The "type" key chooses the concrete class, while the capitalised "Type" is the numeric
// modifier's own field.
TEST(GunModifierTest, ModifiersReadFromDataByTheirKind) {
    auto option = std::make_shared<QuarnSoftware::Dunmarch::Model::Guns::GunCustomizationOption>();
    engine::LogCapture log;
    engine::ReadContext context("option");
    const nlohmann::json data = {
        {"Name", "Lead Rounds"},
        {"Modifiers",
         {{{"type", "NumericModifierScriptableObject"},
           {"name", "Lead"},
           {"Attribute", "Damage"},
           {"Type", "STATIC"},
           {"Offset", 3},
           {"RoundToInt", true}},
          {{"type", "EnableFeatureModifierScriptableObject"}, {"Attribute", "SlowAmmo"}},
          nullptr}}};
    ASSERT_TRUE(option->StaticType().Read(option.get(), data, context));
    // The null entry is kept as an empty pointer in its place, so positions in the list match the
    // data and code that walks Modifiers has to expect null.
    ASSERT_EQ(option->Modifiers.size(), 3u);
    EXPECT_NE(dynamic_cast<NumericModifierScriptableObject*>(option->Modifiers[0].get()), nullptr);
    EXPECT_EQ(option->Modifiers[0]->ObjectName, "Lead");
    EXPECT_EQ(option->Modifiers[2], nullptr);
    // One context takes both failed reads, so the two errors add up: one for an unknown class and
    // one for an unknown Type value.
    engine::ReadContext bad("option");
    const nlohmann::json unknownKind = {{"Modifiers", {{{"type", "Teleport"}}}}};
    const nlohmann::json unknownType = {
        {"Modifiers", {{{"type", "NumericModifierScriptableObject"}, {"Type", "SOMETIMES"}}}}};
    EXPECT_FALSE(option->StaticType().Read(option.get(), unknownKind, bad));
    EXPECT_FALSE(option->StaticType().Read(option.get(), unknownType, bad));
    EXPECT_EQ(bad.Errors().size(), 2u);
}

}  // namespace
