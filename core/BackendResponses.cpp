// Field tables and readers of the backend's small answer records.
#include "core/CollectAssignmentRewardResponse.h"
#include "core/LeaderboardModels.h"
#include "core/StoreResponses.h"

namespace QuarnSoftware::Dunmarch::Model::API {

// The static local is initialised once, even if several threads make the first call together, and
// later calls return the same table. The strings are the field names in the backend's answer and
// have to match it, whatever the members are called.
const engine::TypeInfo& CollectAssignmentRewardResponse::StaticType() {
    using C = CollectAssignmentRewardResponse;
    static const engine::TypeInfo type =
        engine::TypeInfo::Make<C>("CollectAssignmentRewardResponse", [](auto& t) {
            t.Field("NewCurrency", &C::NewCurrency)
                .Field("Success", &C::Success)
                .Field("DataName", &C::DataName)
                .Field("Error", &C::Error)
                .Field("LevelUpRewards", &C::LevelUpRewards);
        });
    return type;
}

const engine::TypeInfo& IAPItemCustomDataResponse::StaticType() {
    using I = IAPItemCustomDataResponse;
    static const engine::TypeInfo type = engine::TypeInfo::Make<I>("IAPItemCustomDataResponse", [](auto& t) {
        t.Field("FVA", &I::FVA)
            .Field("DiscountPercent", &I::DiscountPercent)
            .Field("OriginalPrice", &I::OriginalPrice)
            .Field("Gun", &I::Gun);
    });
    return type;
}

// Gives a sale only when both name and time are usable; otherwise nullopt with error set. Keys
// other than these two are ignored.
std::optional<ActiveSaleResponse> ActiveSaleResponse::FromJson(const nlohmann::json& json,
                                                               std::string& error) {
    // The order matters: contains has to succeed before the subscript, because operator[] on a
    // const json must not be given a missing key.
    if (!json.is_object() || !json.contains("Name") || !json["Name"].is_string()) {
        error = "missing key \"Name\"";
        return std::nullopt;
    }
    auto resetTime = json.find("ResetTime");
    // A missing key, a value that is not a string and a text that does not parse all end as an
    // empty time, so one test and one message cover the three cases.
    std::optional<engine::DateTime> time = resetTime != json.end() && resetTime->is_string()
                                               ? engine::ParseIso8601(resetTime->get<std::string>())
                                               : std::nullopt;
    if (!time) {
        error = "\"ResetTime\" is not a date-time";
        return std::nullopt;
    }
    return ActiveSaleResponse{json["Name"].get<std::string>(), *time};
}

}  // namespace QuarnSoftware::Dunmarch::Model::API

namespace QuarnSoftware::Dunmarch::Model {

const engine::TypeInfo& LeaderboardPowerupInfo::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::Make<LeaderboardPowerupInfo>("LeaderboardPowerupInfo", [](auto& t) {
            t.Field("IsBoosted", &LeaderboardPowerupInfo::IsBoosted)
                .Field("Name", &LeaderboardPowerupInfo::Name);
        });
    return type;
}

// PowerupInfo is a record of its own, whose fields are described by the LeaderboardPowerupInfo
// table above, while the other entries belong to this model directly.
const engine::TypeInfo& LeaderboardDetailsModel::StaticType() {
    using L = LeaderboardDetailsModel;
    static const engine::TypeInfo type = engine::TypeInfo::Make<L>("LeaderboardDetailsModel", [](auto& t) {
        t.Field("Gun", &L::Gun)
            .Field("Skin", &L::Skin)
            .Field("Slot1", &L::Slot1)
            .Field("Slot2", &L::Slot2)
            .Field("Slot3", &L::Slot3)
            .Field("PowerupInfo", &L::PowerupInfo);
    });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::Model
