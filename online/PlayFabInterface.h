#pragma once
// The only gateway between the game and its backend. Static operations only: each takes a trailing
// Callback and answers it at most once with a Response, on the main thread inside the service pump
// (a guard answers at once, inside the call). An empty callback is never invoked.
//
// Set-up, before the first call: SetClient (the backend client library) and SetSecureStorage (the
// device's credential store); neither is owned, both must outlive every call. Then Initialize (the
// login); every other operation needs a successful login before it.
//
// Sources by concern:
//   PlayFabInterface.cpp           answer delivery, guards, request forms, balances
//   PlayFabInterface_Login.cpp     the login chain, the revision pin, version and session checks
//   PlayFabInterface_Email.cpp     e-mail account, its stored password, social-login stubs
//   PlayFabInterface_UserData.cpp  user data, statistics and balances, applied by field name
//   PlayFabInterface_Stats.cpp     the statistics upload and its rewards
//
// Secrets (passwords, session tickets) travel in request bodies only: no log line, preference or
// error text of this class contains one.

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/PlayerStats.h"
#include "core/ResponseError.h"
#include "core/RewardsResponse.h"
#include "core/UserData.h"

namespace engine {
class SecureStorage;
}
namespace services {
class BackendClient;
struct BackendResult;
}  // namespace services

namespace QuarnSoftware::Dunmarch::Social::Playfab {

class PlayFabInterface {
public:
    using UserData = Models::UserData;
    using PlayerStats = Models::PlayerStats;
    using RewardsResponse = Models::RewardsResponse;

    struct Response {
        using Error = Models::ResponseError;

        Response() = default;
        explicit Response(bool success) : IsSuccess(success) {}
        Response(bool success, Error errorMessage)
            : IsSuccess(success), ErrorMessage(std::move(errorMessage)) {}
        Response(bool success, Error errorMessage, std::any responseData)
            : IsSuccess(success),
              ErrorMessage(std::move(errorMessage)),
              ResponseData(std::move(responseData)) {}

        bool IsSuccess = false;
        // Empty on success.
        Error ErrorMessage;
        // The operation's result; its type is given by each operation (empty when none).
        std::any ResponseData;
    };
    using Callback = std::function<void(const Response&)>;

    // The custom data of every request: the caller's callback (may be empty), brought back with the
    // answer. Requests that need more carry a derived record.
    struct CallbackData {
        explicit CallbackData(Callback cb = {}) : callback(std::move(cb)) {}
        virtual ~CallbackData() = default;
        Callback callback;
    };
    // The custom data of a user-data update: the map that was sent.
    struct UserDataCallback : CallbackData {
        UserDataCallback(std::map<std::string, std::string> data, Callback cb)
            : CallbackData(std::move(cb)), Data(std::move(data)) {}
        std::map<std::string, std::string> Data;
    };

    // One entry of the backend's user data.
    struct UserDataRecord {
        std::string Value;
    };
    using UserDataMap = std::map<std::string, UserDataRecord>;
    // Statistic name to value, in the order they were added.
    using StatValues = std::vector<std::pair<std::string, int>>;
    // An answer of the client library; the callback it carries is reached through CarriedCallback.
    using ResultHandler = std::function<void(const services::BackendResult&)>;

    static constexpr const char* NOT_LOGGED_INTO_PLAYFAB = "Not logged into PlayFab!";
    static constexpr const char* NOT_LOGGED_IN = "Not logged in!";
    static constexpr const char* SOCIAL_LOGIN_FAILURE =
        "Facebook SDK was casuing super slow editor so removed it and commented out all the facebook code";
    // The entry of the account's password in the secure credential storage.
    static constexpr const char* PASSWORD_STORAGE_KEY = "EmailAccountPassword";

    // ---- Set-up (not owned; null: none) ----
    static void SetClient(services::BackendClient* client);
    static services::BackendClient* Client();
    static void SetSecureStorage(engine::SecureStorage* storage);
    static engine::SecureStorage* SecureStorage();

    // ---- Login session ----
    // The device login (custom id, or e-mail for an e-mail user), then the revision pin. Success
    // without data.
    static void Initialize(Callback callback);
    // Failure "Unable to determine if application is up to date." or "Application is not up to
    // date! Please update via the Google Play Store.".
    static void CheckVersion(Callback callback);
    // Answers only through a new login, when there is no session or it has expired.
    static void CheckToken(Callback callback);
    // Always success unless the request itself fails; CloudscriptVersion keeps its value when the
    // title data gives none.
    static void GetCloudscriptVersion(Callback callback);

    // ---- E-mail account and social login ----
    static void TryCreateEmailLogin(const std::string& EmailAddress, const std::string& Password,
                                    Callback callback);
    // Checks the credentials and stores them; the game state is not touched (log in again with
    // Initialize).
    static void TryLoginWithEmail(const std::string& EmailAddress, const std::string& Password,
                                  Callback callback);
    static void SetRecoveryEmailAddress(const std::string& EmailAddress, Callback callback);
    // "IsEmailUser", "ContactEmail" into the preferences, the password into the secure storage.
    static void SetupPlayerPrefsForSuccessfulEmailRegistration(const std::string& Email,
                                                               const std::string& Password);
    static void LinkFacebookUser(Callback callback, bool ForceLink);
    static void LoginWithFacebook(Callback callback);
    static void UnlinkFacebookAccount(Callback callback);
    // Forgets the client library's stored session.
    static void ForgetAllCredentials();

    // ---- User data, statistics and balances ----
    // Success carries std::vector<RewardsResponse>. The backend counts each match id once, so a
    // retried upload must repeat its id; this form makes a new one.
    static void UpdateStats(const StatValues& StatValues, Callback callback);
    static void UpdateStats(const StatValues& StatValues, const std::string& MatchId, Callback callback);
    static void UpdatePlayerData(const std::string& Key, const std::string& Value, Callback callback);
    // The local copy changes only after the server accepted the change.
    static void UpdatePlayerData(const std::map<std::string, std::string>& KeyValuePairs, Callback callback);
    static void GetUserData(Callback callback);
    static void GetStats(Callback callback);
    static void GetCurrencyForPlayer(Callback callback);
    // The backend's user-data object ({key: {"Value": text, ...}}); entries of another form are
    // logged and left out.
    static UserDataMap ReadUserDataMap(const nlohmann::json& data);
    // Applies the entries by field name to the game state's user data, gun slots and statistics.
    static void PopulateGlobalGameVariablesFromUserDataDictionary(const UserDataMap& Data);
    // "GP", "CT" and "VT"; other codes are ignored.
    static void UpdateCurrency(const std::string& code, int balance);

    // ---- Building blocks of the operations ----
    // Guard by the session: false (the callback answered with "Not logged into PlayFab!") without
    // GlobalGameVariables::AuthenticationContext.
    static bool RequireSession(const Callback& callback);
    // Guard by the logged-in flag: false (answered with "Not logged in!") while not logged in.
    static bool RequireLoggedIn(const Callback& callback);
    // The body with the game state's session as its authentication context (unchanged without one).
    static nlohmann::json WithSession(nlohmann::json body);
    // An ExecuteCloudScript body on the session, running the pinned revision with a play-stream
    // event; the one-argument form has no parameter.
    static nlohmann::json GetCloudScriptRequest(const std::string& FunctionName);
    static nlohmann::json GetCloudScriptRequest(const std::string& FunctionName,
                                                nlohmann::json FunctionParameter);
    // Sends one request carrying the custom data. Success goes to onResult; an error to onError,
    // or to SafeCallCallbackFromError when onError is empty. Without a client: an error answer.
    static void Send(const std::string& operation, nlohmann::json body,
                     std::shared_ptr<CallbackData> customData, ResultHandler onResult,
                     ResultHandler onError = {});
    static void Send(const std::string& operation, nlohmann::json body, Callback callback,
                     ResultHandler onResult, ResultHandler onError = {});
    // The callback a request carried (empty when none).
    static Callback CarriedCallback(const services::BackendResult& result);
    static void SafeCallCallbackFromResult(const services::BackendResult& result, const Response& response);
    // Logs "PlayFab Error: " + the error report, then answers the carried callback with failure and
    // the backend's message.
    static void SafeCallCallbackFromError(const services::BackendResult& error);
    // Answers a present callback.
    static void Answer(const Callback& callback, const Response& response);
    static Response Failure(std::string message);

private:
    static void HandleLoginSuccess(const services::BackendResult& result);
    static void ApplyLoginBalances(const nlohmann::json& payload);
    static nlohmann::json LoginRequest();
    // The e-mail account's password: a value still in the preferences moves into the secure
    // storage first.
    static std::string ReadStoredPassword();
    // Answers the password it moved (nullopt when there was none), so that a login can use it even
    // when the secure storage refused it.
    static std::optional<std::string> MoveLegacyPassword();
    static void HandleStatsResult(const services::BackendResult& result);
    static void ApplyStatsAnswer(const nlohmann::json& functionResult, std::vector<RewardsResponse>& rewards);
};

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab
