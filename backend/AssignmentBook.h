#pragma once
// The player's daily assignments: a set drawn from the templates for each UTC day (the economy's
// AssignmentsPerDay), advanced by match uploads, collected once each, and re-drawn on demand. The
// draw is a deterministic shuffle of the templates by player, day and re-draw count.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "backend/RequestContext.h"
#include "backend/SeedData.h"

namespace backend {

class AssignmentBook {
public:
    AssignmentBook(RequestContext& context, std::string playerId)
        : m_Context(context), m_PlayerId(std::move(playerId)) {}

    // {"Assignments": [...], "ResetTime"}; draws today's set first when needed. ScriptError when
    // no templates are configured.
    nlohmann::json Today();
    // Replaces today's set with a new draw (avoiding the current assignments where possible).
    nlohmann::json Redraw();
    // Adds the uploaded counters of one match ("Matches" counts the match itself).
    void Advance(const std::map<std::string, std::int64_t>& uploaded);
    // Marks a complete assignment collected; ScriptError when it is unknown, incomplete or
    // already collected.
    const AssignmentTemplate& Collect(std::string_view dataName, bool doubled);

private:
    void EnsureToday();
    void Draw(std::int64_t day, std::int64_t rolls);
    nlohmann::json Answer();

    RequestContext& m_Context;
    std::string m_PlayerId;
};

}  // namespace backend
