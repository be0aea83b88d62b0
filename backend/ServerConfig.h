#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace backend {

struct ServerConfig {
    std::filesystem::path databasePath;       // ":memory:" allowed for tests
    std::filesystem::path seedDirectory;      // assets/backend: title data, news, catalog, challenges
    std::string titleId;                      // logins naming another TitleId are refused
    std::function<std::int64_t()> nowMillis;  // UTC ms since epoch; default: the system clock
    int sessionLifetimeSeconds = 86400;
};

// One answer: the HTTP status and the whole envelope.
struct Reply {
    int httpStatus;
    nlohmann::json body;
};

}  // namespace backend
