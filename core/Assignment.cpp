/*
 * Turns the backend's JSON into assignment records, giving either a complete result or nullopt
 * with a message. AssignmentsResponse::FromJson checks the reset time, then passes each array item
 * to Assignment::FromJson, which pulls the fields through a Reader. The Reader writes its message
 * straight into the caller's error string.
 */
#include "core/Assignment.h"

#include "engine/base/Text.h"

namespace QuarnSoftware::Dunmarch::Model::API {

namespace {

// A value as text: strings as they are, numbers and booleans as JSON writes them.
std::string TextOf(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// Each method returns whether reading may go on: an absent optional key counts as success and
// leaves out at its default. It keeps references to the JSON and the error string, so it must not
// outlive them.
class Reader {
public:
    Reader(const nlohmann::json& json, std::string& error) : m_Json(json), m_Error(error) {}

    bool Text(const char* key, std::string& out, bool required = true) {
        const nlohmann::json* value = Find(key, required);
        if (value)
            out = TextOf(*value);
        return value || !required;
    }
    bool Int(const char* key, int& out) {
        const nlohmann::json* value = Find(key, true);
        std::optional<std::int64_t> parsed = value ? engine::ParseInt(TextOf(*value)) : std::nullopt;
        // The value is parsed as 64 bits first, so 3000000000 is caught here instead of being cut
        // down to an int. A missing key skips this test, which keeps the message Find has already
        // set.
        if (value && (!parsed || *parsed < INT32_MIN || *parsed > INT32_MAX))
            return Fail(key, "an integer");
        if (parsed)
            out = static_cast<int>(*parsed);
        return parsed.has_value();
    }
    bool Bool(const char* key, bool& out, bool required = true) {
        const nlohmann::json* value = Find(key, required);
        if (!value)
            return !required;
        std::optional<bool> parsed = engine::ParseBool(TextOf(*value));
        if (!parsed)
            return Fail(key, "a boolean");
        out = *parsed;
        return true;
    }

private:
    const nlohmann::json* Find(const char* key, bool required) {
        auto it = m_Json.find(key);
        // An explicit null is treated like an absent key.
        if (it != m_Json.end() && !it->is_null())
            return &*it;
        if (required)
            m_Error = std::string("missing key \"") + key + "\"";
        return nullptr;
    }
    bool Fail(const char* key, const char* what) {
        m_Error = std::string("\"") + key + "\" is not " + what;
        return false;
    }

    const nlohmann::json& m_Json;
    std::string& m_Error;
};

}  // namespace

std::optional<Assignment> Assignment::FromJson(const nlohmann::json& json, std::string& error) {
    if (!json.is_object()) {
        error = "an assignment is not an object";
        return std::nullopt;
    }
    Assignment a;
    Reader read(json, error);
    // The && chain stops at the first failure, so error names the first bad field in this order.
    bool ok = read.Text("Name", a.Name) && read.Text("Description", a.Description) &&
              read.Int("Amount", a.Amount) && read.Bool("IsKilling", a.IsKilling) &&
              read.Text("DataName", a.DataName) && read.Int("RewardAmount", a.RewardAmount) &&
              read.Text("RewardType", a.RewardType, false) && read.Int("Progress", a.Progress) &&
              read.Bool("IsCollected", a.IsCollected, false) &&
              read.Bool("WasCollectedForDouble", a.WasCollectedForDouble, false);
    if (!ok)
        return std::nullopt;
    return a;
}

std::optional<AssignmentsResponse> AssignmentsResponse::FromJson(const nlohmann::json& json,
                                                                 std::string& error) {
    // find is meant for objects, so other JSON gets end() here and is turned away by the next
    // test.
    auto resetTime = json.is_object() ? json.find("ResetTime") : json.end();
    if (!json.is_object() || resetTime == json.end() || !resetTime->is_string()) {
        error = "missing key \"ResetTime\"";
        return std::nullopt;
    }
    AssignmentsResponse response;
    std::optional<engine::DateTime> time = engine::ParseIso8601(resetTime->get<std::string>());
    if (!time) {
        error = "\"ResetTime\" is not a date-time: " + resetTime->get<std::string>();
        return std::nullopt;
    }
    response.ResetTime = *time;
    auto assignments = json.find("Assignments");
    if (assignments == json.end() || !assignments->is_array()) {
        error = "\"Assignments\" is not an array";
        return std::nullopt;
    }
    // One bad item rejects the whole response, while an empty array is valid and gives no
    // assignments.
    for (const nlohmann::json& item : *assignments) {
        std::optional<Assignment> assignment = Assignment::FromJson(item, error);
        if (!assignment)
            return std::nullopt;
        response.Assignments.push_back(std::move(*assignment));
    }
    return response;
}

}  // namespace QuarnSoftware::Dunmarch::Model::API
