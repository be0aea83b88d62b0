#pragma once
// Typed reads of a request body or a server function's argument record. A missing required field,
// a value of the wrong type or one outside its range refuses the request: with an "InvalidParams"
// ApiError for standard operations, with a ScriptError for server functions.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace backend {

class Arguments {
public:
    enum class Refusal { Api, Script };

    // Keeps a copy of the value. A null value reads as an empty record; any other non-object is
    // refused.
    Arguments(const nlohmann::json& value, Refusal refusal);

    bool Has(std::string_view key) const;
    std::string Text(std::string_view key, std::size_t maxLength = 256) const;
    std::optional<std::string> OptionalText(std::string_view key, std::size_t maxLength = 256) const;
    bool Bool(std::string_view key) const;
    std::optional<bool> OptionalBool(std::string_view key) const;
    // A boolean, or the integer 0 or 1 (some records send flags as numbers).
    bool Flag(std::string_view key) const;
    std::int64_t Int(std::string_view key, std::int64_t min, std::int64_t max) const;
    std::optional<std::int64_t> OptionalInt(std::string_view key, std::int64_t min, std::int64_t max) const;
    const nlohmann::json& Object(std::string_view key) const;
    const nlohmann::json& Array(std::string_view key, std::size_t maxSize) const;

    [[noreturn]] void Refuse(const std::string& message) const;

private:
    const nlohmann::json& Required(std::string_view key) const;
    [[noreturn]] void WrongType(std::string_view key, std::string_view expected) const;

    nlohmann::json m_Value;
    Refusal m_Refusal;
};

}  // namespace backend
