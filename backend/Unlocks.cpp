/*
 * Answers what a player owns by trying the level rules first and the purchase flags in the user
 * data last. Nothing is cached: each question reads the statistics and flags again through the
 * request's context, so changes made earlier in the request count.
 */
#include "backend/Unlocks.h"

#include "backend/GameConstants.h"
#include "backend/Progression.h"
#include "backend/StatisticsStore.h"
#include "backend/UserDataStore.h"

namespace backend {

int Unlocks::PlayerLevel() const {
    // Find is used rather than Get so that a player without a stored level counts as level 1, not
    // 0.
    return static_cast<int>(StatisticsStore(m_Context, m_PlayerId).Find("Level").value_or(1));
}

int Unlocks::GunLevel(std::string_view gun) const {
    return Progression::GunLevelFor(
        StatisticsStore(m_Context, m_PlayerId).Get(std::string(gun) + "Experience"));
}

bool Unlocks::IsUnlocked(std::string_view name) const {
    // A ladder level not yet reached does not end the search, since the item may have been bought.
    if (std::optional<int> level = Progression::LadderLevelOf(name); level && PlayerLevel() >= *level)
        return true;
    if (const LevelInfo* level = m_Context.seed.FindLevel(name))
        return IsLevelUnlocked(*level);
    return UserDataStore(m_Context, m_PlayerId).GetBool(PurchaseKey(name));
}

bool Unlocks::IsLevelUnlocked(const LevelInfo& level) const {
    if (level.autoUnlockable && PlayerLevel() >= level.unlockLevel)
        return true;
    return UserDataStore(m_Context, m_PlayerId).GetBool(PurchaseKey(level.sceneName));
}

bool Unlocks::OwnsOption(std::string_view gun, const GunOption& option) const {
    if (option.name == "Standard" || GunLevel(gun) >= option.unlockLevel)
        return true;
    // The option's name goes through UnlockableName before it enters the key, whereas OwnsSkin
    // uses the skin's name as it is.
    return UserDataStore(m_Context, m_PlayerId)
        .GetBool(GunPurchaseKey(gun, GameConstants::UnlockableName(option.name)));
}

bool Unlocks::OwnsSkin(std::string_view gun, std::string_view skin) const {
    if (skin == "Standard")
        return true;
    return UserDataStore(m_Context, m_PlayerId).GetBool(GunPurchaseKey(gun, skin));
}

}  // namespace backend
