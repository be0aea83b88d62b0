/*
 * Picks the challenge for a given moment by reducing its week number modulo the length of the
 * seed's list, and answers with a copy of that entry to which the start of the following week is
 * added.
 */
#include "backend/WeeklyChallenge.h"

#include "backend/Errors.h"
#include "backend/UtcTime.h"

namespace backend {

const nlohmann::json* WeeklyChallenge::Active(const SeedData& seed, std::int64_t nowMs) {
    if (seed.challenges.empty())
        return nullptr;
    std::int64_t count = static_cast<std::int64_t>(seed.challenges.size());
    // A C++ remainder keeps the sign of the dividend: with 4 challenges, week -1 gives -1, then
    // (-1 + 4) % 4 = 3, a valid index.
    std::int64_t index = ((UtcTime::WeekIndex(nowMs) % count) + count) % count;
    return &seed.challenges[static_cast<std::size_t>(index)];
}

std::int64_t WeeklyChallenge::ResetMs(std::int64_t nowMs) {
    return UtcTime::WeekStartMs(UtcTime::WeekIndex(nowMs) + 1);
}

nlohmann::json WeeklyChallenge::Describe(const SeedData& seed, std::int64_t nowMs) {
    const nlohmann::json* recipe = Active(seed, nowMs);
    if (recipe == nullptr)
        throw ScriptError("No active challenge");
    nlohmann::json answer = *recipe;
    answer["ResetTime"] = UtcTime::FormatIso8601(ResetMs(nowMs));
    return answer;
}

}  // namespace backend
