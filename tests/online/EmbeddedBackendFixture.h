#pragma once
// The facade against the real backend, embedded in the process and answering inline, with its
// database in the test's directory. The transport can lose the answers of the next requests.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "backend/Server.h"
#include "core/GlobalGameVariables.h"
#include "online/PlayFabInterface.h"
#include "online/StatsUpload.h"
#include "services/BackendClient.h"
#include "services/InProcessTransport.h"
#include "tests/online/OnlineFixture.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab::Testing {

using nlohmann::json;
using Response = PlayFabInterface::Response;

// The embedded backend, except that the answers of the next requests are lost on the way back: the
// backend did the work, the client hears of a connection failure.
class LossyTransport final : public services::BackendTransport {
public:
    explicit LossyTransport(std::shared_ptr<backend::Server> server)
        : m_Inner(std::move(server), services::InProcessTransport::Dispatch::Inline) {}

    void Send(std::string operation, json body, std::string ticket, Done done) override {
        if (loseAnswers == 0) {
            m_Inner.Send(std::move(operation), std::move(body), std::move(ticket), std::move(done));
            return;
        }
        --loseAnswers;
        m_Inner.Send(operation, std::move(body), std::move(ticket), [](int, json) {});
        services::BackendError lost =
            services::BackendError::Make(operation, 503, "ServiceUnavailable",
                                         services::BackendErrorCodes::SERVICE_UNAVAILABLE, "timed out");
        done(lost.httpStatus, lost.ToEnvelope());
    }

    int loseAnswers = 0;

private:
    services::InProcessTransport m_Inner;
};

class EmbeddedBackendFixture : public FacadeFixture {
protected:
    void SetUp() override { Install(client); }

    // Runs frames until the operation answered (inline answers need one or two).
    Response Run(const std::function<void(PlayFabInterface::Callback)>& start) {
        std::optional<Response> answer;
        start([&](const Response& response) { answer = response; });
        for (int frame = 0; frame < 20 && !answer; ++frame)
            world.Step(0.02f);
        EXPECT_TRUE(answer.has_value()) << "no answer";
        return answer.value_or(PlayFabInterface::Failure("no answer"));
    }

    Response LogIn() {
        return Run([](auto done) { PlayFabInterface::Initialize(done); });
    }

    Response Upload(const PlayFabInterface::PlayerStats& match, const std::string& matchId) {
        StatsUpload::StatValues values = StatsUpload::BuildStatValues(match, 4, 0, 95);
        return Run([&](auto done) { PlayFabInterface::UpdateStats(values, matchId, done); });
    }

    // As after a restart of the game: a new game state, the same preferences and credentials.
    void Restart() {
        Utility::GlobalGameVariables::ResetInstance();
        client.ForgetAllCredentials();
    }

    // The backend's clock (UTC ms): Wednesday 2026-12-23 12:00, moved by the tests that need days.
    std::int64_t nowMs = 1798027200000;
    std::shared_ptr<backend::Server> server = std::make_shared<backend::Server>(backend::ServerConfig{
        directory / "backend.db", std::filesystem::path(DUNMARCH_SOURCE_DIR) / "assets" / "backend",
        "DUNMARCH", [this] { return nowMs; }});
    std::shared_ptr<LossyTransport> transport = std::make_shared<LossyTransport>(server);
    services::BackendClient client{transport, world.MainThread()};
};

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab::Testing
