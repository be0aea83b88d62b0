/*
 * Adds experience to stored statistics and turns each level crossed into a reward entry. Levels
 * are derived from the experience totals before and after the addition, so one large grant can
 * cross several levels and a small one none.
 */
#include "backend/ExperienceAwards.h"

#include "backend/GameConstants.h"
#include "backend/Progression.h"
#include "backend/StatisticsStore.h"
#include "backend/Wallet.h"

namespace backend {

// With a base of 100 and 10 per level, reaching level 5 would pay 150.
std::int64_t ExperienceAwards::LevelUpCurrency(int level) const {
    const Economy& economy = m_Context.seed.economy;
    return economy.levelUpCurrencyBase + economy.levelUpCurrencyPerLevel * level;
}

std::int64_t ExperienceAwards::GrantPlayerExperience(std::int64_t amount, nlohmann::json& rewards) {
    StatisticsStore statistics(m_Context, m_PlayerId);
    // Must be read before Add changes the total, or no level would appear to be gained.
    int oldLevel = Progression::PlayerLevelFor(statistics.Get("Experience"));
    int newLevel = Progression::PlayerLevelFor(statistics.Add("Experience", amount));
    statistics.Set("Level", newLevel);
    std::int64_t currency = 0;
    // Starts above the old level, which was already rewarded: going from 3 to 5 handles 4 and 5.
    for (int level = oldLevel + 1; level <= newLevel; ++level) {
        if (Progression::LadderUnlockAt(level)) {
            rewards.push_back({{"Type", "Unlock"}, {"Amount", 0}, {"Level", level}});
            continue;
        }
        std::int64_t amountForLevel = LevelUpCurrency(level);
        currency += amountForLevel;
        rewards.push_back({{"Type", "GP"}, {"Amount", amountForLevel}, {"Level", level}});
    }
    // Credits the sum once; it stays zero when no level was gained or each one brought an unlock.
    if (currency > 0)
        Wallet(m_Context, m_PlayerId).Add(GameConstants::CURRENCY_CODE, currency);
    return currency;
}

void ExperienceAwards::GrantGunExperience(std::string_view gun, std::int64_t amount,
                                          nlohmann::json& rewards) {
    StatisticsStore statistics(m_Context, m_PlayerId);
    // "Glock" becomes "GlockExperience", matching the names in PlayerStatNames.
    std::string name = std::string(gun) + "Experience";
    int oldLevel = Progression::GunLevelFor(statistics.Get(name));
    int newLevel = Progression::GunLevelFor(statistics.Add(name, amount));
    for (int level = oldLevel + 1; level <= newLevel; ++level) {
        rewards.push_back({{"Type", "GunUnlock"}, {"Amount", 0}, {"Level", level}});
    }
}

}  // namespace backend
