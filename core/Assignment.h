#pragma once
// Daily assignments as the backend sends them. Read on a worker thread from the JSON alone.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/DateTime.h"

namespace QuarnSoftware::Dunmarch::Model::API {

class Assignment {
public:
    // Values are read in their text form, so 5 and "5" are both 5; 2.5 is no integer. A missing
    // required key or a value that does not parse fails the whole reading: nullopt with `error` set.
    static std::optional<Assignment> FromJson(const nlohmann::json& json, std::string& error);

    std::string Name;
    std::string Description;
    // The count that completes it.
    int Amount = 0;
    bool IsKilling = false;
    // Sent back when the reward is collected.
    std::string DataName;
    int RewardAmount = 0;
    // Shown after the amount ("GP"); empty when absent.
    std::string RewardType;
    // Complete when Progress >= Amount.
    int Progress = 0;
    bool IsCollected = false;
    bool WasCollectedForDouble = false;
};

class AssignmentsResponse {
public:
    // "ResetTime" (ISO 8601 with offset) and "Assignments" (an array) are required.
    static std::optional<AssignmentsResponse> FromJson(const nlohmann::json& json, std::string& error);

    std::vector<Assignment> Assignments;
    // When the set of assignments is replaced.
    engine::DateTime ResetTime;
};

}  // namespace QuarnSoftware::Dunmarch::Model::API
