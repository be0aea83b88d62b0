// SeedData::Load: one reader per seed file.
#include <algorithm>

#include "backend/Crypto.h"
#include "backend/GameConstants.h"
#include "backend/SeedData.h"
#include "backend/SeedFile.h"
#include "engine/base/Log.h"

namespace backend {
namespace {

using nlohmann::json;

void LoadTitle(const std::filesystem::path& directory, SeedData& seed) {
    SeedFile file(directory, "title.json");
    // Values are kept as texts only; a number or nested object is skipped with a warning instead
    // of being converted.
    for (const auto& [key, value] : file.Object(file.Root(), "TitleData").items()) {
        if (value.is_string()) {
            seed.titleData[key] = value.get<std::string>();
        } else {
            file.Warn("title data \"" + key + "\" is not a text; skipped");
        }
    }
    for (const json& entry : file.Array(file.Root(), "News")) {
        // Rebuilds each entry from four fields that are texts in every case, empty when absent, so
        // the sort below can read Timestamp without a check.
        json item = {{"NewsId", file.Text(entry, "NewsId", "")},
                     {"Title", file.Text(entry, "Title", "")},
                     {"Body", file.Text(entry, "Body", "")},
                     {"Timestamp", file.Text(entry, "Timestamp", "")}};
        seed.news.push_back(std::move(item));
    }
    // Newest first, the order GetTitleNews answers in (ISO 8601 texts sort by time).
    std::stable_sort(seed.news.begin(), seed.news.end(), [](const json& left, const json& right) {
        // Being strict, the comparison leaves entries with equal timestamps in file order. An
        // entry without a timestamp holds an empty text, which sorts last.
        return left["Timestamp"].get<std::string>() > right["Timestamp"].get<std::string>();
    });
}

// Overlays the file's amounts on those already in target, so keys the file leaves out keep their
// defaults. With the starting balances GP 250, CT 3 and VT 2, a file object with only GP 500
// changes GP and leaves CT and VT alone.
void ReadIntMap(const SeedFile& file, const json& object, std::map<std::string, std::int64_t>& target) {
    // The lookup on the right adds a new key with 0, which then is the fallback if its value is
    // not an integer; a known key with a wrong value keeps its former amount.
    for (const auto& entry : object.items())
        target[entry.key()] = file.Int(object, entry.key(), target[entry.key()]);
}

// Reads the FVA number and also normalises the record: afterwards CustomData is either a text or
// gone. An object with FVA 2 is replaced by its JSON text, which is then parsed again to return 2.
int FreeVideoAllowanceOf(const SeedFile& file, json& record) {
    // Indexing a json object inserts null for an absent key, and the erase below takes that out
    // again. The record has to be an object here, which the ItemId test in ReadCatalogItem
    // ensures.
    json& customData = record["CustomData"];
    if (customData.is_object())
        customData = customData.dump();
    if (!customData.is_string()) {
        // customData refers to the erased member and must not be used after this.
        record.erase("CustomData");
        return 0;
    }
    json parsed = json::parse(customData.get<std::string>(), nullptr, false);
    if (parsed.is_discarded()) {
        file.Warn("CustomData of " + file.Text(record, "ItemId", "?") + " is not JSON text");
        return 0;
    }
    // JSON text that is not an object, such as a bare number, has no fields, so it gives 0 here.
    return static_cast<int>(file.Int(parsed, "FVA", 0));
}

// Only a missing ItemId rejects the entry; other absent fields leave the item with a price of 0,
// no grants and no video allowance.
std::optional<CatalogItem> ReadCatalogItem(const SeedFile& file, const json& entry) {
    CatalogItem item;
    item.itemId = file.Text(entry, "ItemId", "");
    if (item.itemId.empty()) {
        file.Warn("a catalog item has no ItemId; skipped");
        return std::nullopt;
    }
    // A copy, because FreeVideoAllowanceOf edits the record below while the file's own JSON stays
    // as read.
    item.record = entry;
    item.priceCents =
        file.Int(file.Object(entry, "VirtualCurrencyPrices"), GameConstants::REAL_MONEY_CODE, 0);
    const json& bundle = file.Object(entry, "Bundle");
    ReadIntMap(file, file.Object(bundle, "BundledVirtualCurrencies"), item.currencies);
    for (const json& granted : file.Array(bundle, "BundledItems")) {
        if (granted.is_string())
            item.items.push_back(granted.get<std::string>());
    }
    item.freeVideoAllowance = FreeVideoAllowanceOf(file, item.record);
    return item;
}

void LoadCatalog(const std::filesystem::path& directory, SeedData& seed) {
    SeedFile file(directory, "catalog.json");
    for (const json& entry : file.Array(file.Root(), "Catalog")) {
        if (std::optional<CatalogItem> item = ReadCatalogItem(file, entry))
            seed.catalog.push_back(std::move(*item));
    }
    // Has to follow the catalog loop, since each name is looked up among the items accepted there.
    // An item that was skipped above is therefore dropped from the sale too.
    for (const json& name : file.Array(file.Root(), "SaleItems")) {
        if (name.is_string() && seed.FindCatalogItem(name.get<std::string>()) != nullptr) {
            seed.saleItems.push_back(name.get<std::string>());
        } else {
            file.Warn("sale item " + name.dump() + " is not a catalog item; skipped");
        }
    }
    const json& store = file.Object(file.Root(), "Store");
    seed.storePackageName = file.Text(store, "PackageName", "");
    // The key is accepted only if it decodes to exactly 32 bytes, the size of a raw Ed25519 public
    // key; otherwise storePublicKey stays empty.
    std::optional<Blob> key = Crypto::DecodeBase64(file.Text(store, "PublicKey", ""));
    if (key && key->size() == 32) {
        seed.storePublicKey = *key;
    } else {
        file.Warn("Store.PublicKey is not a base64 Ed25519 key; every receipt will be refused");
    }
}

// Challenges stay raw JSON. Only the presence of Name and Level is tested, not their kinds, so
// code that reads them cannot assume a text or a number.
void LoadChallenges(const std::filesystem::path& directory, SeedData& seed) {
    SeedFile file(directory, "challenges.json");
    for (const json& entry : file.Array(file.Root(), "Challenges")) {
        if (entry.is_object() && entry.contains("Name") && entry.contains("Level")) {
            seed.challenges.push_back(entry);
        } else {
            file.Warn("a challenge without Name or Level; skipped");
        }
    }
}

void LoadAssignments(const std::filesystem::path& directory, SeedData& seed) {
    SeedFile file(directory, "assignments.json");
    // This value belongs to Economy but is read from assignments.json. LoadEconomy leaves it
    // alone, so either loader may run first.
    seed.economy.assignmentsPerDay = static_cast<int>(file.Int(file.Root(), "AssignmentsPerDay", 3));
    for (const json& entry : file.Array(file.Root(), "Templates")) {
        AssignmentTemplate assignment;
        assignment.dataName = file.Text(entry, "DataName", "");
        assignment.name = file.Text(entry, "Name", "");
        assignment.description = file.Text(entry, "Description", "");
        // Raises a goal of 0 or less to 1, so each template needs at least one step.
        assignment.amount = std::max<std::int64_t>(1, file.Int(entry, "Amount", 1));
        assignment.isKilling = file.Bool(entry, "IsKilling", false);
        assignment.rewardAmount = file.Int(entry, "RewardAmount", 0);
        assignment.rewardType = file.Text(entry, "RewardType", "GP");
        assignment.statistic = file.Text(entry, "Statistic", "");
        // The lookup sees only the templates accepted so far, so the first of two entries with the
        // same DataName is kept and the later one is skipped.
        if (assignment.dataName.empty() || assignment.statistic.empty() ||
            seed.FindAssignment(assignment.dataName) != nullptr) {
            file.Warn("assignment template \"" + assignment.dataName +
                      "\" lacks a unique DataName or a Statistic");
            continue;
        }
        seed.assignmentTemplates.push_back(std::move(assignment));
    }
}

// Most reads pass the field's current value as the fallback, so the initial values in the Economy
// struct serve as the defaults and need no second copy here.
void LoadEconomy(const std::filesystem::path& directory, SeedData& seed) {
    SeedFile file(directory, "economy.json");
    const json& root = file.Root();
    Economy& economy = seed.economy;
    ReadIntMap(file, file.Object(root, "StartingBalances"), economy.startingBalances);
    ReadIntMap(file, file.Object(root, "BoostPrices"), economy.boostPrices);
    const json& tokens = file.Object(root, "ChallengeTokens");
    economy.challengeTokenRechargeMax = file.Int(tokens, "RechargeMax", economy.challengeTokenRechargeMax);
    // Kept at 1 second or more, so users of the interval never meet zero or a negative number.
    economy.challengeTokenRechargeSeconds =
        std::max<std::int64_t>(1, file.Int(tokens, "RechargeSeconds", economy.challengeTokenRechargeSeconds));
    economy.dailyVideoTokens = file.Int(root, "DailyVideoTokens", economy.dailyVideoTokens);
    const json& levelUp = file.Object(root, "LevelUpCurrency");
    economy.levelUpCurrencyBase = file.Int(levelUp, "Base", economy.levelUpCurrencyBase);
    economy.levelUpCurrencyPerLevel = file.Int(levelUp, "PerLevel", economy.levelUpCurrencyPerLevel);
    // Unlike the maps above, a list in the file replaces the built-in rewards as a whole, hence
    // the clear. Without the contains test, an absent field would wipe the defaults. Elements that
    // are not integers are left out, which moves later ones forward: 50, "x", 80 gives 50, 80.
    if (root.contains("DailyLoginRewards")) {
        economy.dailyLoginRewards.clear();
        for (const json& reward : file.Array(root, "DailyLoginRewards")) {
            if (reward.is_number_integer())
                economy.dailyLoginRewards.push_back(reward.get<std::int64_t>());
        }
    }
    economy.freeRenames = static_cast<int>(file.Int(root, "FreeRenames", economy.freeRenames));
    economy.extraLifeCooldownSeconds =
        file.Int(root, "ExtraLifeCooldownSeconds", economy.extraLifeCooldownSeconds);
    const json& purchasable = file.Object(root, "PurchasableFromLevel");
    // Merges into the built-in entries; a value that is not an integer becomes level 30, the same
    // level those entries have.
    for (const auto& entry : purchasable.items()) {
        economy.purchasableFromLevel[entry.key()] = static_cast<int>(file.Int(purchasable, entry.key(), 30));
    }
}

GunInfo ReadGun(const SeedFile& file, const json& entry) {
    GunInfo gun;
    for (const json& option : file.Array(entry, "Options")) {
        // The values must follow the member order of GunOption: name, slot, unlockLevel. The casts
        // are needed because braces refuse to narrow a 64-bit integer to int.
        gun.options.push_back({file.Text(option, "Name", ""), static_cast<int>(file.Int(option, "Slot", 1)),
                               static_cast<int>(file.Int(option, "UnlockLevel", 1))});
    }
    for (const json& skin : file.Array(entry, "Skins")) {
        gun.skins.push_back({file.Text(skin, "Name", ""), static_cast<int>(file.Int(skin, "Tier", 0)),
                             static_cast<int>(file.Int(skin, "UnlockLevel", 1))});
    }
    return gun;
}

void LoadUnlocks(const std::filesystem::path& directory, SeedData& seed) {
    SeedFile file(directory, "unlocks.json");
    for (const auto& [name, entry] : file.Object(file.Root(), "Guns").items()) {
        // Names that GameConstants does not know as guns never become keys of seed.guns, so
        // FindGun returns null for them.
        if (!GameConstants::IsGun(name)) {
            file.Warn("\"" + name + "\" is not a gun; skipped");
            continue;
        }
        seed.guns[name] = ReadGun(file, entry);
    }
    for (const json& entry : file.Array(file.Root(), "Levels")) {
        LevelInfo level{file.Text(entry, "SceneName", ""),
                        static_cast<int>(file.Int(entry, "UnlockLevel", 1)),
                        file.Bool(entry, "AutoUnlockable", true)};
        // A level without a scene name is dropped silently, as FindLevel searches by that name.
        if (!level.sceneName.empty())
            seed.levels.push_back(std::move(level));
    }
}

}  // namespace

// Each loader opens its own file and fills its own part of the seed, so one bad file leaves the
// other parts intact. The lookups made while loading read only what the same loader has added, so
// the loaders do not depend on each other's order.
SeedData SeedData::Load(const std::filesystem::path& directory) {
    SeedData seed;
    LoadTitle(directory, seed);
    LoadCatalog(directory, seed);
    LoadChallenges(directory, seed);
    LoadAssignments(directory, seed);
    LoadEconomy(directory, seed);
    LoadUnlocks(directory, seed);
    engine::Log::Info("backend: seed data loaded from " + directory.string() + ": " +
                      std::to_string(seed.catalog.size()) + " catalog items, " +
                      std::to_string(seed.challenges.size()) + " challenges, " +
                      std::to_string(seed.assignmentTemplates.size()) + " assignment templates");
    return seed;
}

}  // namespace backend
