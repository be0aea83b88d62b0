/*
 * Answers the client's requests for title data, news, player data, statistics and currencies. Each
 * operation reads its fields before opening the transaction, so a malformed request is refused
 * without one. Three of them share KeyList for their optional name filter, and the values come
 * from the seed or from the player's stores.
 */
#include "backend/DataOperations.h"

#include <algorithm>

#include "backend/Arguments.h"
#include "backend/ReadOnlyData.h"
#include "backend/StatisticsStore.h"
#include "backend/Wallet.h"

namespace backend {
namespace {

using nlohmann::json;

// Bounds the linear searches below, which go through the requested names once for every entry.
constexpr std::size_t MAX_KEYS = 100;
// The refusal text in KeyList spells this number out and has to change with it.
constexpr std::size_t MAX_KEY_LENGTH = 128;

// An optional array of texts; absent means "all".
std::optional<std::vector<std::string>> KeyList(const Arguments& fields, std::string_view name) {
    // Absent and empty differ: without the field no filter applies, while an empty array is a
    // filter that title data and statistics match nothing against.
    if (!fields.Has(name))
        return std::nullopt;
    std::vector<std::string> keys;
    for (const json& key : fields.Array(name, MAX_KEYS)) {
        // The type is tested first because get_ref throws on a value that isn't a string.
        if (!key.is_string() || key.get_ref<const std::string&>().size() > MAX_KEY_LENGTH) {
            fields.Refuse("\"" + std::string(name) + "\" must hold texts of at most 128 characters");
        }
        keys.push_back(key.get<std::string>());
    }
    return keys;
}

json GetTitleData(OperationCall& call) {
    Arguments fields(call.Body(), Arguments::Refusal::Api);
    std::optional<std::vector<std::string>> keys = KeyList(fields, "Keys");
    return call.InTransaction([&](RequestContext& context, const std::string&) -> json {
        json data = json::object();
        for (const auto& [key, value] : context.seed.titleData) {
            // Going through the seed rather than the requested keys means an unknown key is simply
            // missing from the answer, and a repeated one does no harm.
            if (!keys || std::find(keys->begin(), keys->end(), key) != keys->end())
                data[key] = value;
        }
        return {{"Data", data}};
    });
}

json GetTitleNews(OperationCall& call) {
    Arguments fields(call.Body(), Arguments::Refusal::Api);
    // Ten items are sent when the field is absent; a count outside 1 to 100 is refused, not
    // clamped.
    std::int64_t count = fields.OptionalInt("Count", 1, 100).value_or(10);
    return call.InTransaction([&](RequestContext& context, const std::string&) -> json {
        json news = json::array();
        for (const json& item : context.seed.news) {
            // Items are taken from the front in seed order, so a shorter list is returned whole.
            if (static_cast<std::int64_t>(news.size()) >= count)
                break;
            news.push_back(item);
        }
        return {{"News", news}};
    });
}

json GetUserReadOnlyData(OperationCall& call) {
    Arguments fields(call.Body(), Arguments::Refusal::Api);
    std::optional<std::vector<std::string>> keys = KeyList(fields, "Keys");
    return call.InTransaction([&](RequestContext& context, const std::string& playerId) -> json {
        // A null pointer stands for no filter. The list belongs to the enclosing function and
        // outlives the call that reads it through the pointer. The data version is a constant, so
        // it tells a client nothing about changes.
        return {{"Data", ReadOnlyData::Build(context, playerId, keys ? &*keys : nullptr)},
                {"DataVersion", 0}};
    });
}

json GetPlayerStatistics(OperationCall& call) {
    Arguments fields(call.Body(), Arguments::Refusal::Api);
    std::optional<std::vector<std::string>> names = KeyList(fields, "StatisticNames");
    return call.InTransaction([&](RequestContext& context, const std::string& playerId) -> json {
        json statistics = json::array();
        for (const auto& [name, value] : StatisticsStore(context, playerId).All()) {
            // Names the player has no statistic for are left out of the answer instead of being
            // reported as 0.
            if (names && std::find(names->begin(), names->end(), name) == names->end())
                continue;
            statistics.push_back({{"StatisticName", name},
                                  {"Value", value},
                                  {"Version", StatisticsStore::VersionOf(name, call.NowMs())}});
        }
        return {{"Statistics", statistics}};
    });
}

json GetUserInventory(OperationCall& call) {
    // No field is read from it; constructing it refuses a body that is neither an object nor null.
    Arguments fields(call.Body(), Arguments::Refusal::Api);
    return call.InTransaction([&](RequestContext& context, const std::string& playerId) -> json {
        Wallet wallet(context, playerId);
        // The item list is always empty; what a player owns is reported here through the currency
        // balances and their recharge times.
        return {{"Inventory", json::array()},
                {"VirtualCurrency", wallet.Balances()},
                {"VirtualCurrencyRechargeTimes", wallet.RechargeTimes()}};
    });
}

}  // namespace

void DataOperations::Register(OperationTable& table) {
    table.Add("GetTitleData", {true, GetTitleData});
    table.Add("GetTitleNews", {true, GetTitleNews});
    table.Add("GetUserReadOnlyData", {true, GetUserReadOnlyData});
    table.Add("GetPlayerStatistics", {true, GetPlayerStatistics});
    table.Add("GetUserInventory", {true, GetUserInventory});
}

}  // namespace backend
