#pragma once
// Designer data of the backend, read once from the seed directory (assets/backend): title data
// and news, the store catalog and the daily sale, weekly challenges, daily assignment templates,
// the economy's tuning values, and the gun, skin, option and level catalogue that unlocks and
// loadouts are checked against. Loading never throws: a missing or malformed file or field is
// logged with its name and the documented default is used.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/Database.h"

namespace backend {

struct CatalogItem {
    std::string itemId;
    std::int64_t priceCents = 0;                     // the "RM" price
    std::map<std::string, std::int64_t> currencies;  // granted virtual currencies
    std::vector<std::string> items;                  // granted unlocks ("M4A1" -> Unlocked_M4A1)
    int freeVideoAllowance = 0;                      // the custom data's FVA
    nlohmann::json record;                           // the item as GetCatalogItems answers it
};

struct GunOption {
    std::string name;  // display name, the value of the <Gun>_SlotN keys
    int slot = 1;      // 1 accuracy, 2 ammunition, 3 fire mode
    int unlockLevel = 1;
};

struct GunSkin {
    std::string name;
    int tier = 0;  // 0 LOW, 1 MID, 2 HIGH
    int unlockLevel = 1;
};

struct GunInfo {
    std::vector<GunOption> options;
    std::vector<GunSkin> skins;
    const GunOption* FindOption(int slot, std::string_view name) const;
    // By the unlockable form of the name (blanks and hyphens removed).
    const GunOption* FindOptionByKey(std::string_view key) const;
    const GunSkin* FindSkin(std::string_view name) const;
};

struct LevelInfo {
    std::string sceneName;
    int unlockLevel = 1;
    bool autoUnlockable = true;
};

struct AssignmentTemplate {
    std::string dataName;
    std::string name;
    std::string description;
    std::int64_t amount = 1;
    bool isKilling = false;
    std::int64_t rewardAmount = 0;
    std::string rewardType = "GP";  // "GP" or "EXP"
    std::string statistic;          // upload counter that advances it; "Matches" counts uploads
};

struct Economy {
    std::map<std::string, std::int64_t> startingBalances = {{"GP", 250}, {"CT", 3}, {"VT", 2}};
    std::int64_t challengeTokenRechargeMax = 3;
    std::int64_t challengeTokenRechargeSeconds = 8 * 3600;
    std::int64_t dailyVideoTokens = 2;
    std::int64_t levelUpCurrencyBase = 50;
    std::int64_t levelUpCurrencyPerLevel = 10;
    std::vector<std::int64_t> dailyLoginRewards = {50, 75, 100, 125, 150, 200, 300};
    std::map<std::string, std::int64_t> boostPrices = {
        {"Health", 25},    {"DoubleExperience", 25}, {"Grenade", 25},   {"DoubleDamage", 35},
        {"RapidFire", 35}, {"Invulnerability", 35},  {"PerfectAim", 35}};
    int freeRenames = 1;
    std::int64_t extraLifeCooldownSeconds = 600;
    int assignmentsPerDay = 3;
    // Player level from which an item that is not on the level ladder can be bought.
    std::map<std::string, int> purchasableFromLevel = {
        {"Flamethrower", 30}, {"GrenadeLauncher", 30}, {"PerfectAim", 30}};
};

struct SeedData {
    std::map<std::string, std::string> titleData;
    std::vector<nlohmann::json> news;  // newest first
    std::vector<CatalogItem> catalog;
    std::vector<std::string> saleItems;
    std::string storePackageName;
    Blob storePublicKey;  // raw Ed25519 key; empty refuses every receipt
    std::vector<nlohmann::json> challenges;
    std::vector<AssignmentTemplate> assignmentTemplates;
    Economy economy;
    std::map<std::string, GunInfo, std::less<>> guns;
    std::vector<LevelInfo> levels;

    static SeedData Load(const std::filesystem::path& directory);

    const CatalogItem* FindCatalogItem(std::string_view itemId) const;
    const GunInfo* FindGun(std::string_view gun) const;
    const LevelInfo* FindLevel(std::string_view sceneName) const;
    const AssignmentTemplate* FindAssignment(std::string_view dataName) const;
};

}  // namespace backend
