#pragma once
// The read-only user data as the client reads it: every stored key, plus each counter of the
// player's statistics record mirrored under its own name (so that a login carries the level and
// the experience). Each entry is {"Value", "LastUpdated", "Permission"}.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/RequestContext.h"

namespace backend {

class ReadOnlyData {
public:
    // All entries, or only those named in keys (unknown keys are left out).
    static nlohmann::json Build(RequestContext& context, const std::string& playerId,
                                const std::vector<std::string>* keys = nullptr);
};

}  // namespace backend
