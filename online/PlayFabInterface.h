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
//   PlayFabInterface_Ads.cpp       rewarded-video calls and the balances a video grants
//   PlayFabInterface_Store.cpp     the store catalog, purchase validation, the daily sale
//   PlayFabInterface_Progression.cpp  display names, unlock and boost purchases, match start
//   PlayFabInterface_Leaderboard.cpp  leaderboards, a leader's loadout, the pending board reward
//   PlayFabInterface_Challenge.cpp    the weekly challenge's server calls
//   PlayFabInterface_Daily.cpp        daily login reward, daily assignments, title news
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

#include "core/AdType.h"
#include "core/Difficulty.h"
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

    // ---- Progression: names, purchases, match start (PlayFabInterface_Progression.cpp) ----
    // " ", "-" and "_" are removed from the name before it is sent; success stores the name the
    // backend answers.
    static void SetUserName(const std::string& Username, Callback callback);
    // The paid rename: refused at once below COST_OF_NAME_CHANGE GP. Every failure after the name
    // was sent puts the old name back (locally at once, on the backend by sending it again).
    static void ChangeUsername(const std::string& Username, Callback callback);
    // "Gun:Option" texts are gun unlocks; a skin is "Gun_Skin". Success carries the function result
    // (nlohmann::json) after its "Currency" and statistics were applied.
    static void PurchaseUnlock(const std::string& Unlockable, bool isSkinUnlock, Callback callback);
    static void BoostPowerup(const std::string& Powerup, Callback callback);
    // Does nothing and never answers.
    static void UsePowerup(const std::string& Powerup, int Level, int Health, const std::string& Gun,
                           const std::string& Difficulty, Callback callback);
    // Sends the equipped power-ups with their boosts; success without data.
    static void StartGame(Model::Difficulty difficulty, bool isTimeTrial, const std::string& Level,
                          Callback callback);

    // ---- Leaderboards (PlayFabInterface_Leaderboard.cpp) ----
    // The argument record of "GetPlayerLoadout".
    struct LoadoutRequest {
        std::string playerId;
        std::string difficulty;
        bool isWeekly = false;
        bool isTimeTrial = false;
        nlohmann::json ToJson() const;
    };
    // Success carries the backend's result (nlohmann::json: "Leaderboard", "NextReset", "Version").
    static void GetLeaderboard(const std::string& Leaderboard, bool FocusPlayer, Callback callback);
    static void GetFriendsLeaderboard(const std::string& Leaderboard, Callback callback);
    // Success carries the function result (nlohmann::json) when its "success" reads as true.
    static void GetLoadout(const std::string& PlayFabId, const std::string& Difficulty, bool IsWeekly,
                           bool IsTimeTrial, Callback callback);
    // Answers only a backend failure or a pending reward (UserData::LeaderboardRewardAmount set).
    static void CheckLeaderboardRewardAmount(Callback callback);
    static void ClearLeaderboardRewardAmount();

    // ---- Weekly challenge (PlayFabInterface_Challenge.cpp) ----
    // Success carries the function result (nlohmann::json, the week's recipe); a script error or a
    // missing result is a failure.
    static void GetActiveChallenge(Callback callback);
    // Success or failure by IsCloudScriptResponseSuccess, without a text.
    static void CheckCanPlayChallenge(Callback callback);
    static void PurchaseChallengeToken(Callback callback);
    // The "Success" member of the function result read as a boolean; false without a result, with
    // a script error, or when the member is missing or not a boolean.
    static bool IsCloudScriptResponseSuccess(const services::BackendResult& result);

    // ---- Daily reward, assignments and news (PlayFabInterface_Daily.cpp) ----
    // Success carries Models::DailyRewardResponse.
    static void DailyRewardCheck(Callback callback);
    // Success carries the function result (nlohmann::json); a script error or a missing result is a
    // failure.
    static void GetDailyAssignments(Callback callback);
    // Success carries Model::API::CollectAssignmentRewardResponse.
    static void CollectAssignmentReward(const std::string& DataName, bool WatchedAd, Callback callback);
    // Success carries the function result (nlohmann::json, the new assignments).
    static void RefreshAssignments(Callback callback);
    // Success carries the news items (nlohmann::json array, at most one).
    static void GetLatestNews(Callback callback);

    // ---- Rewarded videos (PlayFabInterface_Ads.cpp) ----
    // Success carries bool: the server's "ShowAdForLife" (false when absent).
    static void ShouldShowAdForLife(Callback callback);
    // Spends one free video in place of a video of this type; the server grants what a finished
    // video of that type grants. Success after the balances it answers were applied; a refusal
    // (no free video left) is a failure with the server's message. Guarded by the logged-in flag,
    // answering "Not logged into PlayFab!".
    static void SubtractVideoToken(Model::API::AdType AdType, Callback callback);
    // Never answers; errors are only logged.
    static void LogAdStarted(const std::string& PlacementId, Model::API::AdType AdType);
    // Success after the balances the server answers ("CT", "VT", "GP", "FV") were applied, also
    // when the server refused.
    static void LogAdCompleted(const std::string& PlacementId, bool Success, Callback callback);

    // ---- Store and daily sale (PlayFabInterface_Store.cpp) ----
    // One item of the backend's store catalog.
    struct CatalogItem {
        std::string ItemId;
        std::string DisplayName;
        std::string Description;
        // Currency code to price ("RM": real money in cents).
        std::map<std::string, int> VirtualCurrencyPrices;
        // JSON text of Model::API::IAPItemCustomDataResponse; empty when none.
        std::string CustomData;
        std::vector<std::string> BundledItems;
        std::map<std::string, int> BundledVirtualCurrencies;

        // nullopt when the item has no price in that currency.
        std::optional<int> PriceIn(const std::string& currencyCode) const;
    };
    // Starts the purchase service with the catalog (the store page passes its own start).
    using CatalogListener = std::function<void(const std::vector<CatalogItem>&)>;
    // The custom data of the catalog request.
    struct StoreListenerCallback : CallbackData {
        StoreListenerCallback(CatalogListener listener, Callback cb)
            : CallbackData(std::move(cb)), StoreListener(std::move(listener)) {}
        CatalogListener StoreListener;
    };
    // A non-empty catalog goes to the listener, then success without data; an empty one is the
    // failure "No items in the catalog".
    static void GetIAPItems(CatalogListener StoreListener, Callback callback);
    // The backend's "Catalog" array; malformed items are logged and left out.
    static std::vector<CatalogItem> ReadCatalog(const nlohmann::json& catalog);
    // Failure carries the backend's message and error code (ReceiptAlreadyUsed: the goods were
    // granted before).
    static void ValidateGooglePlayPurchase(const std::string& CurrencyCode, int PurchasePrice,
                                           const std::string& Receipt, const std::string& Signature,
                                           Callback callback);
    // Success carries the function result (nlohmann::json: "Name", "ResetTime"); a script error is
    // a failure with its message.
    static void GetSaleItem(Callback callback);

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
    // Success with the function result (nlohmann::json) as data; a script error answers its
    // message, a missing result "<functionName> answered no result".
    static void AnswerFunctionResult(const services::BackendResult& result, const std::string& functionName);
    static void HandleLoginSuccess(const services::BackendResult& result);
    static void ApplyLoginBalances(const nlohmann::json& payload);
    static nlohmann::json LoginRequest();
    // The e-mail account's password: a value still in the preferences moves into the secure
    // storage first.
    static std::string ReadStoredPassword();
    // Answers the password it moved (nullopt when there was none), so that a login can use it even
    // when the secure storage refused it.
    static std::optional<std::string> MoveLegacyPassword();
    static void HandleStatsResult(const services::BackendResult& result, const std::string& matchId);
    // The award is added once per match id: a repeated upload's answer repeats the first one.
    // The record of the ids whose award was added belongs to the client: a new client starts empty.
    static void ForgetCreditedMatches();
    static void ApplyStatsAnswer(const nlohmann::json& functionResult, const std::string& matchId,
                                 std::vector<RewardsResponse>& rewards);
};

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab
