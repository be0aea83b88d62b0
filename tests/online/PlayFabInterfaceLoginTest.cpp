/*
 * Follows a device login from Initialize to its answer, and the version and session checks that
 * rest on it. A login takes two requests in a row: the login itself, whose payload fills the game
 * state, and a title data read that sets the cloud script revision; the caller is answered after
 * the second. CheckToken starts that same chain again when the session is absent or expired. The
 * tests play the server by answering each request in order, so the calls to Succeed and Fail have
 * to follow the order in which requests go out.
 */
#include <optional>

#include "core/Constants.h"
#include "core/Utils.h"
#include "online/AuthenticationContext.h"
#include "online/PlayFabInterface.h"
#include "tests/online/OnlineFixture.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab::Testing {
namespace {

using Utility::Utils;

class PlayFabInterfaceLoginTest : public OnlineFixture {};

// A payload with one value for each part of the state that the login fills. Read-only data arrives
// as text even for a boolean or a number, so "True" and "7" have to be converted. XX is an extra
// currency beside the three that the tests look up.
json FullPayload() {
    return {{"PlayerProfile", {{"PlayerId", OnlineFixture::PLAYER_ID}, {"DisplayName", "Grimwald"}}},
            {"UserVirtualCurrency", {{"GP", 1500}, {"CT", 2}, {"VT", 1}, {"XX", 9}}},
            {"UserVirtualCurrencyRechargeTimes",
             {{"CT", {{"RechargeTime", "2030-01-02T03:04:05Z"}, {"SecondsToRecharge", 60}}}}},
            {"UserReadOnlyData",
             {{"Unlocked_Minigun", {{"Value", "True"}}},
              {"SelectedGun", {{"Value", "M4A1"}}},
              {"Level", {{"Value", "7"}}}}}};
}

// The info flags are compared with a list of three that must be true; a flag outside it must be
// sent as false, so the login does not fetch data nobody reads.
TEST_F(PlayFabInterfaceLoginTest, DeviceLoginAsksForProfileDataAndBalancesOnly) {
    PlayFabInterface::Initialize(Record());
    services::ScriptedTransport::Request login = Last();
    EXPECT_EQ(login.operation, "LoginWithCustomID");
    // No session exists before the login, so the request carries an empty ticket.
    EXPECT_EQ(login.sessionTicket, "");
    EXPECT_EQ(login.body["TitleId"], "DUNMARCH");
    EXPECT_EQ(login.body["CustomId"], Utils::GetPlayFabLoginId());
    const json& flags = login.body["InfoRequestParameters"];
    for (const auto& [flag, value] : flags.items()) {
        bool wanted =
            flag == "GetPlayerProfile" || flag == "GetUserReadOnlyData" || flag == "GetUserVirtualCurrency";
        EXPECT_EQ(value.get<bool>(), wanted) << flag;
    }
    EXPECT_EQ(client.TitleId(), "DUNMARCH");
}

// The state must be complete when the callback runs, because a caller may read it at once. That is
// why the list is still empty after the first reply and filled only after the revision has been
// read.
TEST_F(PlayFabInterfaceLoginTest, LoginChainFillsTheGameStateBeforeAnswering) {
    // Differs from the 481 that the title data gives, so the check below proves that the value was
    // replaced.
    Game().CloudscriptVersion = 479;
    PlayFabInterface::Initialize(Record());
    Succeed(LoginAnswer(FullPayload()));
    EXPECT_TRUE(answers.empty()) << "the caller waits for the revision read";
    EXPECT_EQ(Last().operation, "GetTitleData");
    EXPECT_EQ(Last().body["Keys"], (json{"CloudscriptVersion"}));
    EXPECT_EQ(Last().sessionTicket, TICKET);
    Succeed(TitleData("CloudscriptVersion", "481"));

    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].IsSuccess);
    // A login answer carries no data; the results are found in the game state.
    EXPECT_FALSE(answers[0].ResponseData.has_value());
    EXPECT_TRUE(Game().IsLoggedIn);
    EXPECT_EQ(Game().Username, "Grimwald");
    EXPECT_EQ(Game().Currency, 1500);
    EXPECT_EQ(Game().ChallengeTokens, 2);
    EXPECT_EQ(Game().VideoTokens, 1);
    // The refresh time comes from the recharge entry of CT. Formatting it adds the milliseconds
    // that the payload leaves out.
    EXPECT_EQ(engine::ToIso8601(Game().ChallengeTokenRefreshTime), "2030-01-02T03:04:05.000Z");
    EXPECT_TRUE(Game().UserData.Unlocked_Minigun);
    EXPECT_EQ(Game().UserData.SelectedGun, "M4A1");
    EXPECT_EQ(Game().PlayerStats.Level, 7);
    ASSERT_TRUE(Game().AuthenticationContext);
    EXPECT_EQ(Game().AuthenticationContext->ClientSessionTicket, TICKET);
    EXPECT_EQ(Game().CloudscriptVersion, 481);
    EXPECT_EQ(Utils::GetPlayFabPlayerId(), PLAYER_ID);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, std::string("Logged in. Got PlayFabId: ") + PLAYER_ID));
}

// The reply has an id and a ticket but no payload. That is enough for a session, and name and
// balance keep their empty defaults.
TEST_F(PlayFabInterfaceLoginTest, LoginWithoutPayloadLeavesTheStateEmptyButLogsIn) {
    PlayFabInterface::Initialize(Record());
    Succeed({{"PlayFabId", PLAYER_ID}, {"SessionTicket", TICKET}});
    Succeed(TitleData("CloudscriptVersion", "479"));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].IsSuccess);
    EXPECT_EQ(Game().Username, "");
    EXPECT_EQ(Game().Currency, 0);
}

// CreateAccount depends on whether a login has ever succeeded on this device, not on the first-run
// flag. If it followed the flag, a first login that failed offline would leave later starts asking
// for an account that was never created. The device id stays the same throughout, so a retry does
// not make a second account.
TEST_F(PlayFabInterfaceLoginTest, CreateAccountUntilALoginOfThisDeviceSucceeded) {
    // A fresh install: first run.
    PlayFabInterface::Initialize(Record());
    EXPECT_EQ(Last().body["CreateAccount"], true);
    std::string deviceId = Last().body["CustomId"];
    // The menu clears the first-run flag as the login starts; that login fails.
    Utils::SetNotFirstRun();
    Fail(503, "ServiceUnavailable", 1123, "offline");

    PlayFabInterface::Initialize(Record());
    EXPECT_EQ(Last().body["CreateAccount"], true) << "no login has succeeded on this device yet";
    EXPECT_EQ(Last().body["CustomId"], deviceId);
    Succeed(LoginAnswer());
    Succeed(TitleData("CloudscriptVersion", "479"));

    // Both replies of the previous login have arrived, so the account exists and must not be asked
    // for again.
    PlayFabInterface::Initialize(Record());
    EXPECT_EQ(Last().body["CreateAccount"], false) << "a later run of the same install";
    EXPECT_EQ(Last().body["CustomId"], deviceId);
}

// The order matters: first the line of the login itself, then the general line that names the
// request path.
TEST_F(PlayFabInterfaceLoginTest, LoginErrorLogsBothLinesAndLeavesNoSession) {
    PlayFabInterface::Initialize(Record());
    Fail(400, "InvalidTitleId", 1004, "The title id does not name this backend");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].IsSuccess);
    EXPECT_EQ(answers[0].ErrorMessage.Message, "The title id does not name this backend");
    std::vector<engine::LogEntry> entries = log.Entries();
    // Protects the two indexes below when fewer entries were logged.
    ASSERT_GE(entries.size(), 2u);
    EXPECT_EQ(entries[0].message, "Error logging in: The title id does not name this backend");
    EXPECT_EQ(entries[1].message,
              "PlayFab Error: /Client/LoginWithCustomID: The title id does not name this backend");
    EXPECT_FALSE(Game().IsLoggedIn);
    EXPECT_FALSE(Game().AuthenticationContext);
}

// With this preference set, Initialize reports success although nobody is logged in, so success
// alone does not prove that a session exists.
TEST_F(PlayFabInterfaceLoginTest, SkipCreateAccountAnswersAtOnceWithoutARequest) {
    Utils::SetPreferenceBool(Utility::Constants::SKIP_CREATE_ACCOUNT, true);
    PlayFabInterface::Initialize(Record());
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].IsSuccess);
    EXPECT_EQ(Sent(), 0u);
}

// A revision that is missing, empty, not a number or too large leaves the current one in place and
// logs an error. 99999999999 is above 2147483647, the largest 32-bit signed integer. Starting from
// 500 and not from the built-in 479 shows that the value is kept, not reset.
TEST_F(PlayFabInterfaceLoginTest, RevisionPinKeepsItsValueWhenTheTitleDataGivesNone) {
    struct Case {
        const char* name;
        json data;
        int expected;
        const char* error;
    };
    const Case cases[] = {
        {"missing",
         {{"Data", json::object()}},
         500,
         "Error reading cloudscript version! Not provided in result!"},
        {"empty", TitleData("CloudscriptVersion", ""), 500,
         "Error reading cloudscript version! Not provided in result!"},
        {"not a number", TitleData("CloudscriptVersion", "v12"), 500,
         "Error parsing cloudscript version, defaulting to one in build: $479. Error: \"v12\" is not a "
         "decimal "
         "integer"},
        {"too large", TitleData("CloudscriptVersion", "99999999999"), 500,
         "Error parsing cloudscript version, defaulting to one in build: $479. Error: \"99999999999\" is out "
         "of the "
         "range of a 32-bit integer"},
        {"valid", TitleData("CloudscriptVersion", "612"), 612, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, an error logged by an earlier row could satisfy the check of a later one.
        log.Clear();
        answers.clear();
        Game().CloudscriptVersion = 500;  // the revision of an earlier login in this run
        PlayFabInterface::GetCloudscriptVersion(Record());
        Succeed(c.data);
        ASSERT_EQ(answers.size(), 1u);
        // Unusable text is still answered as success, so a bad entry in the title data does not
        // keep players out.
        EXPECT_TRUE(answers[0].IsSuccess);
        EXPECT_EQ(Game().CloudscriptVersion, c.expected);
        if (c.error) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error));
        }
    }
}

// The counterpart to the rows above: here the request itself fails, and that does fail the login.
// The context was set by the first reply and stays, so a failed answer does not mean that there is
// no session.
TEST_F(PlayFabInterfaceLoginTest, FailedRevisionReadFailsTheLoginThoughTheSessionIsSet) {
    PlayFabInterface::Initialize(Record());
    Succeed(LoginAnswer());
    Fail(500, "InternalServerError", 1123, "title data unavailable");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].IsSuccess);
    EXPECT_TRUE(Game().AuthenticationContext);
    EXPECT_EQ(Game().CloudscriptVersion, 479);
}

// An empty revision in the title data leaves the default of 479, and later script calls send it as
// their SpecificRevision.
TEST_F(PlayFabInterfaceLoginTest, LoginWithoutRevisionKeepsCalling479) {
    LogIn(json::object(), "");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].IsSuccess);
    PlayFabInterface::UpdatePlayerData("SelectedGun", "Glock", nullptr);
    EXPECT_EQ(Last().body["SpecificRevision"], 479);
}

// Only a deployed version above the build counts as out of date. The rows are built from the
// current build number, one below, equal and one above, so they hold when that number changes. A
// version that cannot be read is a failure too, with a text of its own.
TEST_F(PlayFabInterfaceLoginTest, VersionCheckComparesTheBuildWithTheDeployedVersion) {
    int build = std::stoi(Utility::Constants::BUILD_VERSION);
    struct Case {
        const char* name;
        json data;
        std::optional<std::string> failure;
    };
    const Case cases[] = {
        {"equal", TitleData("DeployedVersion", std::to_string(build)), std::nullopt},
        {"older deployed", TitleData("DeployedVersion", std::to_string(build - 1)), std::nullopt},
        {"newer deployed", TitleData("DeployedVersion", std::to_string(build + 1)),
         "Application is not up to date! Please update via the Google Play Store."},
        {"missing", {{"Data", json::object()}}, "Unable to determine if application is up to date."},
        {"empty", TitleData("DeployedVersion", ""), "Unable to determine if application is up to date."},
        {"not a number", TitleData("DeployedVersion", "7.9.7"),
         "Unable to determine if application is up to date."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        PlayFabInterface::CheckVersion(Record());
        EXPECT_EQ(Last().body["Keys"], (json{"DeployedVersion"}));
        Succeed(c.data);
        ASSERT_EQ(answers.size(), 1u);
        // An absent failure text stands for success, so one field gives both the expected flag and
        // the expected message.
        EXPECT_EQ(answers[0].IsSuccess, !c.failure.has_value());
        EXPECT_EQ(answers[0].ErrorMessage.Message, c.failure.value_or(""));
    }
}

// Without a session there is nothing to check, so CheckToken goes straight to the login, and its
// caller is answered at the end of the full chain.
TEST_F(PlayFabInterfaceLoginTest, SessionCheckWithoutSessionLogsIn) {
    PlayFabInterface::CheckToken(Record());
    EXPECT_EQ(Last().operation, "LoginWithCustomID");
    Succeed(LoginAnswer());
    Succeed(TitleData("CloudscriptVersion", "479"));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].IsSuccess);
}

// A valid session gives no answer at all, so a caller must not wait for one. An expired session
// costs three requests, the check, a new login and its revision read, and the answer comes from
// that login.
TEST_F(PlayFabInterfaceLoginTest, SessionCheckAnswersOnlyThroughANewLogin) {
    struct Case {
        const char* name;
        bool expired;
    };
    const Case cases[] = {{"valid session", false}, {"expired session", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Logs in again for each row, so both start with a session, and the count taken below
        // leaves those requests out.
        LogIn();
        answers.clear();
        std::size_t before = Sent();
        PlayFabInterface::CheckToken(Record());
        EXPECT_EQ(Last().operation, "GetTitleData");
        if (c.expired) {
            Fail(401, "NotAuthenticated", 1074, "This API method requires a valid session: NotAuthenticated");
            EXPECT_EQ(Last().operation, "LoginWithCustomID");
            Succeed(LoginAnswer());
            Succeed(TitleData("CloudscriptVersion", "479"));
            ASSERT_EQ(answers.size(), 1u);
            EXPECT_TRUE(answers[0].IsSuccess);
            EXPECT_EQ(Sent(), before + 3);
        } else {
            Succeed(TitleData("DeployedVersion", "1"));
            EXPECT_TRUE(answers.empty());
            EXPECT_EQ(Sent(), before + 1);
        }
    }
}

// The request succeeds but reports a version far above the build. An outdated build is no sign of
// an expired session, so no new login may start.
TEST_F(PlayFabInterfaceLoginTest, SessionCheckIgnoresOtherFailures) {
    LogIn();
    answers.clear();
    PlayFabInterface::CheckToken(Record());
    Succeed(TitleData("DeployedVersion", "999999"));
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(Last().operation, "GetTitleData");
}

// The refused check makes CheckToken log in again, so the search covers both the error path and
// the login. Saving first writes the values held in memory to the file, where a stored ticket
// would be found.
TEST_F(PlayFabInterfaceLoginTest, TheSessionTicketNeverReachesLogsOrPreferences) {
    LogIn(FullPayload());
    PlayFabInterface::CheckToken(nullptr);
    Fail(401, "NotAuthenticated", 1074, "This API method requires a valid session: NotAuthenticated");
    EXPECT_FALSE(LogMentions(TICKET));
    preferences.Save();
    EXPECT_EQ(engine::testing::ReadText(preferences.File()).find(TICKET), std::string::npos);
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Social::Playfab::Testing
