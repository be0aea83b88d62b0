#pragma once
// Reading members of the backend's answers: a missing member or one of another type reads as absent.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/base/Text.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab::JsonFields {

// The member, or nullptr when the value is not an object or has no such member.
inline const nlohmann::json* Member(const nlohmann::json& object, const char* key) {
    if (!object.is_object())
        return nullptr;
    auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

inline std::optional<std::string> Text(const nlohmann::json& object, const char* key) {
    const nlohmann::json* member = Member(object, key);
    if (!member || !member->is_string())
        return std::nullopt;
    return member->get<std::string>();
}

// The member when it is an object, else an empty object.
inline const nlohmann::json& Object(const nlohmann::json& object, const char* key) {
    static const nlohmann::json empty = nlohmann::json::object();
    const nlohmann::json* member = Member(object, key);
    return member && member->is_object() ? *member : empty;
}

// An integer value that fits 32 bits.
inline std::optional<int> Int32(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            return std::nullopt;
        return static_cast<int>(number);
    }
    if (!value.is_number_integer())
        return std::nullopt;
    auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(number);
}

// A decimal integer text that fits 32 bits; on failure *reason says why.
inline std::optional<int> ParseInt32(std::string_view text, std::string* reason = nullptr) {
    std::optional<std::int64_t> parsed = engine::ParseInt(text);
    if (!parsed) {
        if (reason)
            *reason = "\"" + std::string(text) + "\" is not a decimal integer";
        return std::nullopt;
    }
    if (*parsed < std::numeric_limits<int>::min() || *parsed > std::numeric_limits<int>::max()) {
        if (reason)
            *reason = "\"" + std::string(text) + "\" is out of the range of a 32-bit integer";
        return std::nullopt;
    }
    return static_cast<int>(*parsed);
}

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab::JsonFields
