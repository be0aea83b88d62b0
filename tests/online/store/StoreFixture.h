/*
 * Gives store tests a logged-in client whose requests stay pending until the test answers them.
 * SetUp points the process-wide services at members of this object and TearDown detaches them, so
 * the global state belongs to one test at a time. A test starts a call, inspects it through Last()
 * or Sent(), then answers with Succeed or Fail, which also step the world once because the client
 * delivers on the world's main thread. ScriptResult and ScriptError build the bodies of such
 * answers.
 */
#pragma once
// A logged-in game state on a scripted backend (requests held until the test answers them), with
// its own preferences, a wall clock that stands still and the log captured.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GlobalGameVariables.h"
#include "core/GunCatalog.h"
#include "core/PlatformServices.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "online/AuthenticationContext.h"
#include "online/PlayFabInterface.h"
#include "services/BackendClient.h"
#include "services/ScriptedTransport.h"
#include "tests/support/TempDirectory.h"

namespace QuarnSoftware::Dunmarch::UI::IAP::Testing {

using nlohmann::json;
using Social::Playfab::PlayFabInterface;
using Response = PlayFabInterface::Response;

class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Utility::PlatformServices::SetPreferences(&preferences);
        Utility::GlobalGameVariables::ResetInstance();
        Utility::GunCatalog::Install(nullptr);
        PlayFabInterface::SetClient(&client);
        // The login state is written after the reset above, which would otherwise discard it.
        Game().IsLoggedIn = true;
        Game().AuthenticationContext =
            std::make_shared<services::AuthenticationContext>("ticket", "A1B2C3D4E5F60718");
    }
    void TearDown() override {
        // Members are destroyed after TearDown, so the static interface has to let go of the
        // client here or it would keep a pointer to a dead object.
        PlayFabInterface::SetClient(nullptr);
        Utility::GlobalGameVariables::ResetInstance();
        Utility::PlatformServices::Reset();
    }

    Utility::GlobalGameVariables& Game() { return Utility::GlobalGameVariables::Instance(); }
    PlayFabInterface::Callback Record() {
        // The callback holds this fixture by pointer and appends in order of delivery, so answers
        // also shows which call was answered first.
        return [this](const Response& response) { answers.push_back(response); };
    }
    void Frames(int count, float dt = 0.02f) {
        for (int i = 0; i < count; ++i)
            world.Step(dt);
    }
    services::ScriptedTransport::Request Last() const { return transport->LastRequest(); }
    std::size_t Sent() const { return transport->Requests().size(); }
    // Answers the latest request and runs the frame that delivers it.
    void Succeed(json data) {
        // A failed ASSERT returns from this helper only; the calling test carries on without the
        // delivering frame.
        ASSERT_TRUE(transport->Succeed(Last().id, std::move(data)));
        Frames(1);
    }
    void Fail(std::string error, int errorCode, std::string message) {
        // The error takes its operation name from the request it answers, so the two match.
        ASSERT_TRUE(
            transport->Fail(Last().id, services::BackendError::Make(Last().operation, 400, std::move(error),
                                                                    errorCode, std::move(message))));
        Frames(1);
    }
    // An animator that knows the menu triggers and never consumes them (no transitions).
    static engine::Animator& AddAnimator(engine::GameObject& object) {
        // Built on the first call and shared by the animators added here, so it must not be
        // changed for a single test.
        static const std::shared_ptr<engine::AnimatorController> controller = [] {
            auto made = std::make_shared<engine::AnimatorController>();
            for (const char* trigger :
                 {"ZoomIn", "ZoomOut", "FadeIn", "FadeOut", "SlideInLeft", "SlideOutLeft"})
                made->Parameters.push_back({trigger, "Trigger", nullptr});
            engine::ControllerLayer layer;
            layer.Name = "Base";
            layer.States.push_back({"Idle", 1, true, 1, {}});
            made->Layers.push_back(layer);
            return made;
        }();
        auto& animator = object.AddComponent<engine::Animator>();
        animator.SetController(controller);
        return animator;
    }
    // Reads the trigger and clears it.
    static bool TakeTrigger(engine::Animator& animator, std::string_view name) {
        // The read comes first because the reset erases it; a second call gives false unless the
        // trigger was set again in between.
        const bool set = animator.IsTriggerSet(name);
        animator.ResetTrigger(name);
        return set;
    }
    static json ScriptResult(json functionResult) {
        return {{"FunctionName", "f"},
                {"Revision", 479},
                {"Logs", json::array()},
                {"FunctionResult", functionResult}};
    }
    // A script that throws still arrives in a successful response, with "Error" in place of
    // "FunctionResult", so tests pass this to Succeed and not to Fail.
    static json ScriptError(const std::string& message) {
        return {{"FunctionName", "f"},
                {"Revision", 479},
                {"Logs", json::array()},
                {"Error", {{"Error", "JavascriptException"}, {"Message", message}, {"StackTrace", ""}}}};
    }

    // Declared first, hence built first and destroyed last, so the capture spans the whole life of
    // the members below.
    engine::LogCapture log;
    engine::testing::TempDirectory directory;
    engine::Preferences preferences{directory / "prefs.json"};
    std::shared_ptr<engine::ManualWallClock> clock = std::make_shared<engine::ManualWallClock>();
    // The initializer reads clock, so clock must stay declared above world.
    engine::World world{[this] {
        engine::WorldConfig config;
        config.wallClock = clock;
        return config;
    }()};
    std::shared_ptr<services::ScriptedTransport> transport = std::make_shared<services::ScriptedTransport>();
    // Uses both the transport and the world's main thread, so it is declared after them and
    // destroyed before them.
    services::BackendClient client{transport, world.MainThread()};
    std::vector<Response> answers;
};

}  // namespace QuarnSoftware::Dunmarch::UI::IAP::Testing
