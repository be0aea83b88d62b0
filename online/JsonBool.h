#pragma once
// Reading a boolean member of the backend's answers: a JSON boolean, or a text that parses as one
// ("True", "false"). Anything else reads as absent, so callers treat it as their failure case.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Text.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab::JsonFields {

// value may be null (no such member).
inline std::optional<bool> Bool(const nlohmann::json* value) {
    if (!value)
        return std::nullopt;
    if (value->is_boolean())
        return value->get<bool>();
    if (value->is_string())
        return engine::ParseBool(value->get<std::string>());
    return std::nullopt;
}

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab::JsonFields
