#pragma once
// The player's read-only user data: text values under keys. Values are written by the server
// functions only; the client's UpdateUserData passes the rules of UserDataRules first.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "backend/RequestContext.h"

namespace backend {

class UserDataStore {
public:
    UserDataStore(RequestContext& context, std::string playerId)
        : m_Context(context), m_PlayerId(std::move(playerId)) {}

    std::optional<std::string> Get(std::string_view key) const;
    std::string GetOr(std::string_view key, std::string_view fallback) const;
    // "True"/"False" in any letter case; anything else (or no value) is false.
    bool GetBool(std::string_view key) const;
    void Set(std::string_view key, std::string_view value);
    void SetBool(std::string_view key, bool value) { Set(key, value ? "True" : "False"); }
    // Every stored key with its value and the time it was last written.
    std::map<std::string, std::pair<std::string, std::int64_t>> All() const;

    static bool ParseBool(std::string_view text, bool& value);

private:
    RequestContext& m_Context;
    std::string m_PlayerId;
};

}  // namespace backend
