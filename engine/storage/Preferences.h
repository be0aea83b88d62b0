#pragma once
// The player's preference store: typed values (int, float, string) under string keys.
//
// Values live in memory and reach the file only through Save(); the application saves at quit and
// after the changes it wants kept at once. The file is JSON, replaced atomically on every save:
//   {"format": 1, "entries": {"<key>": {"type": "int" | "float" | "string", "value": <value>}}}
// Any string is a key, as long as it is valid UTF-8 (as string values must be).
//
// Bad data never fails a read: a missing key, a key stored with another type, or an entry of the
// file that cannot be read answers the caller's default; the last two log a warning naming the key.
// A file that is not JSON or not of the shape above is set aside as "<file>.corrupt" and the store
// starts empty. Not thread-safe: the game uses it on the main thread only.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

namespace engine {

class Preferences {
public:
    // Loads the file when it exists; see above for what a bad file does.
    explicit Preferences(std::filesystem::path file);

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, std::string defaultValue = "") const;

    // A Set replaces the key's value whatever type it had.
    void SetInt(const std::string& key, int value);
    // A non-finite value is refused with a warning; the key keeps its value.
    void SetFloat(const std::string& key, float value);
    // A key or value that is not valid UTF-8 is refused with a warning.
    void SetString(const std::string& key, std::string value);

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes every value to the file atomically. On failure logs an error naming the file and
    // answers false; the values in memory are kept, so a later Save may still succeed.
    bool Save();

    const std::filesystem::path& File() const { return m_File; }

private:
    using Value = std::variant<int, float, std::string>;

    template <typename T>
    const T* Find(const std::string& key) const;
    bool AcceptsKey(const std::string& key) const;
    void Load();
    void LoadEntry(const std::string& key, const nlohmann::json& entry);
    nlohmann::json ToJson() const;

    std::filesystem::path m_File;
    std::map<std::string, Value> m_Values;
};

}  // namespace engine
