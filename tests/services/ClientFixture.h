#pragma once
// A world, a scripted transport and a client on the world's service pump, with the answers the
// client delivered recorded in order.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/World.h"
#include "services/BackendClient.h"
#include "services/ScriptedTransport.h"

namespace services::testing {

using nlohmann::json;

class ClientFixture : public ::testing::Test {
protected:
    struct Delivery {
        BackendResult result;
        std::thread::id thread;
    };

    BackendClient::Callback Record() {
        return [this](const BackendResult& result) {
            delivered.push_back({result, std::this_thread::get_id()});
        };
    }

    // Runs one frame: the service pump delivers whatever has arrived.
    void Pump() { world.Step(0.02f); }

    // Sends a login and answers it with the given session.
    void LogIn(const std::string& ticket, const std::string& playerId) {
        client->Call("LoginWithCustomID", {{"CustomId", "device-1"}}, Record());
        transport->Succeed(transport->LastRequest().id, {{"SessionTicket", ticket}, {"PlayFabId", playerId}});
        Pump();
    }

    engine::World world;
    std::shared_ptr<ScriptedTransport> transport = std::make_shared<ScriptedTransport>();
    std::unique_ptr<BackendClient> client = std::make_unique<BackendClient>(transport, world.MainThread());
    std::vector<Delivery> delivered;
};

}  // namespace services::testing
