/*
 * Logs each request under a number and either answers it at once through the responder or keeps
 * its done callback until Release is called with that number. Succeed and Fail build an envelope
 * and go through Release. One mutex guards the log, the held callbacks and the responder, and it
 * is let go before a responder or callback runs, so these may call the transport again.
 */
#include "services/ScriptedTransport.h"

#include "backend/Envelope.h"

namespace services {

using nlohmann::json;

void ScriptedTransport::Send(std::string operation, json body, std::string sessionTicket, Done done) {
    Request request;
    Responder responder;
    {
        std::lock_guard lock(m_Mutex);
        // Ids come from the length of the log, which never shrinks, so they start at 1 and are not
        // reused. Reading the length and appending under one lock keeps two senders from getting
        // the same id.
        request = {m_Requests.size() + 1, std::move(operation), std::move(body), std::move(sessionTicket)};
        m_Requests.push_back(request);
        // Copied so it can run after the lock is released; the mutex is not recursive, and a
        // responder that calls Requests() would otherwise deadlock.
        responder = m_Responder;
    }
    std::optional<Answer> answer = responder ? responder(request) : std::nullopt;
    if (answer) {
        done(answer->httpStatus, std::move(answer->envelope));
        return;
    }
    std::lock_guard lock(m_Mutex);
    // The request becomes releasable only here, after the responder has declined it. Until then it
    // is in Requests() but not in PendingIds(), and Release returns false for it.
    m_Pending.emplace(request.id, std::move(done));
}

// Applies to later requests; those already held stay held, and a Send that has copied the old
// responder still uses it.
void ScriptedTransport::SetResponder(Responder responder) {
    std::lock_guard lock(m_Mutex);
    m_Responder = std::move(responder);
}

std::vector<ScriptedTransport::Request> ScriptedTransport::Requests() const {
    std::lock_guard lock(m_Mutex);
    return m_Requests;
}

ScriptedTransport::Request ScriptedTransport::LastRequest() const {
    std::lock_guard lock(m_Mutex);
    return m_Requests.empty() ? Request{} : m_Requests.back();
}

std::vector<std::size_t> ScriptedTransport::PendingIds() const {
    std::lock_guard lock(m_Mutex);
    std::vector<std::size_t> ids;
    // The map is sorted by id, and ids grow with each Send, which gives the sending order.
    for (const auto& entry : m_Pending)
        ids.push_back(entry.first);
    return ids;
}

std::size_t ScriptedTransport::PendingCount() const {
    std::lock_guard lock(m_Mutex);
    return m_Pending.size();
}

bool ScriptedTransport::Release(std::size_t id, int httpStatus, json envelope) {
    Done done;
    {
        std::lock_guard lock(m_Mutex);
        auto found = m_Pending.find(id);
        if (found == m_Pending.end())
            return false;
        // Finding and removing the callback under one lock means that of two threads releasing the
        // same id, one answers and the other gets false.
        done = std::move(found->second);
        m_Pending.erase(found);
    }
    done(httpStatus, std::move(envelope));
    return true;
}

bool ScriptedTransport::Succeed(std::size_t id, json data) {
    Answer answer = SuccessAnswer(std::move(data));
    return Release(id, answer.httpStatus, std::move(answer.envelope));
}

bool ScriptedTransport::Fail(std::size_t id, const BackendError& error) {
    return Release(id, error.httpStatus, error.ToEnvelope());
}

// Uses the backend's own envelope builder, so scripted answers have the shape of real ones. Like
// ErrorAnswer, it returns what a Responder can hand back directly.
ScriptedTransport::Answer ScriptedTransport::SuccessAnswer(json data) {
    backend::Reply reply = backend::Envelope::Success(std::move(data));
    return {reply.httpStatus, std::move(reply.body)};
}

ScriptedTransport::Answer ScriptedTransport::ErrorAnswer(int httpStatus, std::string error, int errorCode,
                                                         std::string errorMessage) {
    BackendError made =
        BackendError::Make("", httpStatus, std::move(error), errorCode, std::move(errorMessage));
    return {made.httpStatus, made.ToEnvelope()};
}

}  // namespace services
