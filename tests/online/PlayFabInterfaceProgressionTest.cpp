// Display names, the paid rename, unlock and boost purchases and the match start, on a scripted
// transport.
#include <functional>

#include "core/Constants.h"
#include "online/OnlineUtils.h"
#include "online/PlayFabInterface.h"
#include "tests/online/SessionFixture.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab::Testing {
namespace {

using Utility::Constants;

// The tests share one pattern: call PlayFabInterface, check the request that went out, answer it
// with a scripted Succeed or Fail, then check the callback, Game() and the preferences.
class PlayFabInterfaceProgressionTest : public SessionFixture {
protected:
    // A paid rename from "Grimwald" to "Dunmore" with exactly the price, up to the "ChangeName" call.
    void RenameUpToChangeName(PlayFabInterface::Callback callback) {
        // Name and balance are set again on each call, so a loop can run the helper after an
        // earlier case has changed them. A balance equal to the price also shows that the price
        // check accepts equality.
        Game().Username = "Grimwald";
        Game().Currency = Constants::COST_OF_NAME_CHANGE;
        PlayFabInterface::ChangeUsername("Dunmore", std::move(callback));
        // ASSERT_EQ needs a void function and leaves only this helper when it fails; the test that
        // called it carries on.
        ASSERT_EQ(Last().operation, "UpdateUserTitleDisplayName");
        // Checked while the first request is still unanswered: the old name must be stored before
        // the backend can have accepted the new one.
        EXPECT_EQ(preferences.GetString(Constants::OLD_USERNAME), "Grimwald");
        Succeed({{"DisplayName", "Dunmore"}});
        ASSERT_EQ(Function(), "ChangeName");
        // ChangeName is called without a parameter, so neither the name nor the price travels with
        // it.
        EXPECT_FALSE(Last().body.contains("FunctionParameter"));
        // The local name changes after the first answer, before the payment is confirmed. A
        // failure of ChangeName therefore has a local name to undo as well as a remote one.
        EXPECT_EQ(Game().Username, "Dunmore");
    }
};

TEST_F(PlayFabInterfaceProgressionTest, DisplayNameDropsBlanksHyphensAndUnderscores) {
    struct Case {
        const char* given;
        const char* sent;
    };
    // The last case mixes all three characters: " A-b_c d " loses three spaces, one hyphen and one
    // underscore and becomes "Abcd", with upper and lower case kept.
    const Case cases[] = {{"Grim Wald", "GrimWald"},
                          {"Grim-Wald", "GrimWald"},
                          {"Grim_Wald", "GrimWald"},
                          {" A-b_c d ", "Abcd"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        // Record() appends to the shared list, so each case has to start with an empty one for
        // OnlyAnswer() to fit.
        answers.clear();
        OnlineUtils::SetUsername(c.given, Record());
        EXPECT_EQ(Last().operation, "UpdateUserTitleDisplayName");
        EXPECT_EQ(Last().body["DisplayName"], c.sent);
        EXPECT_EQ(Last().sessionTicket, TICKET);
        Succeed({{"DisplayName", c.sent}});
        EXPECT_TRUE(OnlyAnswer().IsSuccess);
        EXPECT_EQ(Game().Username, c.sent);
    }
}

TEST_F(PlayFabInterfaceProgressionTest, DisplayNameStoresWhatTheBackendAnswers) {
    PlayFabInterface::SetUserName("Grimwald", Record());
    // The answer differs from the requested name on purpose. With an echoed name the test could
    // not tell whether the request or the answer was stored.
    Succeed({{"DisplayName", "Grimwald2"}});
    EXPECT_EQ(Game().Username, "Grimwald2");

    // A third value, so that an untouched name can be told apart from both "Taken" and the earlier
    // "Grimwald2".
    Game().Username = "Before";
    PlayFabInterface::SetUserName("Taken", Record());
    Fail(400, "NameNotAvailable", 1058, "Name not available");
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1].ErrorMessage.Message, "Name not available");
    EXPECT_EQ(Game().Username, "Before");
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "Error setting display name: Name not available"),
              1);
}

TEST_F(PlayFabInterfaceProgressionTest, PaidRenameNeedsThePriceBeforeAnythingIsSent) {
    // One below the price. The message puts the price at 500, so 499 is refused here while the
    // exact price passes in RenameUpToChangeName.
    Game().Currency = Constants::COST_OF_NAME_CHANGE - 1;
    PlayFabInterface::ChangeUsername("Dunmore", Record());
    EXPECT_EQ(OnlyAnswer().ErrorMessage.Message, "Not enough GP! Need 500");
    EXPECT_EQ(Sent(), 0u);
    // The price check comes before the old name is stored, so a refused call leaves no trace of a
    // rename in the preferences.
    EXPECT_FALSE(preferences.HasKey(Constants::OLD_USERNAME));
}

TEST_F(PlayFabInterfaceProgressionTest, AcceptedPaidRenameKeepsTheNewName) {
    RenameUpToChangeName(Record());
    // The result reports a balance of 0, yet the balance below stays at the full price: unlike a
    // purchase, a rename does not apply the "Currency" of its result.
    Succeed(ScriptResult({{"Success", true}, {"DisplayName", "Dunmore"}, {"Currency", 0}}));
    EXPECT_TRUE(OnlyAnswer().IsSuccess);
    EXPECT_EQ(Game().Username, "Dunmore");
    EXPECT_EQ(Game().Currency, Constants::COST_OF_NAME_CHANGE) << "the caller takes the price off";
    // The two requests are the display name update and ChangeName; success sends no restore.
    EXPECT_EQ(Sent(), 2u);
}

TEST_F(PlayFabInterfaceProgressionTest, EveryFailedPaidRenamePutsTheOldNameBack) {
    struct Case {
        const char* name;
        // Held as a function because the answer can be given only once ChangeName is waiting;
        // building the table answers nothing.
        std::function<void()> refuse;
        const char* message;
    };
    // The script's own text is passed on when there is one. A false flag and an unreadable one
    // both get the fallback text with the price, so an unreadable flag counts as a refusal.
    const Case cases[] = {
        {"script refusal", [this] { Succeed(ScriptError("Not enough GP")); }, "Not enough GP"},
        {"no success flag",
         [this] {
             Succeed(ScriptResult({{"Success", false}}));
         },
         "Not enough currency. Need 500"},
        {"unparseable success",
         [this] {
             Succeed(ScriptResult({{"Success", "perhaps"}}));
         },
         "Not enough currency. Need 500"},
        {"request error", [this] { Fail(503, "ServiceUnavailable", 1123, "timed out"); }, "timed out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        // Both values are captured inside the callback, because the order of events can't be seen
        // afterwards. In the first case two requests are out when the answer arrives and three
        // once the restore has followed.
        std::size_t sentAtAnswer = 0;
        std::string nameAtAnswer;
        RenameUpToChangeName([&](const Response& response) {
            answers.push_back(response);
            sentAtAnswer = Sent();
            nameAtAnswer = Game().Username;
        });
        c.refuse();
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_FALSE(answers[0].IsSuccess);
        EXPECT_EQ(answers[0].ErrorMessage.Message, c.message);
        EXPECT_EQ(nameAtAnswer, "Grimwald") << "the caller already sees the old name";
        EXPECT_EQ(Sent(), sentAtAnswer + 1) << "the old name goes out after the answer";
        EXPECT_EQ(Last().operation, "UpdateUserTitleDisplayName");
        EXPECT_EQ(Last().body["DisplayName"], "Grimwald") << "the pending change is dropped";
        // The key is gone while the restore is still unanswered, so its removal does not depend on
        // that request succeeding.
        EXPECT_FALSE(preferences.HasKey(Constants::OLD_USERNAME));
        // Completes the restore before the next case starts its own rename, and shows that its
        // answer does not reach the callback a second time.
        Succeed({{"DisplayName", "Grimwald"}});
        EXPECT_EQ(answers.size(), 1u) << "the restore answers nobody";
    }
}

TEST_F(PlayFabInterfaceProgressionTest, RefusedNewNameIsAnsweredAndTheOldOneSentAgain) {
    Game().Username = "Grimwald";
    // More than the price, so the refusal comes from the backend and not from the local check.
    Game().Currency = 900;
    PlayFabInterface::ChangeUsername("Taken", Record());
    Fail(400, "NameNotAvailable", 1058, "Name not available");
    EXPECT_EQ(OnlyAnswer().ErrorMessage.Message, "Name not available");
    EXPECT_EQ(Game().Username, "Grimwald");
    EXPECT_EQ(Last().body["DisplayName"], "Grimwald") << "a lost answer may have left the name pending";
    EXPECT_FALSE(preferences.HasKey(Constants::OLD_USERNAME));
    EXPECT_EQ(Sent(), 2u) << "no ChangeName";
}

TEST_F(PlayFabInterfaceProgressionTest, UnlockPurchaseArguments) {
    struct Case {
        const char* unlockable;
        bool isSkin;
        json argument;
    };
    // A colon name is sent whole and sets isGunUnlock. A skin name is split at its first
    // underscore: "GrenadeLauncher_Pumpkin_Old" gives the gun "GrenadeLauncher" and the skin
    // "Pumpkin_Old", where a split at the last one would give "GrenadeLauncher_Pumpkin" and "Old".
    // Other unlocks carry no isSkinUnlock or gun key at all, and the comparison of whole objects
    // would catch an extra one.
    const Case cases[] = {
        {"Minigun", false, {{"unlockable", "Minigun"}, {"isGunUnlock", false}}},
        {"Glock:RedDotSight", false, {{"unlockable", "Glock:RedDotSight"}, {"isGunUnlock", true}}},
        {"Glock_Golden",
         true,
         {{"unlockable", "Golden"}, {"isGunUnlock", false}, {"isSkinUnlock", true}, {"gun", "Glock"}}},
        {"GrenadeLauncher_Pumpkin_Old",
         true,
         {{"unlockable", "Pumpkin_Old"},
          {"isGunUnlock", false},
          {"isSkinUnlock", true},
          {"gun", "GrenadeLauncher"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unlockable);
        PlayFabInterface::PurchaseUnlock(c.unlockable, c.isSkin, Record());
        EXPECT_EQ(Function(), "PurchaseUnlock");
        EXPECT_EQ(Argument(), c.argument);
        EXPECT_EQ(Last().body["SpecificRevision"], Constants::CLOUDSCRIPT_REVISION);
        EXPECT_EQ(Last().body["GeneratePlayStreamEvent"], true);
    }
}

TEST_F(PlayFabInterfaceProgressionTest, SkinPurchaseWithoutGunIsRefusedUnsent) {
    // The skin flag demands a gun in front of an underscore; "Golden" has none, so the call is
    // answered locally.
    PlayFabInterface::PurchaseUnlock("Golden", true, Record());
    EXPECT_FALSE(OnlyAnswer().IsSuccess);
    EXPECT_EQ(Sent(), 0u);
}

TEST_F(PlayFabInterfaceProgressionTest, PurchaseResultSetsTheBalanceAndStatistics) {
    Game().Currency = 4000;
    PlayFabInterface::PurchaseUnlock("Minigun", false, Record());
    // With 4000 before, adding 1250 would give 5250, so the test separates setting from adding.
    // "Bogus" is an unknown key: it must not disturb the update, but it stays in the result handed
    // to the caller.
    json result = {
        {"Success", true}, {"Currency", 1250}, {"Level", 12}, {"Unlocked", "Minigun"}, {"Bogus", 3}};
    Succeed(ScriptResult(result));
    Response answer = OnlyAnswer();
    ASSERT_TRUE(answer.IsSuccess);
    EXPECT_EQ(Game().Currency, 1250) << "the new balance, not a difference";
    EXPECT_EQ(Game().PlayerStats.Level, 12);
    ASSERT_NE(DataOf<json>(answer), nullptr);
    EXPECT_EQ(*DataOf<json>(answer), result);
    EXPECT_FALSE(Game().UserData.Unlocked_Minigun) << "the caller applies the unlock";
}

TEST_F(PlayFabInterfaceProgressionTest, RefusedOrMalformedPurchaseAppliesNothing) {
    struct Case {
        const char* name;
        json data;
        const char* message;
    };
    const Case cases[] = {
        {"script refusal", ScriptError("Not enough GP"), "Not enough GP"},
        {"no result", ScriptResult(nullptr), "Invalid purchase answer"},
        {"result not an object", ScriptResult("done"), "Invalid purchase answer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        Game().Currency = 300;
        PlayFabInterface::BoostPowerup("Health", Record());
        EXPECT_EQ(Function(), "PurchasePowerupBoost");
        EXPECT_EQ(Argument(), (json{{"powerup", "Health"}}));
        Succeed(c.data);
        EXPECT_EQ(OnlyAnswer().ErrorMessage.Message, c.message);
        EXPECT_EQ(Game().Currency, 300);
    }
    Game().Currency = 300;
    PlayFabInterface::BoostPowerup("Health", Record());
    // The answer is an object, so it passes the form check that stopped the cases above; just the
    // unusable balance is left out.
    Succeed(ScriptResult({{"Currency", "a lot"}}));
    EXPECT_EQ(Game().Currency, 300) << "a balance that is no integer is logged and skipped";
}

TEST_F(PlayFabInterfaceProgressionTest, StartGameSendsTheEquippedPowerupsInOrder) {
    Game().UserData.Health_Equipped = true;
    Game().UserData.DoubleDamage_Equipped = true;
    Game().UserData.DoubleDamage_Boosted = true;
    Game().UserData.Grenade_Boosted = true;  // boosted but not equipped: not sent
    PlayFabInterface::StartGame(Model::Difficulty::Hard, true, "Grapevine", Record());
    EXPECT_EQ(Function(), "StartGame");
    // Hard is sent as 1 and the time trial flag as the number 1, not as true, which json would
    // compare as unequal. Arrays compare by position, so the order of the powerups is part of the
    // check.
    json expected = {
        {"difficulty", 1},
        {"isTimeTrial", 1},
        {"level", "Grapevine"},
        {"powerups",
         {{{"IsBoosted", false}, {"Name", "Health"}}, {{"IsBoosted", true}, {"Name", "DoubleDamage"}}}}};
    EXPECT_EQ(Argument(), expected);
    Succeed(ScriptResult({{"Success", true}, {"MatchId", "m"}}));
    EXPECT_TRUE(OnlyAnswer().IsSuccess);

    PlayFabInterface::StartGame(Model::Difficulty::Classic, false, "Chicago", Record());
    EXPECT_EQ(Argument()["isTimeTrial"], 0);
    EXPECT_EQ(Argument()["difficulty"], 0);
    // The list is not cleared between the three starts, so back() picks the latest answer.
    Succeed(ScriptError("Level is locked: Chicago"));
    EXPECT_EQ(answers.back().ErrorMessage.Message, "Level is locked: Chicago");

    PlayFabInterface::StartGame(Model::Difficulty::Nightmare, false, "Chicago", Record());
    Fail(503, "ServiceUnavailable", 1123, "timed out");
    EXPECT_FALSE(answers.back().IsSuccess);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "Error calling start game: timed out"), 1);
}

TEST_F(PlayFabInterfaceProgressionTest, UsePowerupSendsAndAnswersNothing) {
    PlayFabInterface::UsePowerup("Health", 3, 50, "Glock", "Normal", Record());
    // Gives a queued request or answer the chance to come through before the checks. The callback
    // is not invoked at all, so a caller must not wait for it.
    Pump();
    EXPECT_EQ(Sent(), 0u);
    EXPECT_TRUE(answers.empty());
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Social::Playfab::Testing
