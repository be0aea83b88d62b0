/*
 * Checks how CreateInstanceFromBase turns a shared gun configuration into a copy, and how a
 * configuration survives a trip through JSON. The fixture builds one base gun with two slots and a
 * skin, and the tests change parts of it before copying. With the second argument true, the copy
 * takes the equipped option of the slots in list order and then the skin chosen in the user data.
 * Options stay shared between base and copy, while plain values such as Damage are separate.
 */
#include "weapons/GunScriptableObject.h"

#include <gtest/gtest.h>

#include "tests/core/GameStateFixture.h"

#include "core/GlobalGameVariables.h"
#include "engine/base/Log.h"
#include "weapons/NumericModifierScriptableObject.h"

namespace {

using namespace QuarnSoftware::Dunmarch;
using Guns::GunScriptableObject;
using Guns::Modifiers::ModificationType;
using Guns::Modifiers::NumericModifierScriptableObject;
using Model::Guns::GunCustomizationOption;

// RoundToInt is set because Damage is an int, and a numeric modifier without it leaves int fields
// unchanged.
std::shared_ptr<NumericModifierScriptableObject> Damage(ModificationType type, float value) {
    auto modifier = std::make_shared<NumericModifierScriptableObject>();
    modifier->Attribute = "Damage";
    modifier->Type = type;
    (type == ModificationType::STATIC ? modifier->Offset : modifier->Multiplier) = value;
    modifier->RoundToInt = true;
    return modifier;
}

// A null modifier is not dropped: the option then holds one empty entry, which the round-trip test
// counts.
std::shared_ptr<GunCustomizationOption> Option(const char* name, GunCustomizationOption::ModifierPtr modifier,
                                               bool equipped) {
    return std::make_shared<GunCustomizationOption>(name, "", std::move(modifier), equipped);
}

// The game state reads preferences, so each test gets a fresh store (see GameStateFixture).
class GunScriptableObjectTest : public Testing::GameStateFixture {
protected:
    // The base class must set up first, since it provides the fresh store and the log that the
    // tests use. The slots are rebuilt for each test, so a test may change them freely.
    void SetUp() override {
        GameStateFixture::SetUp();
        // The tests choose this gun's skin through UserData.Glock_Skin, which goes with this name.
        base.Name = "Glock";
        base.UnlockLevel = 13;
        base.AutoUnlock = false;
        Guns::SlotModifierMap accuracy, ammo;
        accuracy.Slot = Model::Guns::SlotType::Accuracy;
        // Two options are equipped on purpose, so that a copy which applied both would show a
        // different Damage.
        accuracy.Options = {Option("Standard", nullptr, false),
                            Option("Plus Two", Damage(ModificationType::STATIC, 2), true),
                            Option("Plus Ten", Damage(ModificationType::STATIC, 10), true)};
        ammo.Slot = Model::Guns::SlotType::AmmoType;
        ammo.Options = {Option("Double", Damage(ModificationType::MULTIPLIER, 2), true)};
        // The order counts. Accuracy first gives (13 + 2) * 2 = 30, while ammo first would give 13
        // * 2 + 2 = 28.
        base.CustomizationOptions = {accuracy, ammo};
        base.SkinConfig = std::make_shared<Guns::SkinConfigScriptableObject>();
        Guns::SkinConfigScriptableObject::SkinConfig golden;
        golden.SkinName = "Golden";
        // Half a point makes the order and the rounding visible: applied last, 30.5 becomes 31,
        // but applied first, 13.5 would become 14 and the end result 32.
        golden.Modifiers = {Damage(ModificationType::STATIC, 0.5f)};
        base.SkinConfig->SkinConfigs.push_back(golden);
        base.TrailConfig = std::make_shared<Guns::GunTrailConfig>();
    }
    GunScriptableObject base;
};

TEST_F(GunScriptableObjectTest, FirstEquippedOptionOfEachSlotThenTheSkinApplyInOrder) {
    Utility::GlobalGameVariables::Instance().UserData.Glock_Skin = "Golden";
    auto copy = GunScriptableObject::CreateInstanceFromBase(base, true);
    // (13 + 2) * 2 = 30, then + 0.5 rounded up = 31; the second equipped option is not used.
    EXPECT_EQ(copy->Damage, 31);
    EXPECT_EQ(base.Damage, 13);
    EXPECT_TRUE(log.Entries().empty());
}

// With nothing equipped in the accuracy slot only the doubling is left, so 13 * 2 = 26. The base
// has no skin called "Pumpkin", and that counts as no skin, not as an error.
TEST_F(GunScriptableObjectTest, SlotsWithoutAnEquippedOptionAndUnknownSkinsApplyNothing) {
    for (auto& option : base.CustomizationOptions[0].Options)
        option->IsEquipped = false;
    Utility::GlobalGameVariables::Instance().UserData.Glock_Skin = "Pumpkin";
    auto copy = GunScriptableObject::CreateInstanceFromBase(base, true);
    EXPECT_EQ(copy->Damage, 26);
    EXPECT_TRUE(log.Entries().empty());
}

// Passing false skips the modifiers even though options are equipped, so Damage stays 21.
// UnlockLevel, AutoUnlock and SkinConfig are not carried over, and Equals still holds, so it does
// not compare them. TrailConfig is the same object in both.
TEST_F(GunScriptableObjectTest, WithoutModifiersTheCopyEqualsTheBaseApartFromCatalogueData) {
    base.Damage = 21;
    base.ForwardOffsets = glm::vec3(0.1f, 0.2f, 0.0f);
    auto copy = GunScriptableObject::CreateInstanceFromBase(base, false);
    EXPECT_TRUE(copy->Equals(base));
    EXPECT_EQ(copy->Damage, 21);
    EXPECT_EQ(copy->UnlockLevel, 1);
    EXPECT_TRUE(copy->AutoUnlock);
    EXPECT_EQ(copy->SkinConfig, nullptr);
    EXPECT_EQ(copy->TrailConfig, base.TrailConfig);
    // The options are shared: equipping on the base shows through the copy.
    base.CustomizationOptions[0].Options[0]->IsEquipped = true;
    EXPECT_TRUE(copy->CustomizationOptions[0].Options[0]->IsEquipped);
    copy->Damage = 5;
    EXPECT_FALSE(copy->Equals(base));
}

// The empty entry comes after the real modifier in the option but before it in the skin. The skin
// case shows that the loop goes on past a null: 30 still becomes 31. The double space in the
// expected texts is part of the match.
TEST_F(GunScriptableObjectTest, EmptyModifierEntriesAreReportedAndSkipped) {
    base.CustomizationOptions[1].Options[0]->Modifiers.push_back(nullptr);
    base.SkinConfig->SkinConfigs[0].Modifiers.insert(base.SkinConfig->SkinConfigs[0].Modifiers.begin(),
                                                     nullptr);
    Utility::GlobalGameVariables::Instance().UserData.Glock_Skin = "Golden";
    auto copy = GunScriptableObject::CreateInstanceFromBase(base, true);
    EXPECT_EQ(copy->Damage, 31);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error,
                     "Modifier on Glock for Double for  has null values! Cannot apply this modifier! This "
                     "is a configuration issue."));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error,
                     "Modifier on Glock for skin Golden for  has null values! Cannot apply this modifier! "
                     "This is a configuration issue."));
}

// Equals leaves out the catalogue data, so the unlock level, slots, options and skins are checked
// one by one.
TEST_F(GunScriptableObjectTest, JsonRoundTripKeepsEveryField) {
    auto read = GunScriptableObject::FromJson(nlohmann::json::parse(base.ToString()), "roundtrip");
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->Equals(base));
    EXPECT_EQ(read->UnlockLevel, 13);
    ASSERT_EQ(read->CustomizationOptions.size(), 2u);
    EXPECT_EQ(read->CustomizationOptions[1].Slot, Model::Guns::SlotType::AmmoType);
    EXPECT_EQ(read->CustomizationOptions[0].Options[1]->Name, "Plus Two");
    // The empty modifier of "Standard" survives as an entry instead of vanishing.
    EXPECT_EQ(read->CustomizationOptions[0].Options[0]->Modifiers.size(), 1u);
    EXPECT_EQ(read->SkinConfig->SkinConfigs[0].SkinName, "Golden");
    // A value of the wrong kind makes the whole read fail with null, not with a partly filled gun.
    EXPECT_EQ(GunScriptableObject::FromJson({{"Damage", "lots"}}, "bad"), nullptr);
}

}  // namespace
