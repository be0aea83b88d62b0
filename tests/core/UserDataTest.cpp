/*
 * Pins down the user record as its type information reports it: the number, types, defaults, names
 * and order of the fields. The tests walk the fields or look them up by name, so adding, moving or
 * renaming one means updating the expectations here.
 */
#include "core/UserData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using QuarnSoftware::Dunmarch::Social::Playfab::Models::UserData;

// Collects the names in the order of the walk, which the index checks below depend on.
std::vector<std::string> FieldNames(UserData& data) {
    std::vector<std::string> names;
    UserData::StaticType().ForEachField(&data, [&](const engine::FieldRef& f) { names.push_back(f.Name()); });
    return names;
}

TEST(UserDataTest, FreshRecordHasTheDefaultsOfEveryField) {
    UserData data;
    int bools = 0, texts = 0;
    UserData::StaticType().ForEachField(&data, [&](const engine::FieldRef& field) {
        SCOPED_TRACE(field.Name());
        // As gives null when the field has another type, so the chain sorts fields by type. A
        // field that is neither flag nor text fails the test instead of going uncounted.
        if (const bool* flag = field.As<bool>()) {
            ++bools;
            EXPECT_FALSE(*flag);
        } else if (const std::string* text = field.As<std::string>()) {
            ++texts;
            // Skin fields are recognised by their suffix, so a new one is held to the same
            // default; two texts without it are checked by name after the walk.
            if (field.Name().ends_with("_Skin")) {
                EXPECT_EQ(*text, "Standard");
            }
        } else {
            ADD_FAILURE() << "unexpected field type";
        }
    });
    EXPECT_EQ(bools + texts, 116);
    // The remaining 105 of the 116 fields are flags.
    EXPECT_EQ(texts, 11);
    EXPECT_EQ(data.SelectedGun, "Glock");
    EXPECT_EQ(data.LeaderboardRewardAmount, "0");
}

TEST(UserDataTest, FieldsKeepTheirStoredNamesAndOrder) {
    UserData data;
    std::vector<std::string> names = FieldNames(data);
    // Stops here on a wrong count, because the cases index the list up to 115.
    ASSERT_EQ(names.size(), 116u);
    struct Case {
        std::size_t index;
        const char* name;
    };
    // A field inserted or removed shifts everything after it: one added before index 25 would move
    // Glock_Unlocked_EnhancedGrips to 26 and fail its case.
    const Case cases[] = {{0, "Unlocked_M4A1"},
                          {15, "Unlocked_PerfectAim"},
                          {16, "Glock_Skin"},
                          {24, "GrenadeLauncher_Skin"},
                          {25, "Glock_Unlocked_EnhancedGrips"},
                          {55, "M4A1_Unlocked_PieringRounds"},
                          {92, "Flamethrower_Unlocked_Napalm"},
                          {97, "GrenadeLauncher_Unlocked_Golden"},
                          {98, "GrenadeLauncher_Unlocked_Pumpkin"},
                          {99, "Health_Equipped"},
                          {106, "Health_Boosted"},
                          {113, "SelectedGun"},
                          {115, "Unlocked_FreeVideoTokens"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(names[c.index], c.name);
    }
}

TEST(UserDataTest, LookupByNameFindsOnlyExistingFields) {
    UserData data;
    const auto& type = UserData::StaticType();
    // Names must match exactly, including case. The M4A1 field is stored as PieringRounds, so this
    // spelling finds nothing, although the AK74u has a field that uses it.
    EXPECT_FALSE(type.Find(&data, "M4A1_Unlocked_PiercingRounds"));
    EXPECT_TRUE(type.Find(&data, "AK74u_Unlocked_PiercingRounds"));
    EXPECT_FALSE(type.Find(&data, "selectedgun"));
    // The reference points into the record passed in, so a write through it shows up in the
    // member.
    bool* flag = type.Find(&data, "Flamethrower_Unlocked_LiquidNitrogen").As<bool>();
    ASSERT_NE(flag, nullptr);
    *flag = true;
    EXPECT_TRUE(data.Flamethrower_Unlocked_LiquidNitrogen);
}

}  // namespace
