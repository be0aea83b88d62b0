/*
 * Checks how server data reaches the shared game state through the PlayFab facade, and how local
 * changes go back out. The fixture starts with a session and one Glock with two slots, so a
 * request can be sent without a login and slot keys have something to act on. Some tests feed the
 * parser directly through Populate. The others send a request, let Succeed or Fail deliver the
 * scripted answer, then look at Game(), the log and the recorded answers. Reads apply what the
 * server returned, while updates apply what the client had sent.
 */
#include <functional>

#include "core/Constants.h"
#include "online/AuthenticationContext.h"
#include "online/PlayFabInterface.h"
#include "tests/online/OnlineFixture.h"
#include "weapons/GunScriptableObject.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab::Testing {
namespace {

using Model::Guns::GunCustomizationOption;
using Model::Guns::SlotType;

class PlayFabInterfaceUserDataTest : public OnlineFixture {
protected:
    // Puts the session straight into the game state, so the first recorded request of a test is
    // its own and not a login. AllGuns is replaced as a whole, which leaves the Glock as the one
    // gun that slot keys can find.
    void SetUp() override {
        OnlineFixture::SetUp();
        Game().AuthenticationContext = std::make_shared<services::AuthenticationContext>(TICKET, PLAYER_ID);
        auto glock = std::make_shared<Guns::GunScriptableObject>();
        glock->Name = "Glock";
        glock->CustomizationOptions = {
            Slot(SlotType::Accuracy, {"Standard", "RedDotSight"}),
            Slot(SlotType::AmmoType, {"Standard", "LeadRounds", "SplinterRounds"})};
        Game().AllGuns = {glock};
    }

    // Builds one slot whose "Standard" option starts equipped. A list without that name would give
    // a slot with nothing equipped, and Equipped would return an empty list for it.
    static Guns::SlotModifierMap Slot(SlotType type, const std::vector<std::string>& names) {
        Guns::SlotModifierMap map;
        map.Slot = type;
        for (const std::string& name : names) {
            auto option = std::make_shared<GunCustomizationOption>();
            option->Name = name;
            option->IsEquipped = name == "Standard";
            map.Options.push_back(option);
        }
        return map;
    }

    // Names of the equipped options of the Glock's slot.
    std::vector<std::string> Equipped(std::size_t slot) {
        std::vector<std::string> names;
        // The index follows the order in SetUp: 0 is Accuracy and 1 is AmmoType. Keys count from
        // one, so "Glock_Slot2" is checked with Equipped(1).
        for (const auto& option : Game().AllGuns[0]->CustomizationOptions[slot].Options) {
            if (option->IsEquipped)
                names.push_back(option->Name);
        }
        return names;
    }

    // Hands a single entry to the parser without a request, so nothing is added to answers and the
    // effect is visible as soon as the call returns.
    static void Populate(const std::string& key, const std::string& value) {
        PlayFabInterface::PopulateGlobalGameVariablesFromUserDataDictionary({{key, {value}}});
    }
};

TEST_F(PlayFabInterfaceUserDataTest, EntriesApplyByFieldName) {
    // The predicate reads the one field the key should have changed, which lets boolean, text and
    // integer fields share a table.
    struct Case {
        const char* key;
        const char* value;
        std::function<bool(Utility::GlobalGameVariables&)> applied;
    };
    const Case cases[] = {
        {"Health_Boosted", "true", [](auto& g) { return g.UserData.Health_Boosted; }},
        {"Unlocked_Minigun", "TRUE", [](auto& g) { return g.UserData.Unlocked_Minigun; }},
        {"Glock_Unlocked_Golden", "False", [](auto& g) { return !g.UserData.Glock_Unlocked_Golden; }},
        {"SelectedGun", "M4A1", [](auto& g) { return g.UserData.SelectedGun == "M4A1"; }},
        {"LeaderboardRewardAmount", "250",
         [](auto& g) { return g.UserData.LeaderboardRewardAmount == "250"; }},
        {"Level", "7", [](auto& g) { return g.PlayerStats.Level == 7; }},
        {"GhoulKills", "-3", [](auto& g) { return g.PlayerStats.GhoulKills == -3; }},
    };
    // Starts as true so that the "False" row has to change something; with a field that was
    // already false the row would pass even if the entry were ignored.
    Game().UserData.Glock_Unlocked_Golden = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The game state is not reset between rows. That is harmless because no two rows write the
        // same field.
        Populate(c.key, c.value);
        EXPECT_TRUE(c.applied(Game()));
    }
    // Checked after the loop, so it covers the whole table: an accepted entry, including "TRUE"
    // and a negative count, leaves no log line.
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PlayFabInterfaceUserDataTest, FieldNamesAreCaseSensitive) {
    // Differs from the real field name in case only, so a case-insensitive lookup would wrongly
    // store M4A1.
    Populate("selectedgun", "M4A1");
    EXPECT_EQ(Game().UserData.SelectedGun, "Glock");
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning,
                     "Received user data key that is not defined in the UserData or PlayerStats model: "
                     "selectedgun:M4A1"));
}

TEST_F(PlayFabInterfaceUserDataTest, BadValuesAreLoggedAndTheFieldKeepsItsValue) {
    // A level other than zero tells "kept" apart from "reset": a failed parse that stored 0 would
    // be caught here.
    Game().PlayerStats.Level = 4;
    Populate("Level", "seven");
    EXPECT_EQ(Game().PlayerStats.Level, 4);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error,
                     "Invalid value received when parsing PlayerStat: seven is not an integer! \"seven\" is "
                     "not a decimal integer"));
    // Set to true because a parser that treats unknown text as false would otherwise go unnoticed.
    Game().UserData.Health_Equipped = true;
    Populate("Health_Equipped", "yes");
    EXPECT_TRUE(Game().UserData.Health_Equipped);
    // Counts the lines instead of just finding one, so a value that was reported twice would fail.
    EXPECT_EQ(
        log.CountContaining(engine::LogLevel::Error, "Invalid value received when parsing UserData: yes"),
        1u);
}

TEST_F(PlayFabInterfaceUserDataTest, SlotKeyEquipsExactlyTheNamedOption) {
    // Equipping is exclusive within a slot: LeadRounds goes on and Standard, equipped by SetUp,
    // goes off in the same step.
    Populate("Glock_Slot2", "LeadRounds");
    EXPECT_EQ(Equipped(1), (std::vector<std::string>{"LeadRounds"}));
    EXPECT_EQ(Equipped(0), (std::vector<std::string>{"Standard"})) << "other slots keep theirs";
    // Option names are compared with their case, unlike the boolean values. Nothing matches
    // "leadrounds", so LeadRounds is cleared and no option replaces it.
    Populate("Glock_Slot2", "leadrounds");
    EXPECT_TRUE(Equipped(1).empty()) << "a value naming no option un-equips them all";
    // The Glock has two slots, so number 9 points past the end. RedDotSight does exist in slot 1,
    // which shows that the option is not looked up in other slots.
    Populate("Glock_Slot9", "RedDotSight");
    EXPECT_EQ(Equipped(0), (std::vector<std::string>{"Standard"}));
}

TEST_F(PlayFabInterfaceUserDataTest, SlotKeyOfAnUnknownGunIsLoggedOnRead) {
    // SetUp lists only the Glock. Data being read reports the missing gun, whereas an update skips
    // it without a log line, as UpdateAppliesTheSentMapNotTheAnswer shows.
    Populate("Minigun_Slot1", "Compensator");
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error,
                     "Gun: Minigun was not found on AllGuns list! This gun will not have proper slot setup "
                     "when user plays!"));
}

TEST_F(PlayFabInterfaceUserDataTest, GetUserDataAsksForTheKnownKeysAndAppliesTheAnswer) {
    PlayFabInterface::GetUserData(Record());
    EXPECT_EQ(Last().operation, "GetUserReadOnlyData");
    // Compares the number of keys only; a wrong name in the request would not be noticed here.
    EXPECT_EQ(Last().body["Keys"].size(), Utility::Constants::PLAYFAB_ALL_USER_DATA_KEYS.size());
    // Covers three shapes of entry: one with an extra Permission member, one with just a Value,
    // and a bare number in place of the object. The last is dropped with a warning and must not
    // stop the others or turn the answer into a failure.
    Succeed({{"Data",
              {{"Unlocked_Shotgun", {{"Value", "True"}, {"Permission", "Private"}}},
               {"Glock_Slot2", {{"Value", "SplinterRounds"}}},
               {"Broken", 5}}}});
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].IsSuccess);
    EXPECT_TRUE(Game().UserData.Unlocked_Shotgun);
    EXPECT_EQ(Equipped(1), (std::vector<std::string>{"SplinterRounds"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "User data entry Broken carries no text value; it is ignored"));
}

TEST_F(PlayFabInterfaceUserDataTest, GetUserDataErrorLogsAndAnswersFailure) {
    PlayFabInterface::GetUserData(Record());
    // One failed request leaves two error lines, one worded for the operation and one that names
    // the API path, but it must produce a single answer.
    Fail(500, "InternalServerError", 1123, "db down");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].IsSuccess);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error retrieving stats: db down"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PlayFab Error: /Client/GetUserReadOnlyData: db down"));
}

TEST_F(PlayFabInterfaceUserDataTest, UpdateChangesTheLocalCopyOnlyAfterTheServerAccepted) {
    PlayFabInterface::UpdatePlayerData("Unlocked_Minigun", "True", Record());
    services::ScriptedTransport::Request sent = Last();
    EXPECT_EQ(sent.body["FunctionName"], "UpdateUserData");
    EXPECT_EQ(sent.body["FunctionParameter"], (json{{"data", {{"Unlocked_Minigun", "True"}}}}));
    EXPECT_FALSE(Game().UserData.Unlocked_Minigun) << "not before the answer";
    // The server's reply holds no user data, so the unlocked flag can only come from the pair that
    // was sent.
    Succeed(ScriptResult({{"Success", true}}));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].IsSuccess);
    EXPECT_TRUE(Game().UserData.Unlocked_Minigun);
}

TEST_F(PlayFabInterfaceUserDataTest, UpdateAppliesTheSentMapNotTheAnswer) {
    // Remembered instead of assumed, since the check is that 40 was not taken over, whatever the
    // starting level is.
    int level = Game().PlayerStats.Level;
    // Mixes a plain field, a slot of a known gun, a slot of a gun missing from AllGuns and a
    // statistic. The two that cannot be applied must not keep the others from being applied.
    PlayFabInterface::UpdatePlayerData({{"SelectedGun", "M4A1"},
                                        {"Glock_Slot1", "RedDotSight"},
                                        {"Deagle_Slot1", "LongBarrel"},
                                        {"Level", "40"}},
                                       Record());
    // Returns a different gun from the one sent; if the answer were applied, SelectedGun would end
    // as Shotgun.
    Succeed(ScriptResult({{"SelectedGun", "Shotgun"}}));
    EXPECT_EQ(Game().UserData.SelectedGun, "M4A1");
    EXPECT_EQ(Equipped(0), (std::vector<std::string>{"RedDotSight"}));
    EXPECT_EQ(Game().PlayerStats.Level, level) << "statistics are not user data the client writes";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Received user data key that is not defined in the model: Level:40"));
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "Deagle"), 0u)
        << "an unknown gun is skipped silently";
}

TEST_F(PlayFabInterfaceUserDataTest, RefusedUpdateLeavesTheLocalCopy) {
    // An update can fail in two ways: the script ran and reported an error inside a successful
    // answer, which gives code 0, or the request itself was refused and the service's code is
    // passed on.
    struct Case {
        const char* name;
        bool requestError;
        const char* log;
        const char* message;
        int code;
    };
    const Case cases[] = {
        {"script error", false, "Error updating user data: JavascriptException: Gun is locked: Minigun",
         "Gun is locked: Minigun", 0},
        {"request error", true,
         "Error updating user data: This API method requires a valid session: NotAuthenticated",
         "This API method requires a valid session: NotAuthenticated", 1074},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Records pile up across rows, so they are cleared to let the size check count this row's
        // answer alone.
        answers.clear();
        PlayFabInterface::UpdatePlayerData("SelectedGun", "Minigun", Record());
        if (c.requestError) {
            Fail(401, "NotAuthenticated", 1074, c.message);
        } else {
            Succeed(ScriptError(c.message));
        }
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_FALSE(answers[0].IsSuccess);
        EXPECT_EQ(answers[0].ErrorMessage.Message, c.message);
        EXPECT_EQ(answers[0].ErrorMessage.Code, c.code);
        EXPECT_EQ(Game().UserData.SelectedGun, "Glock");
        // The log line may hold more than the caller gets: for the script error it includes the
        // "JavascriptException: " prefix, which the answer's message lacks.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.log));
    }
}

TEST_F(PlayFabInterfaceUserDataTest, GetStatsSetsKnownStatisticsAndReportsOthers) {
    PlayFabInterface::GetStats(Record());
    // The arrays are compared in order, so rearranging the requested names breaks this check too.
    EXPECT_EQ(Last().body["StatisticNames"],
              (json{"WeeklyScore", "DailyScore", "Challenge1Score", "Challenge2Score"}));
    // One usable statistic, one unknown name and one known name with text for a number. The read
    // still succeeds; the unknown one is logged and DailyScore stays at 0.
    Succeed({{"Statistics",
              {{{"StatisticName", "WeeklyScore"}, {"Value", 3200}},
               {{"StatisticName", "MysteryScore"}, {"Value", 5}},
               {{"StatisticName", "DailyScore"}, {"Value", "many"}}}}});
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].IsSuccess);
    EXPECT_EQ(Game().PlayerStats.WeeklyScore, 3200);
    EXPECT_EQ(Game().PlayerStats.DailyScore, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Received stat that is not defined in the model: MysteryScore:5"));
}

TEST_F(PlayFabInterfaceUserDataTest, GetStatsErrorCarriesTheCode) {
    PlayFabInterface::GetStats(Record());
    Fail(400, "StatisticNotFound", 1194, "Unknown statistic");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].ErrorMessage.Message, "Unknown statistic");
    EXPECT_EQ(answers[0].ErrorMessage.Code, 1194);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error retrieving stats: Unknown statistic"));
}

TEST_F(PlayFabInterfaceUserDataTest, BalancesReadSetsEveryKnownCurrency) {
    PlayFabInterface::GetCurrencyForPlayer(Record());
    EXPECT_EQ(Last().operation, "GetUserInventory");
    // GP2 is not a known currency and its amount does not fit in 32 bits. It must neither fail the
    // read nor spill into GP, which shares its first two letters.
    Succeed({{"Inventory", json::array()},
             {"VirtualCurrency", {{"GP", 900}, {"CT", 1}, {"VT", 2}, {"GP2", 5000000000}}}});
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].IsSuccess);
    EXPECT_EQ(Game().Currency, 900);
    EXPECT_EQ(Game().ChallengeTokens, 1);
    EXPECT_EQ(Game().VideoTokens, 2);
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Social::Playfab::Testing
