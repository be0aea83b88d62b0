/*
 * Drives login, email linking and display names through the backend and checks both the answers
 * and what they leave behind. A test usually logs a player in, passes the returned ticket to later
 * calls, then reads a balance or logs in again to see what was stored. Time stands still unless a
 * test advances the fixture's clock, and starting balances come from the fixture's seed data.
 * Names move through an order: the automatic name, one free rename, then changes held back until
 * ChangeName pays for them.
 */
#include "BackendFixture.h"

namespace backend::test {
namespace {

class AccountsTest : public BackendFixture {};

// The default title equals the fixture's TITLE_ID. The three info flags ask for the
// InfoResultPayload that the tests read names and balances from.
json CustomLogin(const std::string& customId, bool create, const char* title = "DUNMARCH") {
    return {{"TitleId", title},
            {"CustomId", customId},
            {"CreateAccount", create},
            {"InfoRequestParameters",
             {{"GetPlayerProfile", true}, {"GetUserReadOnlyData", true}, {"GetUserVirtualCurrency", true}}}};
}

TEST_F(AccountsTest, FirstLoginCreatesTheAccountAndReloginFindsIt) {
    json first = Data("LoginWithCustomID", CustomLogin("device-A", true));
    EXPECT_TRUE(first["NewlyCreated"].get<bool>());
    EXPECT_EQ(first["PlayFabId"].get<std::string>().size(), 16u);
    EXPECT_EQ(first["SessionTicket"].get<std::string>().size(), 32u);
    const json& payload = first["InfoResultPayload"];
    // These are the StartingBalances of the seeded economy. CT starts at 1, below its RechargeMax
    // of 3, which is why a recharge time is expected for it.
    EXPECT_EQ(payload["UserVirtualCurrency"], (json{{"GP", 1000}, {"CT", 1}, {"VT", 2}}));
    EXPECT_EQ(payload["UserReadOnlyData"]["Level"]["Value"], "1");
    EXPECT_TRUE(payload["UserVirtualCurrencyRechargeTimes"]["CT"].contains("RechargeTime"));
    EXPECT_FALSE(payload["PlayerProfile"].contains("DisplayName"));

    // With creation off, a success can come just from finding the stored account. The id stays the
    // same while the ticket is issued anew.
    json again = Data("LoginWithCustomID", CustomLogin("device-A", false));
    EXPECT_FALSE(again["NewlyCreated"].get<bool>());
    EXPECT_EQ(again["PlayFabId"], first["PlayFabId"]);
    EXPECT_NE(again["SessionTicket"], first["SessionTicket"]);
}

TEST_F(AccountsTest, LoginRefusals) {
    struct Case {
        const char* name;
        json body;
        int status;
        const char* error;
    };
    // The title is checked even when creation is allowed, and a number such as 12 is refused
    // rather than turned into text. A blank inside the id is refused like a missing id.
    const Case cases[] = {
        {"unknown id without creation", CustomLogin("device-X", false), 400, "AccountNotFound"},
        {"another title", CustomLogin("device-X", true, "OTHER"), 400, "InvalidTitleId"},
        {"custom id not text", {{"TitleId", "DUNMARCH"}, {"CustomId", 12}}, 400, "InvalidParams"},
        {"custom id with blanks", CustomLogin("a b", true), 400, "InvalidParams"},
        {"no custom id", {{"TitleId", "DUNMARCH"}}, 400, "InvalidParams"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reply reply = Call("LoginWithCustomID", c.body);
        EXPECT_EQ(reply.httpStatus, c.status);
        // The body repeats the HTTP status as a number in "code", so both must agree.
        EXPECT_EQ(reply.body["code"], c.status);
        EXPECT_EQ(reply.body["status"], "BadRequest");
        EXPECT_EQ(reply.body["error"], c.error);
        EXPECT_TRUE(reply.body["errorMessage"].is_string());
    }
}

TEST_F(AccountsTest, ExpiredOrUnknownSessionsAnswerNotAuthenticated) {
    Player player = Login();
    EXPECT_EQ(Call("GetUserInventory", json::object(), player.ticket).httpStatus, 200);
    // An empty ticket, one with the right length of 32 that was not issued, and one of the wrong
    // length must all get the same answer.
    for (const std::string& ticket : {std::string(), std::string(32, 'a'), std::string("not-a-ticket")}) {
        SCOPED_TRACE(ticket);
        Reply reply = Call("GetUserInventory", json::object(), ticket);
        EXPECT_EQ(reply.httpStatus, 401);
        EXPECT_NE(reply.body["errorMessage"].get<std::string>().find("Authenticated"), std::string::npos);
    }
    // The lifetime is 30 * 86400 = 2,592,000 seconds from login. At 2,591,999 the ticket still
    // works; one second later it does not, so the end is exclusive and the successful call in
    // between does not extend it.
    AdvanceSeconds(SESSION_SECONDS - 1);
    EXPECT_EQ(Call("GetUserInventory", json::object(), player.ticket).httpStatus, 200);
    AdvanceSeconds(1);
    Reply expired = Call("ExecuteCloudScript", {{"FunctionName", "DailyRewardCheck"}}, player.ticket);
    EXPECT_EQ(expired.httpStatus, 401);
    EXPECT_EQ(expired.body["error"], "NotAuthenticated");
    EXPECT_NE(expired.body["errorMessage"].get<std::string>().find("Authenticated"), std::string::npos);
}

// Linking an email pays 1000 GP on top of the starting 1000, hence 2000. The login then uses a
// lower-case spelling of the address, so matching must ignore case.
TEST_F(AccountsTest, EmailLoginRecoversTheAccountAndPaysTheLinkingRewardOnce) {
    Player player = Login();
    json add = {{"Email", "Player.One@example.com"}, {"Password", "secret6"}, {"Username", "PlayerOne"}};
    Data("AddUsernamePassword", add, player.ticket);
    EXPECT_EQ(Balance(player, "GP"), 2000);

    json login = {{"TitleId", TITLE_ID}, {"Email", "player.one@example.com"}, {"Password", "secret6"}};
    json data = Data("LoginWithEmailAddress", login);
    EXPECT_EQ(data["PlayFabId"], player.id);
    // The email login body carries no InfoRequestParameters, so no payload may come back.
    EXPECT_FALSE(data.contains("InfoResultPayload"));

    // Sending the same link again must be refused before it pays, which the unchanged 2000 GP
    // shows.
    Reply again = Call("AddUsernamePassword", add, player.ticket);
    EXPECT_EQ(again.body["error"], "AccountAlreadyLinked");
    EXPECT_EQ(Balance(player, "GP"), 2000);
}

TEST_F(AccountsTest, WrongPasswordAndUnknownAddressAnswerTheSameRefusal) {
    Player player = Login();
    Data("AddUsernamePassword", {{"Email", "one@example.com"}, {"Password", "secret6"}}, player.ticket);
    // The first address exists and the second does not. Both must give the same code and text, so
    // the answer does not tell whether an address is registered.
    for (const char* email : {"one@example.com", "nobody@example.com"}) {
        SCOPED_TRACE(email);
        Reply reply =
            Call("LoginWithEmailAddress", {{"TitleId", TITLE_ID}, {"Email", email}, {"Password", "wrong!!"}});
        EXPECT_EQ(reply.httpStatus, 400);
        EXPECT_EQ(reply.body["error"], "InvalidEmailOrPassword");
        EXPECT_EQ(reply.body["errorMessage"], "Invalid email address or password");
    }
}

TEST_F(AccountsTest, EmailRegistrationRefusals) {
    Player first = Login("device-1");
    Player second = Login("device-2");
    Data("AddUsernamePassword", {{"Email", "taken@example.com"}, {"Password", "secret6"}}, first.ticket);
    struct Case {
        const char* email;
        std::string password;
        const char* error;
    };
    // Five characters are too short and 101 too long, each with its own error code. The last case
    // differs from the first player's address just in case and still counts as taken.
    const Case cases[] = {
        {"no-at-sign.example.com", "secret6", "InvalidEmailAddress"},
        {"two@@example.com", "secret6", "InvalidEmailAddress"},
        {".dot@example.com", "secret6", "InvalidEmailAddress"},
        {"ok@example.com", "12345", "InvalidPassword"},
        {"ok@example.com", std::string(101, 'p'), "InvalidParams"},
        {"TAKEN@example.com", "secret6", "EmailAddressNotAvailable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.email);
        Reply reply =
            Call("AddUsernamePassword", {{"Email", c.email}, {"Password", c.password}}, second.ticket);
        EXPECT_EQ(reply.httpStatus, 400);
        EXPECT_EQ(reply.body["error"], c.error);
    }
    EXPECT_EQ(Call("AddUsernamePassword", {{"Email", "ok@example.com"}, {"Password", std::string(100, 'p')}},
                   second.ticket)
                  .httpStatus,
              200);
}

TEST_F(AccountsTest, FirstNamesAreFreeAndLaterRenamesArePaidThroughChangeName) {
    Player player = Login();
    auto rename = [&](const char* name) {
        return Data("UpdateUserTitleDisplayName", {{"DisplayName", name}}, player.ticket);
    };
    EXPECT_EQ(rename("Player1234")["DisplayName"], "Player1234");  // the automatic name
    rename("Tutorial Name");                                       // the one free rename
    EXPECT_EQ(Refusal(player, "ChangeName"), "No name change to pay for");

    // The call answers with the new name, yet the change is merely pending: the login that follows
    // still reports "Tutorial Name".
    EXPECT_EQ(rename("Paid Name")["DisplayName"], "Paid Name");
    json login = Data("LoginWithCustomID", CustomLogin("device-1", false));
    EXPECT_EQ(login["InfoResultPayload"]["PlayerProfile"]["DisplayName"], "Tutorial Name");

    // ChangeName takes the payment and puts the pending name in place; the next login shows "Paid
    // Name".
    json paid = Result(player, "ChangeName");
    EXPECT_EQ(paid["Success"], true);
    EXPECT_EQ(paid["Currency"], 500);
    login = Data("LoginWithCustomID", CustomLogin("device-1", false));
    EXPECT_EQ(login["InfoResultPayload"]["PlayerProfile"]["DisplayName"], "Paid Name");
}

TEST_F(AccountsTest, PaidRenameRefusedWithoutGpKeepsTheOldName) {
    // "First" takes the automatic slot and "Second" the free rename, so "Third" is the change
    // waiting for payment.
    Player player = Login();
    Data("UpdateUserTitleDisplayName", {{"DisplayName", "First"}}, player.ticket);
    Data("UpdateUserTitleDisplayName", {{"DisplayName", "Second"}}, player.ticket);
    Data("UpdateUserTitleDisplayName", {{"DisplayName", "Third"}}, player.ticket);
    SetBalance(player, "GP", 499);
    EXPECT_EQ(Refusal(player, "ChangeName"), "Not enough GP");
    EXPECT_EQ(Balance(player, "GP"), 499);
    // The client restores the old name; that is free and drops the pending change.
    EXPECT_EQ(Data("UpdateUserTitleDisplayName", {{"DisplayName", "Second"}}, player.ticket)["DisplayName"],
              "Second");
    // The balance now exceeds the 499 GP that fell short, and the refusal names the missing change
    // instead of the money.
    SetBalance(player, "GP", 600);
    EXPECT_EQ(Refusal(player, "ChangeName"), "No name change to pay for");
}

TEST_F(AccountsTest, DisplayNamesAreUniqueAndValidated) {
    Player first = Login("device-1");
    Player second = Login("device-2");
    Data("UpdateUserTitleDisplayName", {{"DisplayName", "Hunter"}}, first.ticket);
    struct Case {
        std::string name;
        const char* error;
    };
    // Uniqueness ignores case, so "hUNTER" collides with "Hunter". Two characters are too few, 26
    // too many, and a tab is not accepted inside a name.
    const Case cases[] = {{"hUNTER", "NameNotAvailable"},
                          {"ab", "InvalidParams"},
                          {std::string(26, 'n'), "InvalidParams"},
                          {"tab\tname", "InvalidParams"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Call("UpdateUserTitleDisplayName", {{"DisplayName", c.name}}, second.ticket).body["error"],
                  c.error);
    }
}

}  // namespace
}  // namespace backend::test
