/*
 * Runs one piece of work in a database transaction and commits it, or rolls back when anything
 * throws.
 */
#include "backend/Transactor.h"

#include "engine/base/Log.h"

namespace backend {

nlohmann::json Transactor::Run(std::int64_t nowMs, const Work& work) {
    std::lock_guard lock(m_Mutex);
    // Stands outside the try, because a failed BEGIN leaves no transaction to roll back.
    m_Database.Exec("BEGIN IMMEDIATE");
    try {
        RequestContext context{m_Database, m_Seed, nowMs};
        if (m_BeforeEach)
            m_BeforeEach(context);
        nlohmann::json result = work(context);
        m_Database.Exec("COMMIT");
        return result;
    } catch (...) {
        // A failing rollback is only logged, so the caller still receives the original exception.
        try {
            m_Database.Exec("ROLLBACK");
        } catch (const DatabaseError& error) {
            engine::Log::Error(std::string("backend: rollback failed: ") + error.what());
        }
        throw;
    }
}

}  // namespace backend
