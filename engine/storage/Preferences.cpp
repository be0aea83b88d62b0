/*
 * Keeps typed settings in memory and stores them as JSON. The constructor loads the file; getters
 * and setters then work on m_Values alone, and changes reach the disk through Save. A stored entry
 * carries its type name beside its value, so an int and a whole-number float stay distinct after a
 * reload. Entries that cannot be read are logged and skipped one by one.
 */
#include "engine/storage/Preferences.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "engine/base/Log.h"
#include "engine/storage/StorageFile.h"

namespace engine {
namespace {

using nlohmann::json;

// Used for both loading and saving, so the two agree on the layout.
constexpr int kFormat = 1;
constexpr mode_t kFileMode = 0600;  // preferences hold the player's e-mail address
// Indexed by the variant's alternative: int, float, string.
const char* const kTypeNames[] = {"int", "float", "string"};
const char* const kTypeArticles[] = {"an int", "a float", "a string"};

std::string Quoted(const std::string& key) {
    return "\"" + key + "\"";
}

// Refuses 3.0, which JSON parsing treats as a float, and numbers outside the range of int.
std::optional<int> ParseInt(const json& value) {
    if (!value.is_number_integer())
        return std::nullopt;
    // Unsigned numbers are read apart because one above the signed 64-bit range would turn
    // negative and could pass the check below.
    if (value.is_number_unsigned()) {
        auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(INT_MAX))
            return std::nullopt;
        return static_cast<int>(number);
    }
    auto number = value.get<std::int64_t>();
    if (number < INT_MIN || number > INT_MAX)
        return std::nullopt;
    return static_cast<int>(number);
}

// Integers are accepted too, so a stored 2 reads as 2.0.
std::optional<float> ParseFloat(const json& value) {
    if (!value.is_number())
        return std::nullopt;
    double number = value.get<double>();
    // Checked while still a double, since narrowing an out-of-range value is undefined; 1e39 is
    // refused here.
    if (!std::isfinite(number) || std::fabs(number) > FLT_MAX)
        return std::nullopt;
    return static_cast<float>(number);
}

template <typename Value>
std::optional<Value> ParseEntry(const json& entry) {
    if (!entry.is_object())
        return std::nullopt;
    auto type = entry.find("type");
    auto value = entry.find("value");
    if (type == entry.end() || value == entry.end() || !type->is_string())
        return std::nullopt;
    const auto& name = type->get_ref<const std::string&>();
    // These names must match kTypeNames, which ToJson writes. A known name with an unfitting value
    // ends at the nullopt below.
    if (name == "int") {
        if (auto number = ParseInt(*value))
            return Value(*number);
    } else if (name == "float") {
        if (auto number = ParseFloat(*value))
            return Value(*number);
    } else if (name == "string" && value->is_string()) {
        return Value(value->get<std::string>());
    }
    return std::nullopt;
}

}  // namespace

Preferences::Preferences(std::filesystem::path file) : m_File(std::move(file)) {
    Load();
}

template <typename T>
const T* Preferences::Find(const std::string& key) const {
    auto found = m_Values.find(key);
    if (found == m_Values.end())
        return nullptr;
    // Types are not converted: GetFloat on a stored int warns and gives the default. The pointer
    // leads into m_Values, so it must not outlive a change to that entry.
    if (const T* value = std::get_if<T>(&found->second))
        return value;
    Log::Warning("Preference " + Quoted(key) + " is stored as " + kTypeArticles[found->second.index()] +
                 ", not " + kTypeArticles[Value(T{}).index()] + "; answering the default");
    return nullptr;
}

int Preferences::GetInt(const std::string& key, int defaultValue) const {
    const int* value = Find<int>(key);
    return value ? *value : defaultValue;
}

float Preferences::GetFloat(const std::string& key, float defaultValue) const {
    const float* value = Find<float>(key);
    return value ? *value : defaultValue;
}

std::string Preferences::GetString(const std::string& key, std::string defaultValue) const {
    const std::string* value = Find<std::string>(key);
    return value ? *value : defaultValue;
}

bool Preferences::AcceptsKey(const std::string& key) const {
    if (StorageFile::IsStorableText(key))
        return true;
    Log::Warning("A preference key that is not valid UTF-8 text was refused");
    return false;
}

void Preferences::SetInt(const std::string& key, int value) {
    // Assignment replaces the whole variant, so a key that held a string becomes an int.
    if (AcceptsKey(key))
        m_Values[key] = value;
}

void Preferences::SetFloat(const std::string& key, float value) {
    if (!AcceptsKey(key))
        return;
    // JSON has no form for NaN or infinity; the library would write null, which could not be read
    // back as a float.
    if (!std::isfinite(value)) {
        Log::Warning("Preference " + Quoted(key) + " refused a non-finite float; it keeps its value");
        return;
    }
    m_Values[key] = value;
}

void Preferences::SetString(const std::string& key, std::string value) {
    if (!AcceptsKey(key))
        return;
    // Checked on entry because the JSON library's dump throws on invalid UTF-8, which would make
    // Save fail for all the preferences.
    if (!StorageFile::IsStorableText(value)) {
        Log::Warning("Preference " + Quoted(key) + " refused a value that is not valid UTF-8 text");
        return;
    }
    m_Values[key] = std::move(value);
}

bool Preferences::HasKey(const std::string& key) const {
    return m_Values.contains(key);
}

void Preferences::DeleteKey(const std::string& key) {
    m_Values.erase(key);
}

void Preferences::DeleteAll() {
    m_Values.clear();
}

bool Preferences::Save() {
    std::string error;
    if (StorageFile::WriteAtomically(m_File, ToJson().dump(2) + "\n", kFileMode, error))
        return true;
    Log::Error("Could not save preferences to " + m_File.string() + ": " + error);
    return false;
}

void Preferences::Load() {
    auto entries = StorageFile::LoadJson(m_File, "Preferences", kFormat, "entries", kFileMode);
    if (!entries)
        return;
    // A bad entry does not stop the ones after it from loading.
    for (const auto& [key, entry] : entries->items())
        LoadEntry(key, entry);
}

void Preferences::LoadEntry(const std::string& key, const json& entry) {
    if (auto value = ParseEntry<Value>(entry)) {
        m_Values[key] = std::move(*value);
        return;
    }
    // The entry is not added to m_Values, so the next Save leaves it out of the file.
    Log::Warning("Preference " + Quoted(key) + " in " + m_File.string() +
                 " is unreadable and reads as the default");
}

json Preferences::ToJson() const {
    // Made an object explicitly, so that an empty store is written as {} and not as null.
    json entries = json::object();
    for (const auto& [key, value] : m_Values) {
        json stored;
        // Visiting passes the held value with its real type, so the JSON value is a number or a
        // string to match the type name written beside it.
        std::visit([&stored](const auto& v) { stored = v; }, value);
        entries[key] = {{"type", kTypeNames[value.index()]}, {"value", std::move(stored)}};
    }
    return {{"format", kFormat}, {"entries", std::move(entries)}};
}

}  // namespace engine
