#pragma once
// The standard operations of the client API ("LoginWithCustomID", "GetLeaderboard", ...) as a
// table from name to handler. A handler reads its body, does its work inside one transaction
// through OperationCall::InTransaction and returns the answer's data member; it refuses by
// throwing ApiError.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "backend/RequestContext.h"
#include "backend/ServerConfig.h"
#include "backend/Transactor.h"

namespace backend {

class OperationCall {
public:
    using Work = std::function<nlohmann::json(RequestContext&, const std::string& playerId)>;

    OperationCall(const nlohmann::json& body, std::string_view sessionTicket, bool needsSession,
                  std::int64_t nowMs, const ServerConfig& config, const SeedData& seed,
                  Transactor& transactor)
        : m_Body(body),
          m_SessionTicket(sessionTicket),
          m_NeedsSession(needsSession),
          m_NowMs(nowMs),
          m_Config(config),
          m_Seed(seed),
          m_Transactor(transactor) {}

    const nlohmann::json& Body() const { return m_Body; }
    std::int64_t NowMs() const { return m_NowMs; }
    const ServerConfig& Config() const { return m_Config; }
    const SeedData& Seed() const { return m_Seed; }

    // Runs the work in one transaction. For an operation that needs a session, the caller's
    // ticket is resolved first, inside the same transaction; an unknown or expired ticket answers
    // 401 "NotAuthenticated". playerId is empty for the logins.
    nlohmann::json InTransaction(const Work& work);

private:
    const nlohmann::json& m_Body;
    std::string_view m_SessionTicket;
    bool m_NeedsSession;
    std::int64_t m_NowMs;
    const ServerConfig& m_Config;
    const SeedData& m_Seed;
    Transactor& m_Transactor;
};

struct OperationSpec {
    bool needsSession = true;
    std::function<nlohmann::json(OperationCall&)> handler;
};

class OperationTable {
public:
    void Add(std::string name, OperationSpec definition) { m_Operations[std::move(name)] = std::move(definition); }
    const OperationSpec* Find(std::string_view name) const;

private:
    std::map<std::string, OperationSpec, std::less<>> m_Operations;
};

}  // namespace backend
