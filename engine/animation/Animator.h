#pragma once
// Plays an AnimatorController on its object: parameters set by code drive the transitions between
// states; states fire events that call methods by name on the object's components; an IK pass per
// layer lets components place hands and elbows. The AnimationSystem advances every enabled animator
// once per frame, in the animation phase (after routines, before late-frame hooks):
//   1. each layer: state time += dt x Speed x state speed; the events passed are collected;
//      a running cross-fade progresses, otherwise the first transition whose conditions hold
//      starts ("Any" transitions first, then the state's own, in declaration order) and consumes the
//      triggers it tested;
//   2. the collected events are delivered (to enabled and disabled components alike);
//   3. the IK targets are cleared and OnIkPass(layer) runs on the enabled components, layer by layer.
// Entering a state writes its Properties into the object's components: at once for transitions
// (a cross-fade at its start) and Play; for the default states when the animator is enabled, gets
// a controller, or at the next advance after a lazy binding.
// Parameter changes take effect at the next advance. A disabled animator does not advance; unless
// KeepStateOnDisable, enabling it again starts over from the default states and parameter values.

#include <array>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorGraph.h"
#include "engine/animation/AnimatorIk.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

class AnimationSystem;

class Animator : public Component {
    DUNMARCH_COMPONENT(Animator)

public:
    AssetRef<AnimatorController> Controller;
    // Multiplies every state's playback speed; values below 0 hold the animation.
    float Speed = 1;
    bool KeepStateOnDisable = false;

    // Replaces the controller (the path reads empty); state and parameters start over.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* GetController() const { return Controller.get(); }

    // Parameters by name. An unknown name, or a parameter of another type, is ignored with a warning
    // (once per name); getters then answer false / 0.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    // Whether a trigger is set and not yet consumed.
    bool IsTriggerSet(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    // Jumps to a state at a normalised time (cancelling a cross-fade). Layer -1 picks the first layer
    // that has the state. An unknown state or layer is ignored with a warning.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);

    int LayerCount() const;
    // The playing state; during a cross-fade the state being left. Empty without a controller or for
    // an unknown layer.
    std::string_view CurrentStateName(int layer = 0) const;
    // The state a cross-fade leads to; empty when none runs.
    std::string_view NextStateName(int layer = 0) const;
    bool IsInState(std::string_view stateName, int layer = 0) const;
    // Of the current state: 0 at its start, 1 after one length; keeps growing (the integer part counts
    // completed loops; a state that does not loop holds its last frame beyond 1).
    float NormalizedTime(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;

    // IK targets; weights are clamped to 0..1. Meant to be set from OnIkPass; values set at other
    // times stay until the next pass clears them.
    void SetIKPosition(IkGoal goal, const Vec3& position);
    void SetIKPositionWeight(IkGoal goal, float weight);
    void SetIKRotation(IkGoal goal, const Quat& rotation);
    void SetIKRotationWeight(IkGoal goal, float weight);
    void SetIKHintPosition(IkHint hint, const Vec3& position);
    void SetIKHintPositionWeight(IkHint hint, float weight);
    // What the last pass (or later calls) recorded.
    const IkGoalTarget& IKGoal(IkGoal goal) const { return m_IkGoals[static_cast<int>(goal)]; }
    const IkHintTarget& IKHint(IkHint hint) const { return m_IkHints[static_cast<int>(hint)]; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class AnimationSystem;

    struct LayerState {
        int state = -1;
        double time = 0;    // normalised
        bool fresh = true;  // not advanced since it was entered: events at its entry time still fire
        int next = -1;      // cross-fade target, -1 when none
        double nextTime = 0;
        bool nextFresh = true;
        double fadeElapsed = 0;
        double fadeDuration = 0;
    };
    // Events passed this frame, with the normalised time they were passed at.
    using PendingEvents = std::vector<std::pair<double, const AnimatorGraph::Event*>>;

    // Called by the AnimationSystem.
    void Advance(float deltaTime);
    void RunIkPass();

    // Binding is lazy because designers set Controller directly (scene data, field writes).
    const AnimatorGraph* Graph() const;
    void ResetToDefaults() const;
    // Index of a parameter of that type, or -1 after a warning.
    int ParameterIndex(std::string_view name, ParameterType type) const;
    // Logs the message the first time this animator reports that key.
    void Warn(const std::string& key, const std::string& message) const;
    const LayerState* Layer(int layer) const;

    void AdvanceLayer(const AnimatorGraph::Layer& layer, LayerState& state, double advance,
                      PendingEvents& events);
    // Moves one playing state on by `advance` seconds and collects the events it passed; answers the
    // normalised time it started from.
    static double PlayOn(const AnimatorGraph::State& state, double& time, bool& fresh, double advance,
                         PendingEvents& events);
    static void CollectEvents(const AnimatorGraph::State& state, double before, double after,
                              bool includeFrom, PendingEvents& events);
    void TryTransitions(const AnimatorGraph::Layer& layer, LayerState& state, double before, bool wasFresh);
    bool CanStart(const AnimatorGraph::Transition& transition, const LayerState& state, double before,
                  bool wasFresh) const;
    bool ConditionHolds(const AnimatorGraph::Condition& condition) const;
    void Start(const AnimatorGraph::Layer& layer, const AnimatorGraph::Transition& transition,
               LayerState& state);
    // Writes the state's properties into the first component of each named type on the object.
    void ApplyProperties(const AnimatorGraph::State& state);
    // The default states' properties, once after the animator (re)started them.
    void ApplyPendingDefaults();
    // The object's components as handles, so receivers may add or destroy components meanwhile.
    std::vector<Handle<Component>> ComponentsSnapshot() const;
    void DeliverEvents(const PendingEvents& events);
    void Deliver(const AnimatorGraph::Event& event);

    // Lazily bound view of the controller; mutable because reads bind too.
    mutable std::shared_ptr<const AnimatorController> m_Bound;
    mutable const AnimatorGraph* m_Graph = nullptr;
    mutable std::vector<ParameterValue> m_Parameters;
    mutable std::vector<LayerState> m_Layers;
    mutable std::set<std::string, std::less<>> m_Warned;
    mutable bool m_DefaultsPending = false;
    bool m_ResetOnEnable = false;
    std::array<IkGoalTarget, kIkGoalCount> m_IkGoals{};
    std::array<IkHintTarget, kIkHintCount> m_IkHints{};
};

}  // namespace engine
