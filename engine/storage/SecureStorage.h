#pragma once
// Credential storage: secret strings under key names, in a file of their own that only the owner
// may read or write (mode 0600 from the moment it exists).
//
// File: {"format": 1, "secrets": {"<key>": "<value>"}}, replaced atomically by every change.
// Values are secrets: no log line or error text ever contains one, only key names and file paths.
// On load, a file open to others is narrowed to 0600 with a warning; a file that is not JSON or not
// of the shape above is set aside as "<file>.corrupt" (mode 0600) and the store starts empty; an entry
// whose value is not a string is dropped with a warning naming its key. Not thread-safe: main thread.

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace engine {

class SecureStorage {
public:
    explicit SecureStorage(std::filesystem::path file);

    std::optional<std::string> Get(const std::string& key) const;

    // Each change is written to the file before it returns. False when the key or value is not valid
    // UTF-8 text or the file could not be written (logged with the key name); the store then keeps
    // what it held before the call.
    bool Set(const std::string& key, const std::string& value);
    // True when the key is absent afterwards (also when it never existed).
    bool Erase(const std::string& key);
    bool Clear();

    const std::filesystem::path& File() const { return m_File; }

private:
    void Load();
    void NarrowPermissions();
    bool Commit(std::map<std::string, std::string> secrets, const std::string& change);

    std::filesystem::path m_File;
    std::map<std::string, std::string> m_Secrets;
};

}  // namespace engine
