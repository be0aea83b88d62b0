#pragma once
// The weekly challenge: the seed's challenges take turns by week number; each runs from Monday
// 00:00 UTC to the next.

#include <cstdint>

#include <nlohmann/json.hpp>

#include "backend/SeedData.h"

namespace backend {

class WeeklyChallenge {
public:
    // The recipe of the current week, or nullptr when none is configured.
    static const nlohmann::json* Active(const SeedData& seed, std::int64_t nowMs);
    static std::int64_t ResetMs(std::int64_t nowMs);
    // The recipe with its "ResetTime" (ISO 8601, UTC) filled in; ScriptError when none is active.
    static nlohmann::json Describe(const SeedData& seed, std::int64_t nowMs);
};

}  // namespace backend
