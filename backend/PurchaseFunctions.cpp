/*
 * Sells unlocks and power-up boosts for the game's currency. PurchaseUnlock chooses one of three
 * offer functions, which check the request against the seed data and the player's progress and
 * return a key and a price without changing anything. The handler then charges the wallet and
 * finally sets the key in the user data. PurchasePowerupBoost keeps the same order of check,
 * charge and write in a single function.
 */
#include "backend/PurchaseFunctions.h"

#include <algorithm>

#include "backend/Errors.h"
#include "backend/GameConstants.h"
#include "backend/Progression.h"
#include "backend/Unlocks.h"
#include "backend/UserDataStore.h"
#include "backend/Wallet.h"

namespace backend {
namespace {

using nlohmann::json;

// What a purchase comes down to once it is allowed: the user-data flag to set and the amount to
// charge for it.
struct Offer {
    std::string key;
    std::int64_t price = 0;
};

// A name that IsGun rejects is never looked up in the seed, and a gun without seed data is refused
// the same way. The result refers to the seed's own entry, so callers get no copy.
const GunInfo& KnownGun(FunctionCall& call, const std::string& gun) {
    const GunInfo* info = GameConstants::IsGun(gun) ? call.context.seed.FindGun(gun) : nullptr;
    if (info == nullptr)
        throw ScriptError("Unknown gun: " + gun);
    return *info;
}

Offer SkinOffer(FunctionCall& call, const Unlocks& unlocks, const std::string& gun, const std::string& skin) {
    const GunSkin* entry = KnownGun(call, gun).FindSkin(skin);
    if (entry == nullptr)
        throw ScriptError("Unknown skin: " + skin);
    // Ownership is tested before the level, so an owned skin is reported as unlocked whatever the
    // gun's level.
    if (unlocks.OwnsSkin(gun, skin))
        throw ScriptError("Already unlocked");
    if (unlocks.GunLevel(gun) < entry->unlockLevel)
        throw ScriptError("Gun level too low");
    // The clamp keeps the index within the three prices: a tier of -1 is priced as 0 and a tier of
    // 5 as 2.
    std::size_t tier = static_cast<std::size_t>(std::clamp(entry->tier, 0, 2));
    return {Unlocks::GunPurchaseKey(gun, skin), GameConstants::SKIN_UNLOCK_COSTS[tier]};
}

Offer OptionOffer(FunctionCall& call, const Unlocks& unlocks, const std::string& unlockable) {
    // Splits at the first colon, so "Glock:A:B" gives the gun "Glock" and the key "A:B".
    // PurchaseUnlock comes here only when there is a colon; without one, colon + 1 would wrap to 0
    // and both parts would be the whole text.
    std::size_t colon = unlockable.find(':');
    std::string gun = unlockable.substr(0, colon);
    std::string key = unlockable.substr(colon + 1);
    const GunOption* option = KnownGun(call, gun).FindOptionByKey(key);
    if (option == nullptr)
        throw ScriptError("Unknown option: " + unlockable);
    if (unlocks.OwnsOption(gun, *option))
        throw ScriptError("Already unlocked");
    // The option's level only sets the price. The gun's present level is not compared with it, so
    // an option can be bought ahead of time.
    return {Unlocks::GunPurchaseKey(gun, key), GameConstants::CostForGunUnlock(option->unlockLevel)};
}

Offer ItemOffer(FunctionCall& call, const Unlocks& unlocks, const std::string& name) {
    int playerLevel = unlocks.PlayerLevel();
    // Locations are looked up first, so a name that matches one never reaches the gun and power-up
    // rules below.
    if (const LevelInfo* location = call.context.seed.FindLevel(name)) {
        if (unlocks.IsLevelUnlocked(*location))
            throw ScriptError("Already unlocked");
        if (playerLevel < location->unlockLevel) {
            throw ScriptError("Available from level " + std::to_string(location->unlockLevel));
        }
        return {Unlocks::PurchaseKey(name), GameConstants::LEVEL_UNLOCK_COST};
    }
    if (!GameConstants::IsGun(name) && !GameConstants::IsPowerup(name))
        throw ScriptError("Unknown unlockable: " + name);
    if (unlocks.IsUnlocked(name))
        throw ScriptError("Already unlocked");
    int from = 0;
    if (std::optional<int> ladder = Progression::LadderLevelOf(name)) {
        // With 5 early levels, "M4A1" at ladder level 13 is on sale from level 8. For "Glock" at
        // level 1 the result is -4, which holds back no player.
        from = *ladder - GameConstants::EARLY_UNLOCK_LEVELS;
    } else {
        auto found = call.context.seed.economy.purchasableFromLevel.find(name);
        // An item with neither a ladder level nor an entry in the economy data is for sale only at
        // the maximum level.
        from = found != call.context.seed.economy.purchasableFromLevel.end() ? found->second
                                                                             : GameConstants::MAX_LEVEL;
    }
    if (playerLevel < from)
        throw ScriptError("Available from level " + std::to_string(from));
    return {Unlocks::PurchaseKey(name), GameConstants::GUN_POWERUP_UNLOCK_COST};
}

json PurchaseUnlock(FunctionCall& call) {
    std::string unlockable = call.args.Text("unlockable", 64);
    bool gunUnlock = call.args.Bool("isGunUnlock");
    bool skinUnlock = call.args.OptionalBool("isSkinUnlock").value_or(false);
    Unlocks unlocks(call.context, call.playerId);
    Offer offer;
    // For a skin, unlockable is the bare skin name and the gun comes in its own argument, so the
    // colon rule below does not apply.
    if (skinUnlock) {
        offer = SkinOffer(call, unlocks, call.args.Text("gun", 32), unlockable);
    } else {
        // The flag must agree with the form of the name: "Glock:A" needs true and "Glock" needs
        // false. OptionOffer relies on this for its split.
        if (gunUnlock != (unlockable.find(':') != std::string::npos)) {
            throw ScriptError("isGunUnlock does not match the unlockable");
        }
        offer = gunUnlock ? OptionOffer(call, unlocks, unlockable) : ItemOffer(call, unlocks, unlockable);
    }
    // Charging comes before the flag is set, so when Charge throws, the item stays locked.
    std::int64_t balance = Wallet(call.context, call.playerId)
                               .Charge(GameConstants::CURRENCY_CODE, offer.price, "Not enough GP");
    UserDataStore(call.context, call.playerId).SetBool(offer.key, true);
    return {
        {"Success", true}, {"Currency", balance}, {"Level", unlocks.PlayerLevel()}, {"Unlocked", offer.key}};
}

json PurchasePowerupBoost(FunctionCall& call) {
    std::string powerup = call.args.Text("powerup", 32);
    if (!GameConstants::IsPowerup(powerup))
        throw ScriptError("Unknown powerup: " + powerup);
    if (!Unlocks(call.context, call.playerId).IsUnlocked(powerup))
        throw ScriptError("Powerup is locked: " + powerup);
    UserDataStore data(call.context, call.playerId);
    // A boost that is still set is refused, so the player does not pay twice for the same one.
    if (data.GetBool(powerup + "_Boosted"))
        throw ScriptError("Powerup already boosted");
    const auto& prices = call.context.seed.economy.boostPrices;
    auto price = prices.find(powerup);
    // A missing price is found out before the wallet is touched.
    if (price == prices.end())
        throw ScriptError("Powerup cannot be boosted: " + powerup);
    std::int64_t balance = Wallet(call.context, call.playerId)
                               .Charge(GameConstants::CURRENCY_CODE, price->second, "Not enough GP");
    // Both flags are written only after the charge has gone through.
    data.SetBool(powerup + "_Boosted", true);
    data.SetBool(powerup + "_Equipped", true);
    return {{"Success", true}, {"Powerup", powerup}, {"Currency", balance}};
}

}  // namespace

void PurchaseFunctions::Register(CloudScript& script) {
    script.Add("PurchaseUnlock", PurchaseUnlock);
    script.Add("PurchasePowerupBoost", PurchasePowerupBoost);
}

}  // namespace backend
