// Display names (free and paid), unlock and boost purchases with gold pieces, and the start of a
// match. Where the server reports a change, its values are applied to the local copy.
#include <string>

#include "core/Constants.h"
#include "core/GlobalGameVariables.h"
#include "core/LeaderboardModels.h"
#include "core/PlatformServices.h"
#include "core/Utils.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/storage/Preferences.h"
#include "online/CloudScriptResult.h"
#include "online/JsonFields.h"
#include "online/PlayFabInterface.h"
#include "services/BackendClient.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab {

using nlohmann::json;
using Utility::Constants;
using Utility::GlobalGameVariables;

namespace {

// The parameter is a copy, so the caller's text stays as it was. Each of the three separators is
// removed wherever it occurs: "iron-wolf_7 b" becomes "ironwolf7b".
std::string WithoutSeparators(std::string name) {
    for (const char* separator : {" ", "-", "_"})
        name = engine::ReplaceAll(name, separator, "");
    return name;
}

// Saved at once, before the rename request goes out, so the name is in the preferences while the
// change is pending. With no preferences store, nothing is remembered and the rename goes on all
// the same.
void RememberOldName(const std::string& name) {
    if (engine::Preferences* store = Utility::PlatformServices::Preferences()) {
        store->SetString(Constants::OLD_USERNAME, name);
        store->Save();
    }
}

// A paid rename that did not go through: the old name shows again before the caller hears of it,
// and sending it again afterwards drops the change the backend holds as pending.
void ShowOldName(const std::string& oldName) {
    GlobalGameVariables::Instance().Username = oldName;
}

// Runs after the caller has been answered, so it passes no callback of its own. The remembered
// name is deleted first, then the old one goes through SetUserName, which strips separators and
// sets Username again from the answer. An empty old name is not sent, as there is nothing to
// restore.
void SendOldNameBack(const std::string& oldName) {
    if (engine::Preferences* store = Utility::PlatformServices::Preferences()) {
        store->DeleteKey(Constants::OLD_USERNAME);
        store->Save();
    }
    if (!oldName.empty())
        PlayFabInterface::SetUserName(oldName, nullptr);
}

// Second half of ChangeUsername, entered once SetUserName has succeeded and Username already shows
// the new name. Both failure paths must therefore undo that, and they take the same three steps in
// the same order. The handlers hold their own copy of oldName, so they don't depend on locals of
// ChangeUsername.
void ConfirmPaidName(const std::string& oldName, PlayFabInterface::Callback callback) {
    using Response = PlayFabInterface::Response;
    PlayFabInterface::Send(
        "ExecuteCloudScript", PlayFabInterface::GetCloudScriptRequest("ChangeName"), std::move(callback),
        [oldName](const services::BackendResult& result) {
            // The request itself can succeed while the script inside it fails or refuses, so the
            // script's outcome is tested separately here.
            if (PlayFabInterface::IsCloudScriptResponseSuccess(result)) {
                PlayFabInterface::SafeCallCallbackFromResult(result, Response(true));
                return;
            }
            // A script error supplies its own message. A refusal without one is reported as a lack
            // of currency: with a cost of 500 the text is "Not enough currency. Need 500".
            CloudScriptResult script = CloudScriptResult::From(result.data);
            std::string why = script.Error ? script.Error->Message
                                           : engine::Format("Not enough currency. Need {0}",
                                                            Constants::COST_OF_NAME_CHANGE);
            ShowOldName(oldName);
            PlayFabInterface::SafeCallCallbackFromResult(result, PlayFabInterface::Failure(why));
            SendOldNameBack(oldName);
        },
        [oldName](const services::BackendResult& result) {
            ShowOldName(oldName);
            PlayFabInterface::SafeCallCallbackFromError(result);
            SendOldNameBack(oldName);
        });
}

// A number, or a text holding one, that fits 32 bits.
std::optional<int> IntOf(const json& value) {
    return value.is_string() ? JsonFields::ParseInt32(value.get<std::string>()) : JsonFields::Int32(value);
}

// "Currency" is the new balance; members named like statistics set them; the rest is ignored.
void ApplyPurchaseResult(const json& functionResult) {
    // Each member is applied on its own: one with a bad value is logged and leaves its target as
    // it was, while the others still take effect. From {"Currency": 250, "Unknown": 1} the balance
    // becomes 250 and the second member is passed over without a log entry.
    GlobalGameVariables& game = GlobalGameVariables::Instance();
    for (const auto& [name, value] : functionResult.items()) {
        // The new value replaces the old one and is not added to it. "Currency" is tested first,
        // so it reaches the balance without a lookup among the statistics.
        int* target =
            name == "Currency"
                ? &game.Currency
                : PlayFabInterface::PlayerStats::StaticType().Find(&game.PlayerStats, name).As<int>();
        if (!target)
            continue;
        if (std::optional<int> number = IntOf(value)) {
            *target = *number;
        } else {
            engine::Log::Warning("Purchase answer member " + name +
                                 " is not a 32-bit integer: " + value.dump());
        }
    }
}

// Shared success handler of PurchaseUnlock and BoostPowerup. Local values change only when the
// script reported no error and returned an object; the other two outcomes answer with a failure
// and leave the game state alone.
void HandlePurchaseResult(const services::BackendResult& result) {
    CloudScriptResult script = CloudScriptResult::From(result.data);
    if (script.Error) {
        PlayFabInterface::SafeCallCallbackFromResult(result,
                                                     PlayFabInterface::Failure(script.Error->Message));
        return;
    }
    // Without this test a null result would give the loop in ApplyPurchaseResult nothing to do,
    // and the caller would be told of a successful purchase.
    if (!script.FunctionResult.is_object()) {
        engine::Log::Error("Purchase answer carries no result object; nothing is applied");
        PlayFabInterface::SafeCallCallbackFromResult(result,
                                                     PlayFabInterface::Failure("Invalid purchase answer"));
        return;
    }
    // Applied before the callback runs, so the caller already finds the new balance in the game
    // state. The raw result object is passed on as well.
    ApplyPurchaseResult(script.FunctionResult);
    PlayFabInterface::SafeCallCallbackFromResult(
        result, PlayFabInterface::Response(true, PlayFabInterface::Response::Error(), script.FunctionResult));
}

// Builds the list at the moment of the call, one object per equipped powerup, with the boost state
// looked up by name. With nothing equipped it is an empty array, not null.
json EquippedPowerups() {
    json powerups = json::array();
    engine::WriteContext context;
    for (const std::string& name : Utility::Utils::GetEquippedPowerups()) {
        Model::LeaderboardPowerupInfo info;
        info.Name = name;
        info.IsBoosted = Utility::Utils::IsBoosted(name);
        powerups.push_back(Model::LeaderboardPowerupInfo::StaticType().Write(&info, context));
    }
    return powerups;
}

}  // namespace

// Username changes only in the success handler; a failed request leaves the shown name alone.
// ChangeUsername and SendOldNameBack both come through here.
void PlayFabInterface::SetUserName(const std::string& Username, Callback callback) {
    std::string name = WithoutSeparators(Username);
    if (!RequireSession(callback))
        return;
    Send(
        "UpdateUserTitleDisplayName", WithSession({{"DisplayName", name}}), std::move(callback),
        [name](const services::BackendResult& result) {
            // The name in the answer wins over the one sent, so the local copy follows the backend
            // if the two differ.
            std::optional<std::string> shown = JsonFields::Text(result.data, "DisplayName");
            if (!shown)
                engine::Log::Warning("The display name answer names no DisplayName; the sent name is kept");
            GlobalGameVariables::Instance().Username = shown.value_or(name);
            SafeCallCallbackFromResult(result, Response(true));
        },
        [](const services::BackendResult& result) {
            engine::Log::Error("Error setting display name: " + result.error.errorMessage);
            SafeCallCallbackFromError(result);
        });
}

// The paid rename runs in stages: check the local balance, remember the old name, set the new one,
// then let ConfirmPaidName run the "ChangeName" script. The local balance is not reduced here.
void PlayFabInterface::ChangeUsername(const std::string& Username, Callback callback) {
    GlobalGameVariables& game = GlobalGameVariables::Instance();
    // A balance equal to the cost is enough: at a cost of 500, 499 is refused and 500 goes on.
    // This spares a request; the script's answer still decides in the end.
    if (game.Currency < Constants::COST_OF_NAME_CHANGE) {
        Answer(callback, Failure(engine::Format("Not enough GP! Need {0}", Constants::COST_OF_NAME_CHANGE)));
        return;
    }
    // Must be copied before SetUserName, whose success handler overwrites game.Username.
    std::string oldName = game.Username;
    RememberOldName(oldName);
    SetUserName(Username, [oldName, callback](const Response& named) {
        if (!named.IsSuccess) {
            ShowOldName(oldName);
            Answer(callback, named);
            SendOldNameBack(oldName);
            return;
        }
        // The caller is not answered yet: ConfirmPaidName takes over the callback and reports the
        // final outcome.
        ConfirmPaidName(oldName, callback);
    });
}

void PlayFabInterface::PurchaseUnlock(const std::string& Unlockable, bool isSkinUnlock, Callback callback) {
    if (!RequireSession(callback))
        return;
    // A colon anywhere in the name marks a gun unlock. For a skin, the flag is still taken from
    // the whole name, before it is split.
    bool isGunUnlock = Unlockable.find(':') != std::string::npos;
    json argument = {{"unlockable", Unlockable}, {"isGunUnlock", isGunUnlock}};
    if (isSkinUnlock) {
        // The first underscore divides gun from skin, so a skin may hold underscores but a gun
        // name may not: "Glock_Dark_Red" gives the gun "Glock" and the skin "Dark_Red".
        std::size_t separator = Unlockable.find('_');
        // Needed before the split: npos + 1 wraps to 0, so a name without an underscore would be
        // sent whole as both gun and skin.
        if (separator == std::string::npos) {
            engine::Log::Error("Skin unlock " + Unlockable +
                               " is not of the form <gun>_<skin>; nothing is sent");
            Answer(callback, Failure("Unknown skin: " + Unlockable));
            return;
        }
        argument = {{"unlockable", Unlockable.substr(separator + 1)},
                    {"isGunUnlock", isGunUnlock},
                    {"isSkinUnlock", true},
                    {"gun", Unlockable.substr(0, separator)}};
    }
    Send("ExecuteCloudScript", GetCloudScriptRequest("PurchaseUnlock", std::move(argument)),
         std::move(callback), HandlePurchaseResult);
}

// Sends just the powerup's name. The balance and counters change when HandlePurchaseResult applies
// the answer, not here.
void PlayFabInterface::BoostPowerup(const std::string& Powerup, Callback callback) {
    if (!RequireSession(callback))
        return;
    Send("ExecuteCloudScript", GetCloudScriptRequest("PurchasePowerupBoost", {{"powerup", Powerup}}),
         std::move(callback), HandlePurchaseResult);
}

void PlayFabInterface::UsePowerup(const std::string& /*Powerup*/, int /*Level*/, int /*Health*/,
                                  const std::string& /*Gun*/, const std::string& /*Difficulty*/,
                                  Callback /*callback*/) {}

void PlayFabInterface::StartGame(Model::Difficulty difficulty, bool isTimeTrial, const std::string& Level,
                                 Callback callback) {
    if (!RequireSession(callback))
        return;
    // The difficulty travels as the enum's number, so renumbering Model::Difficulty changes what
    // the script receives. The time trial flag is sent as 1 or 0, not as a JSON boolean.
    json argument = {{"difficulty", static_cast<int>(difficulty)},
                     {"isTimeTrial", isTimeTrial ? 1 : 0},
                     {"level", Level},
                     {"powerups", EquippedPowerups()}};
    Send(
        "ExecuteCloudScript", GetCloudScriptRequest("StartGame", std::move(argument)), std::move(callback),
        [](const services::BackendResult& result) {
            // Nothing is applied locally. The function result is not looked at, so an answer
            // without a script error counts as a started match.
            CloudScriptResult script = CloudScriptResult::From(result.data);
            SafeCallCallbackFromResult(result,
                                       script.Error ? Failure(script.Error->Message) : Response(true));
        },
        [](const services::BackendResult& result) {
            engine::Log::Error("Error calling start game: " + result.error.errorMessage);
            SafeCallCallbackFromError(result);
        });
}

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab
