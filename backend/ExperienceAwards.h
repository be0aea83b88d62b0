#pragma once
// Experience and what it earns. Each player level gained brings one reward: {"Type": "Unlock",
// "Amount": 0} at a level where the ladder unlocks something, otherwise {"Type": "GP"} with the
// economy's level-up GP (base + per-level x level), which is credited at once. Each gun level
// gained brings {"Type": "GunUnlock", "Amount": 0, "Level": the gun level}.

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "backend/RequestContext.h"

namespace backend {

class ExperienceAwards {
public:
    ExperienceAwards(RequestContext& context, std::string playerId)
        : m_Context(context), m_PlayerId(std::move(playerId)) {}

    // Adds player experience, stores the new level and appends the level-up rewards to
    // `rewards`. Answers the GP credited.
    std::int64_t GrantPlayerExperience(std::int64_t amount, nlohmann::json& rewards);
    // Adds the gun's experience and appends its level-up rewards.
    void GrantGunExperience(std::string_view gun, std::int64_t amount, nlohmann::json& rewards);

    std::int64_t LevelUpCurrency(int level) const;

private:
    RequestContext& m_Context;
    std::string m_PlayerId;
};

}  // namespace backend
