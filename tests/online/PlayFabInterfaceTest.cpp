/*
 * Checks the rules that the backend calls share: who is turned away without a session, how
 * failures are logged and answered, which session and script revision a request carries, and which
 * callback an answer reaches. Guards and a missing client answer before the call returns, while
 * sent requests stay open until the scripted transport answers them. Two sessions are kept apart,
 * the one in the game state and the client's own, and several tests give them different tickets to
 * show which one is used.
 */
#include "online/PlayFabInterface.h"

#include <functional>

#include "online/AuthenticationContext.h"
#include "tests/online/OnlineFixture.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab::Testing {
namespace {

using Guarded = std::function<void(PlayFabInterface::Callback)>;

struct GuardCase {
    const char* name;
    // Takes the callback as an argument so that one entry can be run both with a recorder and with
    // no callback.
    Guarded call;
};

// Operations that need the game state's session. A new one belongs in this table to be covered by
// the guard test; both forms of UpdatePlayerData are listed because callers can enter through
// either.
std::vector<GuardCase> SessionGuardedOperations() {
    return {
        {"UpdateStats",
         [](auto cb) {
             PlayFabInterface::UpdateStats({{"TotalScore", 1}}, "m-1", cb);
         }},
        {"UpdatePlayerData pair",
         [](auto cb) { PlayFabInterface::UpdatePlayerData("SelectedGun", "M4A1", cb); }},
        {"UpdatePlayerData map",
         [](auto cb) {
             PlayFabInterface::UpdatePlayerData({{"SelectedGun", "M4A1"}}, cb);
         }},
        {"GetUserData", [](auto cb) { PlayFabInterface::GetUserData(cb); }},
        {"GetStats", [](auto cb) { PlayFabInterface::GetStats(cb); }},
        {"GetCurrencyForPlayer", [](auto cb) { PlayFabInterface::GetCurrencyForPlayer(cb); }},
    };
}

class PlayFabInterfaceTest : public OnlineFixture {};

TEST_F(PlayFabInterfaceTest, SessionGuardAnswersAtOnceAndSendsNothing) {
    for (const GuardCase& c : SessionGuardedOperations()) {
        SCOPED_TRACE(c.name);
        answers.clear();
        c.call(Record());
        // Checked before Pump(), so the answer must come from within the call itself.
        ASSERT_EQ(answers.size(), 1u) << "answered before returning";
        EXPECT_FALSE(answers[0].IsSuccess);
        EXPECT_EQ(answers[0].ErrorMessage.Message, "Not logged into PlayFab!");
        c.call(nullptr);  // an absent callback is simply not invoked
    }
    // Runs after all the calls, so that a request put off until later would still show up in the
    // count.
    Pump();
    EXPECT_EQ(Sent(), 0u);
}

TEST_F(PlayFabInterfaceTest, LoggedInGuardAnswersItsOwnText) {
    EXPECT_FALSE(PlayFabInterface::RequireLoggedIn(Record()));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].ErrorMessage.Message, "Not logged in!");
    // This flag alone opens the guard; no authentication context is set here. It is a different
    // condition from the session guard above, with its own text.
    Game().IsLoggedIn = true;
    EXPECT_TRUE(PlayFabInterface::RequireLoggedIn(Record()));
    // Still the one answer from the refused call: a guard that passes must leave the callback
    // alone, because the operation behind it will answer.
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(PlayFabInterfaceTest, RequestErrorIsLoggedWithTheReportAndAnsweredWithTheMessage) {
    // CheckVersion goes out without a session, which makes it a handy plain request for the error
    // tests.
    PlayFabInterface::CheckVersion(Record());
    ASSERT_TRUE(answers.empty()) << "held until the transport answers";
    Fail(503, "ServiceUnavailable", 1123, "The backend is resting");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].IsSuccess);
    EXPECT_EQ(answers[0].ErrorMessage.Message, "The backend is resting");
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "PlayFab Error: /Client/GetTitleData: The backend is resting"));
}

TEST_F(PlayFabInterfaceTest, ErrorWithoutCallbackIsStillLogged) {
    PlayFabInterface::CheckVersion(nullptr);
    Fail(500, "InternalServerError", 1123, "boom");
    EXPECT_TRUE(answers.empty());
    // Logging must not hang on the callback, or a failure that nobody listens to would go
    // unnoticed.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "PlayFab Error: "), 1u);
}

TEST_F(PlayFabInterfaceTest, CloudScriptRequestRunsThePinnedRevisionOnTheSession) {
    Game().AuthenticationContext = std::make_shared<services::AuthenticationContext>(TICKET, PLAYER_ID);
    // An unusual value, to show that the revision follows this field and is not fixed in the
    // request.
    Game().CloudscriptVersion = 512;
    json withParameter = PlayFabInterface::GetCloudScriptRequest("StartGame", {{"level", "Grapevine"}});
    EXPECT_EQ(withParameter["FunctionName"], "StartGame");
    EXPECT_EQ(withParameter["FunctionParameter"], (json{{"level", "Grapevine"}}));
    EXPECT_EQ(withParameter["GeneratePlayStreamEvent"], true);
    EXPECT_EQ(withParameter["RevisionSelection"], "Specific");
    EXPECT_EQ(withParameter["SpecificRevision"], 512);
    EXPECT_EQ(withParameter["AuthenticationContext"]["ClientSessionTicket"], TICKET);
    // With no parameter given the key is left out altogether, not sent as null.
    EXPECT_FALSE(PlayFabInterface::GetCloudScriptRequest("ClearGameInfo").contains("FunctionParameter"));
}

TEST_F(PlayFabInterfaceTest, RequestsCarryTheGameStateSessionNotTheClientOne) {
    // A ticket of its own, so the request shows whether it was taken from here or from the client.
    Game().AuthenticationContext =
        std::make_shared<services::AuthenticationContext>("game-ticket", PLAYER_ID);
    PlayFabInterface::UpdateStats({{"TotalScore", 5}}, "m-1", nullptr);
    services::ScriptedTransport::Request sent = Last();
    EXPECT_EQ(sent.operation, "ExecuteCloudScript");
    EXPECT_EQ(sent.sessionTicket, "game-ticket");
    // GetCloudScriptRequest puts the context into the request object, so it has to be taken out
    // again before sending; the ticket travels separately.
    EXPECT_FALSE(sent.body.contains("AuthenticationContext")) << "the context never goes on the wire";
    EXPECT_EQ(sent.body["SpecificRevision"], 479);
}

TEST_F(PlayFabInterfaceTest, WithoutAClientEveryRequestFailsOnce) {
    PlayFabInterface::SetClient(nullptr);
    PlayFabInterface::CheckVersion(Record());
    // Answered without Pump(): there is no transport to wait for, and the callback must still run
    // exactly once.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].IsSuccess);
    EXPECT_EQ(answers[0].ErrorMessage.Message, "No backend client is configured");
    PlayFabInterface::ForgetAllCredentials();  // harmless without a client
}

TEST_F(PlayFabInterfaceTest, UpdateCurrencySetsTheThreeKnownBalances) {
    PlayFabInterface::UpdateCurrency("GP", 1250);
    PlayFabInterface::UpdateCurrency("CT", 3);
    PlayFabInterface::UpdateCurrency("VT", 2);
    // An unknown code must be ignored; had it fallen through to one of the balances, 99 would show
    // up below.
    PlayFabInterface::UpdateCurrency("RM", 99);
    EXPECT_EQ(Game().Currency, 1250);
    EXPECT_EQ(Game().ChallengeTokens, 3);
    EXPECT_EQ(Game().VideoTokens, 2);
}

TEST_F(PlayFabInterfaceTest, SocialLoginStubsAnswerTheirFailureWithoutARequest) {
    PlayFabInterface::LinkFacebookUser(Record(), true);
    PlayFabInterface::LoginWithFacebook(Record());
    ASSERT_EQ(answers.size(), 2u);
    for (const Response& answer : answers) {
        EXPECT_FALSE(answer.IsSuccess);
        EXPECT_EQ(
            answer.ErrorMessage.Message,
            "Facebook SDK was casuing super slow editor so removed it and commented out all the facebook "
            "code");
    }
    EXPECT_EQ(client.TitleId(), "DUNMARCH");
    EXPECT_EQ(Sent(), 0u);
}

TEST_F(PlayFabInterfaceTest, UnlinkUsesTheClientSessionAndAnswersSuccess) {
    // Set so that the check can fail: if the call used the game state's session, "game-ticket"
    // would appear in place of the empty ticket.
    Game().AuthenticationContext =
        std::make_shared<services::AuthenticationContext>("game-ticket", PLAYER_ID);
    PlayFabInterface::UnlinkFacebookAccount(Record());
    EXPECT_EQ(Last().operation, "UnlinkFacebookAccount");
    EXPECT_EQ(Last().sessionTicket, "") << "the client's own session (none yet), not the game state's";
    Succeed(json::object());
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].IsSuccess);
}

TEST_F(PlayFabInterfaceTest, ForgetAllCredentialsClearsTheClientSession) {
    LogIn();
    ASSERT_TRUE(client.IsClientLoggedIn());
    PlayFabInterface::ForgetAllCredentials();
    EXPECT_FALSE(client.IsClientLoggedIn());
}

TEST_F(PlayFabInterfaceTest, AnswersArriveInAnyOrderEachToItsOwnCallback) {
    Game().AuthenticationContext = std::make_shared<services::AuthenticationContext>(TICKET, PLAYER_ID);
    std::vector<std::string> order;
    PlayFabInterface::GetStats([&](const Response&) { order.push_back("stats"); });
    PlayFabInterface::GetCurrencyForPlayer([&](const Response&) { order.push_back("currency"); });
    // The ids come in the order of sending, so index 0 is the statistics request and index 1 the
    // currency request.
    std::vector<std::size_t> pending = transport->PendingIds();
    ASSERT_EQ(pending.size(), 2u);
    // The later request is answered first, with a Pump() after each answer so that the callbacks
    // run one at a time. Matching answers to callbacks by order of sending would record "stats"
    // first and give the balance to the wrong handler.
    transport->Succeed(pending[1], {{"VirtualCurrency", {{"GP", 7}}}});
    Pump();
    transport->Succeed(pending[0], {{"Statistics", json::array()}});
    Pump();
    EXPECT_EQ(order, (std::vector<std::string>{"currency", "stats"}));
    EXPECT_EQ(Game().Currency, 7);
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Social::Playfab::Testing
