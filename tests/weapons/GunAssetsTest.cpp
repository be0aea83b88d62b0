// The nine gun configurations shipped in assets/guns.
#include <gtest/gtest.h>

#include "tests/core/GameStateFixture.h"

#include <fstream>
#include <set>

#include "core/Constants.h"
#include "core/GlobalGameVariables.h"
#include "core/GunCustomizationDescriptions.h"
#include "core/PlayerLevelLadder.h"
#include "core/Utils.h"
#include "engine/base/Log.h"
#include "weapons/AllGunsCatalog.h"

namespace {

using namespace QuarnSoftware::Dunmarch;
using Guns::GunScriptableObject;
using Names = Utility::Constants::GunCustomizationDescriptions;

// The names serve as file names under assets/guns and are expected to match the Name stored in
// each file where the tests look guns up.
const char* const kGuns[] = {"Glock", "Deagle",  "Shotgun",      "M4A1",           "AK74u",
                             "SMAW",  "Minigun", "Flamethrower", "GrenadeLauncher"};

// The set is built on the first call and reused. An option whose name is misspelt in a gun's file
// is not found in it, which gives a count of 0.
const std::set<std::string>& DisplayNames() {
    static const std::set<std::string> names{Names::NAME_STANDARD,
                                             Names::NAME_ENHANCED_GRIPS,
                                             Names::NAME_BRACED_GRIPS,
                                             Names::NAME_COMPENSATOR,
                                             Names::NAME_RED_DOT_SIGHT,
                                             Names::NAME_LONG_BARREL,
                                             Names::NAME_HALF_CHOKE,
                                             Names::NAME_FULL_CHOKE,
                                             Names::NAME_IRON_SIGHTS,
                                             Names::NAME_FOCUSED_TIP,
                                             Names::NAME_DIFFUSER_TIP,
                                             Names::NAME_IGNITE,
                                             Names::NAME_EXPLOSIVE_ROUNDS,
                                             Names::NAME_PIERCING_ROUNDS,
                                             Names::NAME_DARTS,
                                             Names::NAME_50_CALIBER_ROUNDS,
                                             Names::NAME_LEAD_ROUNDS,
                                             Names::NAME_SPLINTER_ROUNDS,
                                             Names::NAME_SLUG,
                                             Names::NAME_BIG_EXPLOSION,
                                             Names::NAME_BIG_ROCKET,
                                             Names::NAME_INSTANT_ARMING_ROCKET,
                                             Names::NAME_NAPALM_FUEL,
                                             Names::NAME_LN2_FUEL,
                                             Names::NAME_UNDEAD_BOMB,
                                             Names::NAME_SUPERCHARGED,
                                             Names::NAME_BURST_FIRE,
                                             Names::NAME_SEMI_AUTO,
                                             Names::NAME_FULL_AUTO,
                                             Names::NAME_THE_BIG_ONE,
                                             Names::NAME_TAKE_AIM,
                                             Names::NAME_FIREBALL};
    return names;
}

std::shared_ptr<GunScriptableObject> LoadGun(const std::string& name) {
    std::ifstream file(std::string(DUNMARCH_SOURCE_DIR) + "/assets/guns/" + name + ".json");
    // Parsing is told not to throw. A missing, empty or malformed file yields a discarded value,
    // which becomes a null gun below and lets the caller name the gun that failed.
    nlohmann::json json = nlohmann::json::parse(file, nullptr, false);
    return json.is_discarded() ? nullptr : GunScriptableObject::FromJson(json, "guns/" + name);
}

// The game state reads preferences, so each test gets a fresh store (see GameStateFixture).
class GunAssetsTest : public Testing::GameStateFixture {
protected:
    void SetUp() override {
        // The base class has to prepare the game state first, before any gun is loaded.
        GameStateFixture::SetUp();
        for (const char* name : kGuns) {
            auto gun = LoadGun(name);
            // A fatal failure here also keeps the test body from running, so the tests can
            // dereference every gun in the list.
            ASSERT_NE(gun, nullptr) << name;
            guns.push_back(gun);
        }
        // Loading must not log anything. The message after the check is evaluated only on failure,
        // so front() is not called on an empty list.
        EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
    }
    std::vector<std::shared_ptr<GunScriptableObject>> guns;
};

// Ties the unlock level written in each gun file to the player's level ladder. The two are stored
// separately, so a change to one without the other fails here.
TEST_F(GunAssetsTest, GunsUnlockWhereTheLadderSays) {
    for (const auto& gun : guns) {
        SCOPED_TRACE(gun->Name);
        int ladder = PlayerLevelLadder::GetUnlockLevel(gun->Name);
        // A level above zero means the ladder grants the gun, which must then unlock by itself at
        // that level. Otherwise the gun must not unlock by itself.
        if (ladder > 0) {
            EXPECT_EQ(gun->UnlockLevel, ladder);
            EXPECT_TRUE(gun->AutoUnlock);
        } else {
            EXPECT_FALSE(gun->AutoUnlock) << "a gun off the ladder is bought";
        }
    }
    Guns::AllGunsCatalog::Publish(guns);
    // Positions refer to the sorted list that Publish makes, not to the loading order: Glock comes
    // first and Minigun seventh.
    EXPECT_EQ(Utility::GlobalGameVariables::Instance().AllGuns.front()->Name, "Glock");
    EXPECT_EQ(Utility::GlobalGameVariables::Instance().AllGuns[6]->Name, "Minigun");
}

TEST_F(GunAssetsTest, SlotOptionsUseTheDisplayNamesAndStoredPurchaseFlags) {
    auto& data = Utility::GlobalGameVariables::Instance().UserData;
    for (const auto& gun : guns) {
        // Fatal, because the loop below indexes three slots without checking the size.
        ASSERT_EQ(gun->CustomizationOptions.size(), 3u) << gun->Name;
        for (int slot = 0; slot < 3; ++slot) {
            const auto& map = gun->CustomizationOptions[slot];
            // The position in the file must equal the slot's enum value, so code that uses one as
            // the other picks the right slot.
            EXPECT_EQ(static_cast<int>(map.Slot), slot);
            ASSERT_FALSE(map.Options.empty());
            EXPECT_EQ(map.Options.front()->Name, "Standard");
            for (const auto& option : map.Options) {
                SCOPED_TRACE(gun->Name + " " + option->Name);
                EXPECT_EQ(DisplayNames().count(option->Name), 1u);
                EXPECT_GE(option->UnlockLevel, 1);
                // Option levels are levels of the gun, and a value outside 1 to 10 fails here.
                EXPECT_LE(option->UnlockLevel, 10);
                // Standard is the default choice and has no stored purchase flag to look up.
                if (option->Name == "Standard")
                    continue;
                // Builds the name of the stored flag from the gun, a fixed middle part and the
                // option's stored name, which may differ from its display name.
                std::string field = gun->Name + "_Unlocked_" +
                                    Utility::Utils::GetGunUnlockStoredName(gun->Name, option->Name);
                // The lookup goes by field name at run time, so the compiler cannot notice a
                // missing or renamed flag; this check does.
                EXPECT_TRUE(data.StaticType().Find(&data, field)) << field;
            }
        }
    }
}

// Equips one option at a time and compares a copy of the gun built with its options against one
// built without them. An option that changes nothing would make the two equal and fail.
TEST_F(GunAssetsTest, EveryOptionChangesItsGunWithoutConfigurationErrors) {
    for (const auto& gun : guns) {
        for (const auto& slot : gun->CustomizationOptions) {
            for (const auto& option : slot.Options) {
                if (option->Name == "Standard")
                    continue;
                SCOPED_TRACE(gun->Name + " " + option->Name);
                // Compares pointers, so exactly the option under test is equipped in this slot and
                // its neighbours are switched off.
                for (const auto& other : slot.Options)
                    other->IsEquipped = other == option;
                auto copy = GunScriptableObject::CreateInstanceFromBase(*gun, true);
                EXPECT_FALSE(copy->Equals(*GunScriptableObject::CreateInstanceFromBase(*gun, false)));
                // Leaves the slot with nothing equipped once its last option is done, so it adds
                // no change of its own while the next slots are tested.
                option->IsEquipped = false;
            }
        }
    }
    // A modifier that could not be applied would report it in the log, so an empty log is part of
    // the result.
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(GunAssetsTest, SkinsStartWithStandardAndPaidSkinsHaveTheirFlags) {
    auto& data = Utility::GlobalGameVariables::Instance().UserData;
    for (const auto& gun : guns) {
        SCOPED_TRACE(gun->Name);
        // Fatal, since the lines below dereference the skin configuration.
        ASSERT_NE(gun->SkinConfig, nullptr);
        EXPECT_EQ(gun->SkinConfig->GunName, gun->Name);
        ASSERT_FALSE(gun->SkinConfig->SkinConfigs.empty());
        EXPECT_EQ(gun->SkinConfig->SkinConfigs.front().SkinName, "Standard");
        // The default skin has to be available without a purchase, as it has no stored flag.
        EXPECT_TRUE(gun->SkinConfig->SkinConfigs.front().IsAutoUnlockable);
        for (const auto& skin : gun->SkinConfig->SkinConfigs) {
            if (skin.SkinName == "Standard")
                continue;
            // Unlike options, a skin's name goes into the field name unchanged, so it must match
            // the stored flag letter for letter.
            EXPECT_TRUE(data.StaticType().Find(&data, gun->Name + "_Unlocked_" + skin.SkinName))
                << skin.SkinName;
            // Nothing has been bought in a fresh game state, so a skin other than Standard must be
            // locked. The key joins gun and skin with an underscore, without the middle part used
            // for the stored flag.
            EXPECT_FALSE(Utility::Utils::IsSkinUnlocked(gun->Name + "_" + skin.SkinName));
        }
    }
}

}  // namespace
