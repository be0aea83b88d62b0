/*
 * Reads typed values out of a JSON object and throws when one does not fit, so callers need no
 * error paths of their own. The getters go through Required, which goes through Has, then check
 * type and limits. The refusal kind given at construction decides whether Refuse throws an
 * ApiError or a ScriptError. Keys that nobody asks for are not reported.
 */
#include "backend/Arguments.h"

#include "backend/Errors.h"
#include "engine/base/Utf16.h"

namespace backend {
// Null counts as an empty object, so a call without arguments passes here and fails later just if
// a required key is read. Other non-objects, such as a list or a text, are refused at once.
Arguments::Arguments(const nlohmann::json& value, Refusal refusal)
    : m_Value(value.is_null() ? nlohmann::json::object() : value), m_Refusal(refusal) {
    if (!m_Value.is_object())
        Refuse("the arguments must be a JSON object");
}

// Does not return: both paths throw. The getters depend on that, since they go on to use the value
// right after a failed check.
void Arguments::Refuse(const std::string& message) const {
    if (m_Refusal == Refusal::Api)
        throw ApiError::InvalidParams("Invalid input parameters: " + message);
    throw ScriptError(message);
}

void Arguments::WrongType(std::string_view key, std::string_view expected) const {
    Refuse("\"" + std::string(key) + "\" must be " + std::string(expected));
}

// A key set to null counts as absent, so the optional getters answer nullopt for it and Required
// refuses it.
bool Arguments::Has(std::string_view key) const {
    auto found = m_Value.find(key);
    return found != m_Value.end() && !found->is_null();
}

// The reference points into m_Value, so it must not outlive this object.
const nlohmann::json& Arguments::Required(std::string_view key) const {
    if (!Has(key))
        Refuse("\"" + std::string(key) + "\" is required");
    return m_Value.at(key);
}

std::string Arguments::Text(std::string_view key, std::size_t maxLength) const {
    const nlohmann::json& value = Required(key);
    if (!value.is_string())
        WrongType(key, "a text");
    const std::string& text = value.get_ref<const std::string&>();
    // Length is counted in UTF-16 units, not bytes: "é" counts 1 although it takes two bytes in
    // UTF-8, and an emoji beyond the basic plane counts 2. A text of exactly maxLength passes.
    if (engine::Utf16Length(text) > maxLength) {
        Refuse("\"" + std::string(key) + "\" is longer than " + std::to_string(maxLength) + " characters");
    }
    return text;
}

// Optional covers absence alone; a value that is present must pass the same checks as in Text.
std::optional<std::string> Arguments::OptionalText(std::string_view key, std::size_t maxLength) const {
    if (!Has(key))
        return std::nullopt;
    return Text(key, maxLength);
}

bool Arguments::Bool(std::string_view key) const {
    const nlohmann::json& value = Required(key);
    if (!value.is_boolean())
        WrongType(key, "a boolean");
    return value.get<bool>();
}

std::optional<bool> Arguments::OptionalBool(std::string_view key) const {
    if (!Has(key))
        return std::nullopt;
    return Bool(key);
}

// Accepts true and false as well as the numbers 1 and 0. A 2 is refused by the range in Int, and a
// text by its type check.
bool Arguments::Flag(std::string_view key) const {
    if (Required(key).is_boolean())
        return Bool(key);
    return Int(key, 0, 1) == 1;
}

// Both bounds are inclusive. A number written with a fraction, even 1.0, is a floating-point value
// in JSON and is refused as not an integer.
std::int64_t Arguments::Int(std::string_view key, std::int64_t min, std::int64_t max) const {
    const nlohmann::json& value = Required(key);
    if (!value.is_number_integer())
        WrongType(key, "an integer");
    // An unsigned value above the signed range is out of range, not wrapped.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(max)) {
        WrongType(key, "between " + std::to_string(min) + " and " + std::to_string(max));
    }
    std::int64_t number = value.get<std::int64_t>();
    if (number < min || number > max)
        WrongType(key, "between " + std::to_string(min) + " and " + std::to_string(max));
    return number;
}

std::optional<std::int64_t> Arguments::OptionalInt(std::string_view key, std::int64_t min,
                                                   std::int64_t max) const {
    if (!Has(key))
        return std::nullopt;
    return Int(key, min, max);
}

const nlohmann::json& Arguments::Object(std::string_view key) const {
    const nlohmann::json& value = Required(key);
    if (!value.is_object())
        WrongType(key, "an object");
    return value;
}

// Limits the number of entries, with exactly maxSize still allowed; the type of each entry is left
// for the caller to check.
const nlohmann::json& Arguments::Array(std::string_view key, std::size_t maxSize) const {
    const nlohmann::json& value = Required(key);
    if (!value.is_array())
        WrongType(key, "an array");
    if (value.size() > maxSize)
        Refuse("\"" + std::string(key) + "\" has more than " + std::to_string(maxSize) + " entries");
    return value;
}

}  // namespace backend
