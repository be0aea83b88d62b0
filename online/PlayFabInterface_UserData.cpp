// User data, statistics and balances: read from the backend and applied to the game state by field
// name, and the user-data update through its server function.
#include <string>
#include <vector>

#include "core/Constants.h"
#include "core/GlobalGameVariables.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "online/CloudScriptResult.h"
#include "online/JsonFields.h"
#include "online/PlayFabInterface.h"
#include "services/BackendClient.h"
#include "weapons/GunScriptableObject.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab {

using nlohmann::json;
using Utility::Constants;
using Utility::GlobalGameVariables;

namespace {

// Says whether ApplySlotKey logs a gun that is not in AllGuns: data read from the backend does,
// data the client has just sent does not. The key counts as handled either way.
enum class MissingGun { Log, Skip };

// A field of the user-data record: false when the record has none of that name.
bool ApplyUserDataField(const std::string& key, const std::string& value) {
    engine::FieldRef field =
        Models::UserData::StaticType().Find(&GlobalGameVariables::Instance().UserData, key);
    if (!field)
        return false;
    if (bool* flag = field.As<bool>()) {
        // A text that is no boolean leaves the flag alone, but the key still counts as known.
        if (std::optional<bool> parsed = engine::ParseBool(value)) {
            *flag = *parsed;
        } else {
            engine::Log::Error("Invalid value received when parsing UserData: " + value +
                               " is not a boolean! " + key + " keeps its value");
        }
    } else if (std::string* text = field.As<std::string>()) {
        *text = value;
    }
    // True means that the key belongs to this record, not that its value was taken. Otherwise the
    // callers would try the key elsewhere and log it as undefined.
    return true;
}

// The whole suffix must match, case included: "_Slot4" and "_Slot22" both give no slot.
std::optional<Model::Guns::SlotType> SlotOfSuffix(const std::string& suffix) {
    if (suffix == "_Slot1")
        return Model::Guns::SlotType::Accuracy;
    if (suffix == "_Slot2")
        return Model::Guns::SlotType::AmmoType;
    if (suffix == "_Slot3")
        return Model::Guns::SlotType::FireMode;
    return std::nullopt;
}

// Returns the first gun of that name, skipping empty entries. The pointer does not own the gun and
// holds only as long as AllGuns keeps it.
Guns::GunScriptableObject* FindGun(const std::string& name) {
    for (const auto& gun : GlobalGameVariables::Instance().AllGuns) {
        if (gun && gun->Name == name)
            return gun.get();
    }
    return nullptr;
}

// A gun's slot key ("Glock_Slot2"): exactly the named option of that slot is equipped. False when
// the key is not a slot key.
bool ApplySlotKey(const std::string& key, const std::string& value, MissingGun missingGun) {
    if (key.find("_Slot") == std::string::npos)
        return false;
    // Splits at the first underscore, which must exist since "_Slot" was found: "Glock_Slot2"
    // gives "Glock" and "_Slot2". A gun name must therefore hold no underscore itself, or the rest
    // of it would land in the suffix.
    std::size_t separator = key.find('_');
    std::string gunName = key.substr(0, separator);
    Guns::GunScriptableObject* gun = FindGun(gunName);
    if (!gun) {
        if (missingGun == MissingGun::Log) {
            engine::Log::Error(
                "Gun: " + gunName +
                " was not found on AllGuns list! This gun will not have proper slot setup when "
                "user plays!");
        }
        // The key has the form of a slot key, so it is claimed even though nothing was applied;
        // the caller then does not report it as undefined.
        return true;
    }
    std::optional<Model::Guns::SlotType> slot = SlotOfSuffix(key.substr(separator));
    if (!slot)
        return true;
    // Does not stop at the first match: each map of the gun with this slot is updated.
    for (Guns::SlotModifierMap& map : gun->CustomizationOptions) {
        if (map.Slot != *slot)
            continue;
        for (const auto& option : map.Options) {
            // Storing the comparison equips the named option and takes off the others in the same
            // pass. A value that names no option leaves the slot with none equipped.
            if (option)
                option->IsEquipped = option->Name == value;
        }
    }
    return true;
}

// A counter of the statistics record: false when the record has none of that name.
bool ApplyStatisticText(const std::string& key, const std::string& value) {
    int* counter =
        Models::PlayerStats::StaticType().Find(&GlobalGameVariables::Instance().PlayerStats, key).As<int>();
    if (!counter)
        return false;
    std::string reason;
    // On a bad text the counter keeps its value, and the parser's reason goes into the log.
    if (std::optional<int> parsed = JsonFields::ParseInt32(value, &reason)) {
        *counter = *parsed;
    } else {
        engine::Log::Error("Invalid value received when parsing PlayerStat: " + value +
                           " is not an integer! " + reason);
    }
    return true;
}

// Takes the values from what was sent, since the script's answer does not supply them. Statistics
// are not tried here, so a key that names one is logged as undefined, unlike in
// PopulateGlobalGameVariablesFromUserDataDictionary.
void ApplySentUserData(const std::map<std::string, std::string>& data) {
    for (const auto& [key, value] : data) {
        if (!ApplyUserDataField(key, value) && !ApplySlotKey(key, value, MissingGun::Skip))
            engine::Log::Error("Received user data key that is not defined in the model: " + key + ":" +
                               value);
    }
}

// Anything but an array is ignored, which covers the null that GetStats passes when the answer has
// no statistics. A bad entry is skipped and the next one is still read.
void ApplyStatistics(const json& statistics) {
    if (!statistics.is_array())
        return;
    for (const json& statistic : statistics) {
        std::string name = JsonFields::Text(statistic, "StatisticName").value_or("");
        const json* value = JsonFields::Member(statistic, "Value");
        if (!value || !value->is_number_integer()) {
            engine::Log::Warning("Statistic " + name + " came without an integer value; it is ignored");
            continue;
        }
        // The number is turned back into text so that it passes the same 32-bit check as user
        // data: 3000000000 is an integer in JSON but too large for the counter.
        if (!ApplyStatisticText(name, value->dump()))
            engine::Log::Error("Received stat that is not defined in the model: " + name + ":" +
                               value->dump());
    }
}

// The length is deduced from the array, so a constant list of names can grow without a change
// here.
template <std::size_t N>
json NameList(const std::array<const char*, N>& names) {
    json list = json::array();
    for (const char* name : names)
        list.push_back(name);
    return list;
}

// The failure of a request that reports the error code too.
void AnswerWithCode(const std::string& logPrefix, const services::BackendResult& result) {
    engine::Log::Error(logPrefix + result.error.errorMessage);
    PlayFabInterface::Answer(
        PlayFabInterface::CarriedCallback(result),
        PlayFabInterface::Response(
            false, PlayFabInterface::Response::Error(result.error.errorMessage, result.error.errorCode)));
}

}  // namespace

// Flattens each record to its text: {"A": {"Value": "1"}} gives A with "1", and other members of
// the record are dropped. An entry without a text value is logged and does not stop the rest.
PlayFabInterface::UserDataMap PlayFabInterface::ReadUserDataMap(const json& data) {
    UserDataMap map;
    if (!data.is_object())
        return map;
    for (const auto& [key, record] : data.items()) {
        if (std::optional<std::string> value = JsonFields::Text(record, "Value")) {
            map[key] = UserDataRecord{*value};
        } else {
            engine::Log::Warning("User data entry " + key + " carries no text value; it is ignored");
        }
    }
    return map;
}

void PlayFabInterface::PopulateGlobalGameVariablesFromUserDataDictionary(const UserDataMap& Data) {
    for (const auto& [key, record] : Data) {
        const std::string& value = record.Value;
        // The order decides who gets a key, because the first function to claim it ends the chain.
        // A name found in both records goes to UserData, and a key that none of them claims
        // reaches the warning.
        if (ApplyUserDataField(key, value) || ApplySlotKey(key, value, MissingGun::Log) ||
            ApplyStatisticText(key, value))
            continue;
        engine::Log::Warning(
            "Received user data key that is not defined in the UserData or PlayerStats model: " + key + ":" +
            value);
    }
}

void PlayFabInterface::UpdatePlayerData(const std::string& Key, const std::string& Value, Callback callback) {
    UpdatePlayerData(std::map<std::string, std::string>{{Key, Value}}, std::move(callback));
}

void PlayFabInterface::UpdatePlayerData(const std::map<std::string, std::string>& KeyValuePairs,
                                        Callback callback) {
    if (!RequireSession(callback))
        return;
    json request = GetCloudScriptRequest("UpdateUserData", {{"data", KeyValuePairs}});
    // Keeps a copy of the pairs with the request, because the local state must change only after
    // the script has accepted them. On either kind of failure the game state stays as it was.
    auto customData = std::make_shared<UserDataCallback>(KeyValuePairs, std::move(callback));
    Send(
        "ExecuteCloudScript", std::move(request), customData,
        [](const services::BackendResult& result) {
            CloudScriptResult script = CloudScriptResult::From(result.data);
            if (script.Error) {
                engine::Log::Error("Error updating user data: " + script.Error->Error + ": " +
                                   script.Error->Message);
                SafeCallCallbackFromResult(result, Failure(script.Error->Message));
                return;
            }
            // The cast is unchecked and relies on the UserDataCallback passed to Send above.
            ApplySentUserData(static_cast<const UserDataCallback*>(result.customData.get())->Data);
            SafeCallCallbackFromResult(result, Response(true));
        },
        [](const services::BackendResult& result) { AnswerWithCode("Error updating user data: ", result); });
}

// Asks for the listed keys by name, so a new user data field arrives only once its key is in that
// constant. The values are in the game state before the callback runs.
void PlayFabInterface::GetUserData(Callback callback) {
    if (!RequireSession(callback))
        return;
    json request = WithSession({{"Keys", NameList(Constants::PLAYFAB_ALL_USER_DATA_KEYS)}});
    Send(
        "GetUserReadOnlyData", std::move(request), std::move(callback),
        [](const services::BackendResult& result) {
            PopulateGlobalGameVariablesFromUserDataDictionary(
                ReadUserDataMap(JsonFields::Object(result.data, "Data")));
            SafeCallCallbackFromResult(result, Response(true));
        },
        [](const services::BackendResult& result) {
            engine::Log::Error("Error retrieving stats: " + result.error.errorMessage);
            SafeCallCallbackFromError(result);
        });
}

void PlayFabInterface::GetStats(Callback callback) {
    if (!RequireSession(callback))
        return;
    json request = WithSession({{"StatisticNames", NameList(Constants::PLAYFAB_ALL_STATS)}});
    Send(
        "GetPlayerStatistics", std::move(request), std::move(callback),
        [](const services::BackendResult& result) {
            const json* statistics = JsonFields::Member(result.data, "Statistics");
            // A missing list becomes a null value, which ApplyStatistics ignores. The caller then
            // still gets a success, with the counters unchanged.
            ApplyStatistics(statistics ? *statistics : json());
            SafeCallCallbackFromResult(result, Response(true));
        },
        [](const services::BackendResult& result) { AnswerWithCode("Error retrieving stats: ", result); });
}

// HandleStatsResult also calls this, without a callback, after rewards in other currencies.
void PlayFabInterface::GetCurrencyForPlayer(Callback callback) {
    if (!RequireSession(callback))
        return;
    Send("GetUserInventory", WithSession(json::object()), std::move(callback),
         [](const services::BackendResult& result) {
             for (const auto& [code, amount] : JsonFields::Object(result.data, "VirtualCurrency").items()) {
                 // Each currency stands alone: a balance that does not fit is logged and skipped,
                 // the others are still updated, and the request counts as a success.
                 if (std::optional<int> balance = JsonFields::Int32(amount)) {
                     UpdateCurrency(code, *balance);
                 } else {
                     engine::Log::Warning("Inventory answer holds a balance of " + code +
                                          " that is not a 32-bit integer");
                 }
             }
             SafeCallCallbackFromResult(result, Response(true));
         });
}

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab
