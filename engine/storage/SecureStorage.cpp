/*
 * Keeps the secrets in a map that mirrors one JSON file. The constructor loads the map once, and
 * Get then answers from memory. Set and Erase build the complete next map on a copy, Clear starts
 * from an empty one, and each hands it to Commit. Commit writes the file first and takes over the
 * new map only when that worked, so a failed write leaves the map as it was.
 */
#include "engine/storage/SecureStorage.h"

#include <sys/stat.h>

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/storage/StorageFile.h"

namespace engine {
namespace {

using nlohmann::json;

constexpr int kFormat = 1;
constexpr mode_t kOwnerOnly = 0600;

std::string Quoted(const std::string& key) {
    return "\"" + key + "\"";
}

}  // namespace

SecureStorage::SecureStorage(std::filesystem::path file) : m_File(std::move(file)) {
    Load();
}

std::optional<std::string> SecureStorage::Get(const std::string& key) const {
    auto found = m_Secrets.find(key);
    if (found == m_Secrets.end())
        return std::nullopt;
    return found->second;
}

bool SecureStorage::Set(const std::string& key, const std::string& value) {
    if (!StorageFile::IsStorableText(key) || !StorageFile::IsStorableText(value)) {
        Log::Warning("Credential " + Quoted(key) + " was refused: not valid UTF-8 text");
        return false;
    }
    auto secrets = m_Secrets;
    secrets[key] = value;
    return Commit(std::move(secrets), "save credential " + Quoted(key));
}

bool SecureStorage::Erase(const std::string& key) {
    // Returns before Commit, so erasing an absent key neither creates nor rewrites the file.
    if (!m_Secrets.contains(key))
        return true;
    auto secrets = m_Secrets;
    secrets.erase(key);
    return Commit(std::move(secrets), "erase credential " + Quoted(key));
}

bool SecureStorage::Clear() {
    return Commit({}, "clear credentials");
}

bool SecureStorage::Commit(std::map<std::string, std::string> secrets, const std::string& change) {
    // An empty map still becomes {} and not null, which the shape check of the next load requires.
    json document = {{"format", kFormat}, {"secrets", secrets}};
    std::string error;
    if (!StorageFile::WriteAtomically(m_File, document.dump(2) + "\n", kOwnerOnly, error)) {
        Log::Error("Could not " + change + " in " + m_File.string() + ": " + error);
        return false;
    }
    // Must stay after the write: moving earlier would leave memory ahead of the file on failure.
    m_Secrets = std::move(secrets);
    return true;
}

void SecureStorage::Load() {
    NarrowPermissions();
    auto secrets = StorageFile::LoadJson(m_File, "Credential", kFormat, "secrets", kOwnerOnly);
    if (!secrets)
        return;
    for (const auto& [key, value] : secrets->items()) {
        if (value.is_string()) {
            m_Secrets[key] = value.get<std::string>();
        } else {
            // Dropped from memory only; the file keeps the entry until the next successful Commit
            // rewrites it.
            Log::Warning("Credential " + Quoted(key) + " in " + m_File.string() +
                         " is unreadable and was dropped");
        }
    }
}

void SecureStorage::NarrowPermissions() {
    struct stat status {};
    if (::stat(m_File.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return;
    // Tests the group and other bits: 0644 leaves 044 and is narrowed, while 0400 leaves 0 and
    // keeps its mode.
    if ((status.st_mode & 077) == 0)
        return;
    if (::chmod(m_File.c_str(), kOwnerOnly) == 0) {
        Log::Warning("Credential file " + m_File.string() + " was open to others; its mode is now 0600");
    } else {
        Log::Error("Credential file " + m_File.string() +
                   " is open to others and its mode could not be narrowed");
    }
}

}  // namespace engine
