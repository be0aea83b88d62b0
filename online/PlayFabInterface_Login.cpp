// The login chain: device or e-mail login, the game state it fills, the server-script revision pin,
// and the version and session checks built on it.
#include <string>

#include "core/Constants.h"
#include "core/GlobalGameVariables.h"
#include "core/PlatformServices.h"
#include "core/Utils.h"
#include "engine/base/DateTime.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/storage/Preferences.h"
#include "online/AuthenticationContext.h"
#include "online/JsonFields.h"
#include "online/PlayFabInterface.h"
#include "services/BackendClient.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab {

using nlohmann::json;
using Utility::Constants;
using Utility::GlobalGameVariables;
using Utility::Utils;

namespace {

constexpr const char* CLOUDSCRIPT_VERSION_KEY = "CloudscriptVersion";
constexpr const char* DEPLOYED_VERSION_KEY = "DeployedVersion";
constexpr const char* VERSION_UNKNOWN = "Unable to determine if application is up to date.";
constexpr const char* VERSION_OUTDATED =
    "Application is not up to date! Please update via the Google Play Store.";

// An empty text can mean that the preference is missing or that no store is set.
std::string PreferenceText(const char* key) {
    engine::Preferences* store = Utility::PlatformServices::Preferences();
    return store ? store->GetString(key, "") : std::string();
}

// An account is created until a login of this device has succeeded (and stored its player id):
// the menu clears the first-run flag when the first login starts, so that flag alone would leave an
// install whose first login failed without an account for good.
bool ShouldCreateAccount() {
    engine::Preferences* store = Utility::PlatformServices::Preferences();
    // Without a preference store this is false, so the login keeps asking for an account to be
    // created. That does no harm to an existing one: the server creates an account only when none
    // is linked to the CustomId.
    bool hasPlayerId = store && store->HasKey(Constants::PLAYFAB_PLAYER_ID_KEY);
    return !hasPlayerId || Utils::IsFirstRun();
}

void LogLoginError(const services::BackendResult& result) {
    engine::Log::Error("Error logging in: " + result.error.errorMessage);
    PlayFabInterface::SafeCallCallbackFromError(result);
}

std::optional<std::string> TitleDataValue(const services::BackendResult& result, const char* key) {
    // Title data values are texts even when they hold numbers, so both version methods parse what
    // they get from here.
    return JsonFields::Text(JsonFields::Object(result.data, "Data"), key);
}

void ApplyRechargeTimes(const json& rechargeTimes) {
    if (!rechargeTimes.is_object())
        return;
    // A missing token entry or time leaves ChallengeTokenRefreshTime as it was without a log line;
    // a text that is no date-time also leaves it, but with a warning.
    const json& tokens = JsonFields::Object(rechargeTimes, Constants::CHALLENGE_TOKEN_CODE);
    std::optional<std::string> text = JsonFields::Text(tokens, "RechargeTime");
    if (!text)
        return;
    if (std::optional<engine::DateTime> time = engine::ParseIso8601(*text)) {
        GlobalGameVariables::Instance().ChallengeTokenRefreshTime = *time;
    } else {
        engine::Log::Warning("Login answer holds a challenge token recharge time that is not a date-time: " +
                             *text);
    }
}

}  // namespace

json PlayFabInterface::LoginRequest() {
    // The parts switched on here are the ones HandleLoginSuccess reads: the profile for Username,
    // the read-only data and the currencies. Switching one off would leave that part of the game
    // state unfilled, and a further part read there has to be switched on here first.
    json flags = {{"GetPlayerProfile", true},       {"GetUserReadOnlyData", true},
                  {"GetUserVirtualCurrency", true}, {"GetUserAccountInfo", false},
                  {"GetUserInventory", false},      {"GetUserData", false},
                  {"GetPlayerStatistics", false},   {"GetTitleData", false},
                  {"GetCharacterList", false},      {"GetCharacterInventories", false}};
    return {{"TitleId", Constants::PLAYFAB_GAME_NAME}, {"InfoRequestParameters", flags}};
}

void PlayFabInterface::Initialize(Callback callback) {
    // This preference ends the chain with success although no login took place. IsLoggedIn and
    // AuthenticationContext are not set on this path, so a success from Initialize does not prove
    // that there is a session.
    if (Utils::GetPreferenceBool(Constants::SKIP_CREATE_ACCOUNT, false)) {
        Answer(callback, Response(true));
        return;
    }
    if (services::BackendClient* client = Client())
        client->SetTitleId(Constants::PLAYFAB_GAME_NAME);
    json request = LoginRequest();
    if (Utils::IsEmailUser()) {
        request["Email"] = PreferenceText(Constants::CONTACT_EMAIL);
        // Reading the password also moves one left in the preferences by an older build. If none
        // was kept, an empty text is sent and the login fails at the server.
        request["Password"] = ReadStoredPassword();
        Send("LoginWithEmailAddress", std::move(request), std::move(callback), HandleLoginSuccess,
             LogLoginError);
        return;
    }
    request["CustomId"] = Utils::GetPlayFabLoginId();
    request["CreateAccount"] = ShouldCreateAccount();
    Send("LoginWithCustomID", std::move(request), std::move(callback), HandleLoginSuccess, LogLoginError);
}

// Fills the game state and then passes the caller's callback on instead of answering it, so the
// login is reported as done only when GetCloudscriptVersion has its answer.
void PlayFabInterface::HandleLoginSuccess(const services::BackendResult& result) {
    GlobalGameVariables& game = GlobalGameVariables::Instance();
    std::string playerId = JsonFields::Text(result.data, "PlayFabId").value_or("");
    engine::Log::Info("Logged in. Got PlayFabId: " + playerId);
    game.IsLoggedIn = true;
    const json& payload = JsonFields::Object(result.data, "InfoResultPayload");
    game.Username =
        JsonFields::Text(JsonFields::Object(payload, "PlayerProfile"), "DisplayName").value_or("");
    ApplyLoginBalances(payload);
    Utils::SetPlayFabPlayerId(playerId);
    PopulateGlobalGameVariablesFromUserDataDictionary(
        ReadUserDataMap(JsonFields::Object(payload, "UserReadOnlyData")));
    std::string ticket = JsonFields::Text(result.data, "SessionTicket").value_or("");
    // The session has to be in place before GetCloudscriptVersion runs, because that request is
    // built with WithSession.
    game.AuthenticationContext = std::make_shared<services::AuthenticationContext>(ticket, playerId);
    GetCloudscriptVersion(CarriedCallback(result));
}

// An amount that is not a 32-bit integer is logged and skipped while the other balances are still
// applied, so one bad entry does not cost the player the rest.
void PlayFabInterface::ApplyLoginBalances(const json& payload) {
    const json& balances = JsonFields::Object(payload, "UserVirtualCurrency");
    for (const auto& [code, amount] : balances.items()) {
        if (std::optional<int> balance = JsonFields::Int32(amount)) {
            UpdateCurrency(code, *balance);
        } else {
            engine::Log::Warning("Login answer holds a balance of " + code + " that is not a 32-bit integer");
        }
    }
    ApplyRechargeTimes(JsonFields::Object(payload, "UserVirtualCurrencyRechargeTimes"));
}

// Last step of the login chain, and one that does not block it: a missing, empty or unparsable
// value is logged, CloudscriptVersion stays what it was, and the callback still gets success.
void PlayFabInterface::GetCloudscriptVersion(Callback callback) {
    json request = WithSession({{"Keys", {CLOUDSCRIPT_VERSION_KEY}}});
    Send("GetTitleData", std::move(request), std::move(callback), [](const services::BackendResult& result) {
        std::optional<std::string> value = TitleDataValue(result, CLOUDSCRIPT_VERSION_KEY);
        std::string reason;
        if (!value || value->empty()) {
            engine::Log::Error("Error reading cloudscript version! Not provided in result!");
        } else if (std::optional<int> revision = JsonFields::ParseInt32(*value, &reason)) {
            GlobalGameVariables::Instance().CloudscriptVersion = *revision;
        } else {
            engine::Log::Error(
                engine::Format("Error parsing cloudscript version, defaulting to one in build: ${0}. "
                               "Error: {1}",
                               Constants::CLOUDSCRIPT_REVISION, reason));
        }
        SafeCallCallbackFromResult(result, Response(true));
    });
}

void PlayFabInterface::CheckVersion(Callback callback) {
    json request = WithSession({{"Keys", {DEPLOYED_VERSION_KEY}}});
    Send("GetTitleData", std::move(request), std::move(callback), [](const services::BackendResult& result) {
        std::optional<std::string> value = TitleDataValue(result, DEPLOYED_VERSION_KEY);
        std::optional<int> deployed = value ? JsonFields::ParseInt32(*value) : std::nullopt;
        std::optional<int> build = JsonFields::ParseInt32(Constants::BUILD_VERSION);
        if (!build)
            engine::Log::Error("The build number " + Constants::BUILD_VERSION + " is not an integer");
        // A number that cannot be read on either side is a failure and is not taken as up to date.
        // Otherwise the build has to reach the deployed number: with 12 deployed, builds 12 and 13
        // pass and 11 is outdated.
        if (!deployed || !build) {
            SafeCallCallbackFromResult(result, Failure(VERSION_UNKNOWN));
        } else if (*build >= *deployed) {
            SafeCallCallbackFromResult(result, Response(true));
        } else {
            SafeCallCallbackFromResult(result, Failure(VERSION_OUTDATED));
        }
    });
}

void PlayFabInterface::CheckToken(Callback callback) {
    // Without a context there is no session to test, so a full login runs at once and takes over
    // the callback.
    if (!GlobalGameVariables::Instance().AuthenticationContext) {
        Initialize(std::move(callback));
        return;
    }
    // The version request doubles as a test of the session. Its error text is searched for
    // "Authenticated", with that exact case. Neither VERSION_UNKNOWN nor VERSION_OUTDATED contains
    // the word, so an old build does not trigger a new login, and a rewording of those texts must
    // keep it that way.
    CheckVersion([callback = std::move(callback)](const Response& response) {
        // An expired session is the only answer that needs a new login.
        if (!response.IsSuccess && response.ErrorMessage.Message.find("Authenticated") != std::string::npos)
            Initialize(callback);
    });
}

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab
