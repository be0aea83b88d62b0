/*
 * Finds an operation's handler by name and runs that handler's work inside a transaction, with the
 * caller's session resolved beforehand when the operation asks for one.
 */
#include "backend/Operations.h"

#include "backend/Errors.h"
#include "backend/Sessions.h"

namespace backend {

nlohmann::json OperationCall::InTransaction(const Work& work) {
    return m_Transactor.Run(m_NowMs, [&](RequestContext& context) {
        std::string playerId;
        if (m_NeedsSession) {
            std::optional<std::string> resolved = Sessions::Resolve(context.db, m_SessionTicket, m_NowMs);
            // The throw leaves the lambda before work is called, so a refused call does none of
            // its work.
            if (!resolved) {
                throw ApiError(401, "NotAuthenticated", 1074,
                               "This API method requires a valid session: NotAuthenticated");
            }
            playerId = *resolved;
        }
        return work(context, playerId);
    });
}

const OperationSpec* OperationTable::Find(std::string_view name) const {
    // The map's std::less<> lets a string_view be searched without building a std::string.
    auto found = m_Operations.find(name);
    return found == m_Operations.end() ? nullptr : &found->second;
}

}  // namespace backend
