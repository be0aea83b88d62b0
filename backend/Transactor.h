#pragma once
// Serialises every use of the database: one request's work runs inside one IMMEDIATE
// transaction under the lock, with a hook that runs first inside the same transaction (the
// leaderboard settlement). An exception rolls the transaction back and passes on.

#include <cstdint>
#include <functional>
#include <mutex>

#include <nlohmann/json.hpp>

#include "backend/Database.h"
#include "backend/RequestContext.h"
#include "backend/SeedData.h"

namespace backend {

class Transactor {
public:
    using Work = std::function<nlohmann::json(RequestContext&)>;
    using Hook = std::function<void(RequestContext&)>;

    Transactor(Database& database, const SeedData& seed, Hook beforeEach)
        : m_Database(database), m_Seed(seed), m_BeforeEach(std::move(beforeEach)) {}

    nlohmann::json Run(std::int64_t nowMs, const Work& work);

private:
    std::mutex m_Mutex;
    Database& m_Database;
    const SeedData& m_Seed;
    Hook m_BeforeEach;
};

}  // namespace backend
