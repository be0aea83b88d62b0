/*
 * Checks how server answers in JSON are read into model records. FromJson returns an empty result
 * and fills an error text when a value is missing or unreadable, while the records without that
 * helper in these tests are read through StaticType().Read with a ReadContext. Most tests start
 * from a valid JSON object and change one thing, so a failure points at that key.
 */
#include "core/Assignment.h"

#include <gtest/gtest.h>

#include "core/CollectAssignmentRewardResponse.h"
#include "core/LeaderboardModels.h"
#include "core/StoreResponses.h"

namespace {

using namespace QuarnSoftware::Dunmarch::Model;
using nlohmann::json;

// The smallest valid assignment: optional keys are left out, and IsKilling and RewardAmount are
// given as text to show that text forms are accepted.
json AssignmentJson() {
    return {{"Name", "Slayer"},    {"Description", "Kill 50"}, {"Amount", 50},  {"IsKilling", "True"},
            {"DataName", "Kills"}, {"RewardAmount", "25"},     {"Progress", 12}};
}

TEST(AssignmentTest, OptionalKeysDefaultAndValuesReadInTheirTextForm) {
    std::string error;
    auto assignment = API::Assignment::FromJson(AssignmentJson(), error);
    ASSERT_TRUE(assignment) << error;
    EXPECT_EQ(assignment->Amount, 50);
    EXPECT_EQ(assignment->RewardAmount, 25);
    EXPECT_TRUE(assignment->IsKilling);
    // Absent optional keys leave an empty text or false instead of causing an error.
    EXPECT_TRUE(assignment->RewardType.empty());
    EXPECT_FALSE(assignment->IsCollected);
    EXPECT_FALSE(assignment->WasCollectedForDouble);

    json full = AssignmentJson();
    full["RewardType"] = "GP";
    full["IsCollected"] = true;
    // Amount was a JSON number before; the text "5" must give the same kind of value.
    full["Amount"] = "5";
    assignment = API::Assignment::FromJson(full, error);
    ASSERT_TRUE(assignment) << error;
    EXPECT_EQ(assignment->Amount, 5);
    EXPECT_EQ(assignment->RewardType, "GP");
    EXPECT_TRUE(assignment->IsCollected);
}

TEST(AssignmentTest, MissingOrUnreadableValuesFailTheWholeReading) {
    struct Case {
        const char* key;
        json value;  // null removes the key
    };
    // Text forms are accepted within limits: "yes" and the number 1 are no booleans, and 2.5 is no
    // whole amount. IsCollected may be absent, but if it is present it must be readable.
    const Case cases[] = {{"Name", nullptr},     {"Amount", nullptr},   {"Amount", 2.5},
                          {"Progress", "many"},  {"IsKilling", "yes"},  {"IsKilling", 1},
                          {"DataName", nullptr}, {"IsCollected", "no"}, {"RewardAmount", 1e12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " = " << c.value.dump());
        json data = AssignmentJson();
        if (c.value.is_null()) {
            data.erase(c.key);
        } else {
            data[c.key] = c.value;
        }
        // The first assignment is valid and the second is broken. One bad element must fail the
        // whole response, with its key named in the error.
        json response = {{"ResetTime", "2026-01-02T00:00:00Z"}, {"Assignments", {AssignmentJson(), data}}};
        std::string error;
        EXPECT_FALSE(API::AssignmentsResponse::FromJson(response, error));
        EXPECT_NE(error.find(c.key), std::string::npos) << error;
    }
}

TEST(AssignmentTest, ResponseNeedsAnArrayAndAnIsoResetTime) {
    std::string error;
    auto empty = API::AssignmentsResponse::FromJson(
        {{"ResetTime", "2026-01-02T03:00:00+01:00"}, {"Assignments", json::array()}}, error);
    ASSERT_TRUE(empty) << error;
    EXPECT_TRUE(empty->Assignments.empty());
    EXPECT_EQ(empty->ResetTime.UtcCalendar().hour, 2);
    EXPECT_FALSE(API::AssignmentsResponse::FromJson(
        {{"ResetTime", "2026-01-02"}, {"Assignments", {{"a", 1}}}}, error));
    EXPECT_FALSE(API::AssignmentsResponse::FromJson(
        {{"ResetTime", "1/2/2026"}, {"Assignments", json::array()}}, error));
    EXPECT_FALSE(API::AssignmentsResponse::FromJson({{"Assignments", json::array()}}, error));
    EXPECT_FALSE(API::AssignmentsResponse::FromJson(json::array(), error));
}

TEST(AssignmentTest, OtherAnswerRecordsReadTheirKeys) {
    API::CollectAssignmentRewardResponse collect;
    engine::ReadContext context("collect");
    // Read fills an existing record and reports success as a bool; the context carries the name of
    // what is being read.
    ASSERT_TRUE(API::CollectAssignmentRewardResponse::StaticType().Read(
        &collect,
        {{"NewCurrency", 1200},
         {"Success", true},
         {"DataName", "Kills"},
         {"Error", {{"Message", "none"}, {"Code", 0}}},
         {"LevelUpRewards", {{{"Type", "GP"}, {"Amount", 100}, {"Level", 6}}}}},
        context));
    EXPECT_EQ(collect.NewCurrency, 1200);
    ASSERT_EQ(collect.LevelUpRewards.size(), 1u);
    EXPECT_EQ(collect.LevelUpRewards[0].Level, 6);
    EXPECT_EQ(collect.Error.Message, "none");

    std::string error;
    auto sale = API::ActiveSaleResponse::FromJson(
        {{"Name", "gp_pack_2"}, {"ResetTime", "2026-02-01T00:00:00Z"}}, error);
    ASSERT_TRUE(sale) << error;
    EXPECT_EQ(sale->Name, "gp_pack_2");
    EXPECT_FALSE(API::ActiveSaleResponse::FromJson({{"Name", "x"}, {"ResetTime", "soon"}}, error));

    LeaderboardDetailsModel loadout;
    engine::ReadContext loadoutContext("loadout");
    // Keys that the model does not know must not cause warnings in this reading.
    loadoutContext.warnUnknownKeys = false;
    ASSERT_TRUE(LeaderboardDetailsModel::StaticType().Read(
        &loadout,
        {{"Gun", "SMAW"}, {"success", true}, {"PowerupInfo", {{{"IsBoosted", true}, {"Name", "Grenade"}}}}},
        loadoutContext));
    EXPECT_EQ(loadout.Gun, "SMAW");
    // Slot1 is absent from the answer, and the reading still succeeds with an empty text.
    EXPECT_TRUE(loadout.Slot1.empty());
    ASSERT_EQ(loadout.PowerupInfo.size(), 1u);
    EXPECT_TRUE(loadout.PowerupInfo[0].IsBoosted);
}

}  // namespace
