/*
 * Handles the login and account requests of the backend. Each handler that takes input checks the
 * body's fields first, then does its database work inside InTransaction through Accounts,
 * DisplayNames and Wallet, and returns the JSON answer. Both logins end in LoginAnswer, which
 * records the login, opens a session and adds the extra data the client asked for. The two e-mail
 * password operations split their work into two transactions with the hashing between them, so
 * what the first one found is checked again in the second.
 */
#include "backend/AccountOperations.h"

#include "backend/Accounts.h"
#include "backend/Arguments.h"
#include "backend/DisplayNames.h"
#include "backend/Errors.h"
#include "backend/ReadOnlyData.h"
#include "backend/Sessions.h"
#include "backend/TextRules.h"
#include "backend/UtcTime.h"
#include "backend/Wallet.h"

namespace backend {
namespace {

using nlohmann::json;

constexpr std::size_t MAX_CUSTOM_ID = 100;

// Refusal::Api makes a bad field throw an ApiError rather than a ScriptError.
Arguments RequestFields(OperationCall& call) {
    return Arguments(call.Body(), Arguments::Refusal::Api);
}

// A missing or overlong "TitleId" is refused as an invalid parameter by Text; a well-formed but
// different one gets error 1004.
void RequireTitle(OperationCall& call, const Arguments& fields) {
    if (fields.Text("TitleId", 64) != call.Config().titleId) {
        throw ApiError(400, "InvalidTitleId", 1004, "The title id does not name this backend");
    }
}

// Returns null when the client sent no "InfoRequestParameters", and an object otherwise, which
// stays empty when no flag is set. LoginAnswer relies on that difference to leave the payload out.
// A flag that is absent counts as false, but one that is not a boolean refuses the request.
json InfoPayload(RequestContext& context, const std::string& playerId, const Arguments& fields) {
    if (!fields.Has("InfoRequestParameters"))
        return nullptr;
    Arguments flags(fields.Object("InfoRequestParameters"), Arguments::Refusal::Api);
    json payload = json::object();
    if (flags.OptionalBool("GetPlayerProfile").value_or(false)) {
        json profile = {{"PlayerId", playerId}};
        std::string name = DisplayNames(context, playerId).Current();
        // A player without a display name gets a profile with no "DisplayName" key, not an empty
        // text.
        if (!name.empty())
            profile["DisplayName"] = name;
        payload["PlayerProfile"] = profile;
    }
    if (flags.OptionalBool("GetUserReadOnlyData").value_or(false)) {
        payload["UserReadOnlyData"] = ReadOnlyData::Build(context, playerId);
    }
    if (flags.OptionalBool("GetUserVirtualCurrency").value_or(false)) {
        Wallet wallet(context, playerId);
        payload["UserVirtualCurrency"] = wallet.Balances();
        payload["UserVirtualCurrencyRechargeTimes"] = wallet.RechargeTimes();
    }
    return payload;
}

// Runs inside the caller's transaction, with the player row already present. The order matters:
// the old login time is read before it is overwritten, and the session is created after the
// expired ones are purged.
json LoginAnswer(OperationCall& call, RequestContext& context, const std::string& playerId, bool created,
                 const Arguments& fields) {
    // Read before RecordLogin, so the client sees the previous login. For an account created in
    // this same request the row already holds the creation time, so that is what it gets.
    std::int64_t lastLogin =
        context.db.QueryInt("SELECT last_login_ms FROM players WHERE player_id = ?", playerId)
            .value_or(call.NowMs());
    Accounts(context).RecordLogin(playerId);
    Sessions::PurgeExpired(context.db, call.NowMs());
    json answer = {{"PlayFabId", playerId},
                   {"SessionTicket", Sessions::Create(context.db, playerId, call.NowMs(),
                                                      call.Config().sessionLifetimeSeconds)},
                   {"NewlyCreated", created},
                   {"LastLoginTime", UtcTime::FormatIso8601(lastLogin)}};
    json payload = InfoPayload(context, playerId, fields);
    if (!payload.is_null())
        answer["InfoResultPayload"] = payload;
    return answer;
}

// Finds the account by its custom id, or creates it when "CreateAccount" is true. Lookup, creation
// and session share one transaction. For example, a first call with "CreateAccount" true answers
// "NewlyCreated" true, and a repeat with the same id finds the row and answers false.
json LoginWithCustomId(OperationCall& call) {
    Arguments fields = RequestFields(call);
    RequireTitle(call, fields);
    std::string customId = fields.Text("CustomId", MAX_CUSTOM_ID);
    // Text has limited the length; this adds the rule on characters. Refuse throws, so an invalid
    // id does not reach the database.
    if (!TextRules::IsValidIdentifier(customId, MAX_CUSTOM_ID))
        fields.Refuse("\"CustomId\" has invalid characters");
    // Absent means false, so a client that forgets the flag gets "AccountNotFound" for an unknown
    // id instead of a new account.
    bool createAccount = fields.OptionalBool("CreateAccount").value_or(false);
    return call.InTransaction([&](RequestContext& context, const std::string&) {
        Accounts accounts(context);
        std::optional<std::string> playerId = accounts.FindByCustomId(customId);
        bool created = false;
        if (!playerId) {
            if (!createAccount)
                throw ApiError(400, "AccountNotFound", 1001, "User not found");
            playerId = accounts.Create(customId);
            created = true;
        }
        return LoginAnswer(call, context, *playerId, created, fields);
    });
}

// Two different errors come from here: a missing, non-text or overlong value is an invalid
// parameter, while a text that is no address gets error 1005.
std::string ValidEmail(const Arguments& fields, std::string_view key) {
    std::string email = fields.Text(key, TextRules::MAX_EMAIL);
    if (!TextRules::IsValidEmail(email))
        throw ApiError(400, "InvalidEmailAddress", 1005, "Invalid email address");
    return email;
}

json LoginWithEmailAddress(OperationCall& call) {
    Arguments fields = RequestFields(call);
    RequireTitle(call, fields);
    std::string email = ValidEmail(fields, "Email");
    // A login checks just the type and length of the password; the rule for acceptable new
    // passwords belongs to AddUsernamePassword.
    std::string password = fields.Text("Password", TextRules::MAX_PASSWORD);
    std::optional<EmailLogin> login;
    // This transaction just looks up the stored hash and carries it out through login; the null it
    // returns is not used.
    call.InTransaction([&](RequestContext& context, const std::string&) -> json {
        login = Accounts(context).FindEmailLogin(email);
        return nullptr;
    });
    // Hashing runs outside the database lock; an unknown address costs the same hash so that
    // the answer time does not tell which addresses exist.
    bool matches = false;
    if (login) {
        matches = Accounts::Matches(login->password, password);
    } else {
        Accounts::HashNewPassword(password);
    }
    // An unknown address and a wrong password share one error, so the answer does not tell them
    // apart. Past this line login is known to hold a value, since matches can become true in that
    // branch alone.
    if (!matches)
        throw ApiError(400, "InvalidEmailOrPassword", 1142, "Invalid email address or password");
    return call.InTransaction([&](RequestContext& context, const std::string&) {
        // The account was read in an earlier transaction and may have gone while the hash was
        // computed, so it is looked up again before a session is made for it.
        if (!Accounts(context).Exists(login->playerId)) {
            throw ApiError(400, "InvalidEmailOrPassword", 1142, "Invalid email address or password");
        }
        return LoginAnswer(call, context, login->playerId, false, fields);
    });
}

// Adds an e-mail login to the account of the calling session. The password rules are checked
// before the first transaction and the hash is made between the two, so a request that is going to
// be refused costs no hash in the usual case.
json AddUsernamePassword(OperationCall& call) {
    Arguments fields = RequestFields(call);
    std::string email = ValidEmail(fields, "Email");
    std::string password = fields.Text("Password", TextRules::MAX_PASSWORD);
    if (!TextRules::IsValidPassword(password)) {
        throw ApiError(400, "InvalidPassword", 1007, "Passwords must be 6 to 100 characters");
    }
    // Without a "Username" the empty text is stored and sent back.
    std::string username = fields.OptionalText("Username", TextRules::MAX_DISPLAY_NAME).value_or("");
    // The session and the address are checked before the costly hash, and again when writing.
    call.InTransaction([&](RequestContext& context, const std::string& playerId) -> json {
        Accounts(context).CheckEmailLoginAllowed(playerId, email);
        return nullptr;
    });
    PasswordHash hash = Accounts::HashNewPassword(password);
    // Another request may have taken the address during the hash; AttachEmailLogin repeats the
    // check in the same transaction as its write.
    return call.InTransaction([&](RequestContext& context, const std::string& playerId) -> json {
        Accounts(context).AttachEmailLogin(playerId, email, hash, username);
        return {{"Username", username}};
    });
}

// Sets the contact address, which is kept apart from the login address: changing it leaves the
// e-mail login as it is.
json AddOrUpdateContactEmail(OperationCall& call) {
    Arguments fields = RequestFields(call);
    std::string email = ValidEmail(fields, "EmailAddress");
    return call.InTransaction([&](RequestContext& context, const std::string& playerId) -> json {
        Accounts(context).SetContactEmail(playerId, email);
        return json::object();
    });
}

// No social login exists, so there is never a link to remove; the answer is a plain success.
json UnlinkFacebookAccount(OperationCall& call) {
    return call.InTransaction([](RequestContext&, const std::string&) -> json { return json::object(); });
}

// Answers with the name that DisplayNames::Request returns, so the client should show that one and
// not what it sent.
json UpdateUserTitleDisplayName(OperationCall& call) {
    Arguments fields = RequestFields(call);
    std::string name = fields.Text("DisplayName", 64);
    return call.InTransaction([&](RequestContext& context, const std::string& playerId) -> json {
        return {{"DisplayName", DisplayNames(context, playerId).Request(name)}};
    });
}

}  // namespace

// The flag is false for the two logins, whose callbacks ignore the player id they are handed, and
// true for the operations that act on the caller's account.
void AccountOperations::Register(OperationTable& table) {
    table.Add("LoginWithCustomID", {false, LoginWithCustomId});
    table.Add("LoginWithEmailAddress", {false, LoginWithEmailAddress});
    table.Add("AddUsernamePassword", {true, AddUsernamePassword});
    table.Add("AddOrUpdateContactEmail", {true, AddOrUpdateContactEmail});
    table.Add("UnlinkFacebookAccount", {true, UnlinkFacebookAccount});
    table.Add("UpdateUserTitleDisplayName", {true, UpdateUserTitleDisplayName});
}

}  // namespace backend
