#pragma once
// Wraps a transport whose answers come from other threads and lets a test block until a number of
// them has arrived (and has been posted to the client's queue), instead of guessing a delay.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>

#include "services/BackendTransport.h"

namespace services::testing {

class AnswerProbe final : public BackendTransport {
public:
    explicit AnswerProbe(std::shared_ptr<BackendTransport> inner)
        : m_Inner(std::move(inner)), m_State(std::make_shared<State>()) {}

    void Send(std::string operation, nlohmann::json body, std::string sessionTicket, Done done) override {
        m_Inner->Send(std::move(operation), std::move(body), std::move(sessionTicket),
                      [state = m_State, done = std::move(done)](int httpStatus, nlohmann::json envelope) {
                          done(httpStatus, std::move(envelope));
                          std::lock_guard lock(state->mutex);
                          ++state->answered;
                          state->changed.notify_all();
                      });
    }

    // True once count answers in all have arrived; the bound only keeps a broken test from hanging.
    bool WaitForAnswers(std::size_t count) {
        std::unique_lock lock(m_State->mutex);
        return m_State->changed.wait_for(lock, std::chrono::seconds(60),
                                         [&] { return m_State->answered >= count; });
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        std::size_t answered = 0;
    };

    std::shared_ptr<BackendTransport> m_Inner;
    std::shared_ptr<State> m_State;
};

}  // namespace services::testing
