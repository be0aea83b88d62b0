#pragma once
// The facade on a fresh game state, preference store and credential store per test, the log
// captured. OnlineFixture puts it on a scripted transport: requests are held until the test answers
// them, answers reach the facade in the next frame's service pump and are recorded in order.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/GlobalGameVariables.h"
#include "core/GunCatalog.h"
#include "core/PlatformServices.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SecureStorage.h"
#include "online/PlayFabInterface.h"
#include "services/BackendClient.h"
#include "services/ScriptedTransport.h"
#include "tests/support/TempDirectory.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab::Testing {

using nlohmann::json;
using Response = PlayFabInterface::Response;

// The game state, preference store, credential store and world of one test, with the facade on
// the client the derived fixture installs.
class FacadeFixture : public ::testing::Test {
protected:
    void Install(services::BackendClient& client) {
        Utility::PlatformServices::SetPreferences(&preferences);
        Utility::PlatformServices::SetDeviceType(Utility::DeviceType::Desktop);
        Utility::GlobalGameVariables::ResetInstance();
        Utility::GunCatalog::Install(nullptr);
        PlayFabInterface::SetClient(&client);
        PlayFabInterface::SetSecureStorage(&credentials);
    }

    void TearDown() override {
        PlayFabInterface::SetClient(nullptr);
        PlayFabInterface::SetSecureStorage(nullptr);
        Utility::GlobalGameVariables::ResetInstance();
        Utility::PlatformServices::Reset();
    }

    Utility::GlobalGameVariables& Game() { return Utility::GlobalGameVariables::Instance(); }

    engine::LogCapture log;
    engine::testing::TempDirectory directory;
    engine::Preferences preferences{directory / "prefs.json"};
    engine::SecureStorage credentials{directory / "credentials.json"};
    engine::World world;
};

class OnlineFixture : public FacadeFixture {
public:
    static constexpr const char* TICKET = "5ec2e7a1c0ffee00112233445566778899";
    static constexpr const char* PLAYER_ID = "A1B2C3D4E5F60718";

protected:
    void SetUp() override { Install(client); }

    PlayFabInterface::Callback Record() {
        return [this](const Response& response) { answers.push_back(response); };
    }

    // One frame: the service pump delivers what has arrived.
    void Pump() { world.Step(0.02f); }

    services::ScriptedTransport::Request Last() const { return transport->LastRequest(); }
    std::size_t Sent() const { return transport->Requests().size(); }

    void Succeed(json data) {
        ASSERT_TRUE(transport->Succeed(Last().id, std::move(data)));
        Pump();
    }
    void Fail(int httpStatus, std::string error, int errorCode, std::string message) {
        ASSERT_TRUE(transport->Fail(
            Last().id, services::BackendError::Make(Last().operation, httpStatus, std::move(error), errorCode,
                                                    std::move(message))));
        Pump();
    }

    static json LoginAnswer(json payload = json::object()) {
        return {{"PlayFabId", PLAYER_ID},
                {"SessionTicket", TICKET},
                {"NewlyCreated", false},
                {"InfoResultPayload", std::move(payload)}};
    }
    static json TitleData(const std::string& key, const std::string& value) {
        return {{"Data", {{key, value}}}};
    }
    static json ScriptResult(json functionResult) {
        return {{"FunctionName", "f"},
                {"Revision", 479},
                {"Logs", json::array()},
                {"FunctionResult", std::move(functionResult)}};
    }
    static json ScriptError(const std::string& message) {
        return {{"FunctionName", "f"},
                {"Revision", 479},
                {"Logs", json::array()},
                {"Error",
                 {{"Error", "JavascriptException"}, {"Message", message}, {"StackTrace", "at f (1:1)"}}}};
    }

    // The whole login chain: the login answered with the payload, then the revision read.
    void LogIn(json payload = json::object(), const std::string& revision = "479") {
        PlayFabInterface::Initialize(Record());
        Succeed(LoginAnswer(std::move(payload)));
        Succeed(TitleData("CloudscriptVersion", revision));
    }

    // Whether any log entry contains the text (secrets must never appear).
    bool LogMentions(const std::string& text) const {
        for (const engine::LogEntry& entry : log.Entries()) {
            if (entry.message.find(text) != std::string::npos)
                return true;
        }
        return false;
    }

    std::shared_ptr<services::ScriptedTransport> transport = std::make_shared<services::ScriptedTransport>();
    services::BackendClient client{transport, world.MainThread()};
    std::vector<Response> answers;
};

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab::Testing
