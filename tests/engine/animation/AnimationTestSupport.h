/*
 * Lets a test describe an animator controller in a few nested calls, run it in a real world and
 * read back what happened. The builders return plain engine structs that a test may still change
 * before it hands them over. AnimatorFixture passes them to its animator through Use, Steps
 * advances the world, and the AnimationRecorder on the same object stores incoming events and IK
 * passes for CallTimes and CallNames to query.
 */
#pragma once
// Small builders for controllers written in code, and a component that records what the animator
// calls on it.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"

namespace testing_support {

inline engine::ControllerParameter Parameter(std::string name, std::string type,
                                             nlohmann::json initial = nullptr) {
    return {std::move(name), std::move(type), std::move(initial)};
}

// Besides the arguments, speed is fixed at 1 and the property list starts empty; tests that need
// other values set Speed or Properties on the returned state.
inline engine::ControllerState State(std::string name, float length = 1, bool loop = false,
                                     std::vector<engine::StateEvent> events = {}) {
    return {std::move(name), length, loop, 1, std::move(events), {}};
}

// An event without an argument still reaches a method that takes an int, which then receives 0.
inline engine::StateEvent At(float normalizedTime, std::string function, std::optional<int> argument = {}) {
    return {normalizedTime, std::move(function), {argument}};
}

inline engine::TransitionCondition When(std::string parameter, std::string mode, float threshold = 0) {
    return {std::move(parameter), std::move(mode), threshold};
}

inline engine::ControllerTransition Transition(std::string from, std::string to,
                                               std::vector<engine::TransitionCondition> conditions) {
    engine::ControllerTransition transition;
    transition.From = std::move(from);
    transition.To = std::move(to);
    transition.Conditions = std::move(conditions);
    return transition;
}

inline engine::ControllerTransition ExitTransition(std::string from, std::string to, float exitTime,
                                                   std::vector<engine::TransitionCondition> conditions = {}) {
    engine::ControllerTransition transition =
        Transition(std::move(from), std::move(to), std::move(conditions));
    transition.HasExitTime = true;
    transition.ExitTime = exitTime;
    return transition;
}

// The order of states matters: tests that name no default state expect the layer to start in the
// first one listed.
inline engine::ControllerLayer Layer(std::vector<engine::ControllerState> states,
                                     std::vector<engine::ControllerTransition> transitions) {
    return {"Base", "", std::move(states), std::move(transitions)};
}

// Records animation events (with the game time they arrived at) and IK passes.
class AnimationRecorder : public engine::Component {
    DUNMARCH_COMPONENT(AnimationRecorder)
public:
    struct Call {
        std::string what;
        double time;
    };
    std::vector<Call> calls;
    std::function<void(AnimationRecorder&, int)> onIk;
    std::function<void(AnimationRecorder&, const std::string&)> onEvent;

    void Hit() { Event("Hit"); }
    void EndAttack(int attack) { Event("EndAttack:" + std::to_string(attack)); }
    void OnIkPass(int layer) override {
        Note("IK:" + std::to_string(layer));
        if (onIk)
            onIk(*this, layer);
    }

private:
    void Note(std::string what) { calls.push_back({std::move(what), GetWorld().Time().NowPrecise()}); }
    // Notes the call before the hook runs, so it is on record even when the hook deactivates the
    // object.
    void Event(const std::string& what) {
        Note(what);
        if (onEvent)
            onEvent(*this, what);
    }
};

inline const engine::TypeInfo& AnimationRecorder::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<AnimationRecorder, engine::Component>("AnimationRecorder", [](auto& t) {
            // Events look methods up by these registered names; 'Roar', which is not registered,
            // ends in a no-receiver error in AnimatorTest.
            t.Method("Hit", &AnimationRecorder::Hit);
            t.Method("EndAttack", &AnimationRecorder::EndAttack);
        });
    return type;
}

// A world with an animation system and one animated object named "Ghoul".
struct AnimatorFixture : ::testing::Test {
    static constexpr float kDt = 0.1f;

    // Members are built in this order: the log first to catch messages from the rest, the system
    // before the animator so that the animator finds it when it is added.
    engine::LogCapture log;
    engine::World world;
    engine::AnimationSystem& system = world.AddSystem<engine::AnimationSystem>(world);
    engine::GameObject& object = world.CreateGameObject("Ghoul");
    engine::Animator& animator = object.AddComponent<engine::Animator>();
    AnimationRecorder& recorder = object.AddComponent<AnimationRecorder>();

    // May be called again on the same animator; the new controller starts in its own default
    // state, which lets table tests reuse one fixture.
    void Use(std::vector<engine::ControllerParameter> parameters,
             std::vector<engine::ControllerLayer> layers) {
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->Parameters = std::move(parameters);
        controller->Layers = std::move(layers);
        animator.SetController(controller);
    }
    void Steps(int count, float dt = kDt) {
        for (int i = 0; i < count; ++i)
            world.Step(dt);
    }
    std::vector<double> CallTimes(std::string_view what) const {
        std::vector<double> times;
        for (const auto& call : recorder.calls) {
            if (call.what == what)
                times.push_back(call.time);
        }
        return times;
    }
    // Matches by prefix, so 'End' finds EndAttack with whatever argument, while CallTimes needs
    // the full text. Without a prefix the IK passes are listed too.
    std::vector<std::string> CallNames(std::string_view prefix = "") const {
        std::vector<std::string> names;
        for (const auto& call : recorder.calls) {
            if (call.what.starts_with(prefix))
                names.push_back(call.what);
        }
        return names;
    }
};

}  // namespace testing_support
