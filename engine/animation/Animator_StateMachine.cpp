// The per-frame part of the animator: state time, events, transitions and the IK pass.

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

// Normalised time absorbed when comparing marks, so that summed float frame times that land a hair
// short of a mark (0.1 x 5 vs 0.5) still reach it in that frame.
constexpr double kTimeTolerance = 1e-6;
// Repeats of one event within one frame, for a very long frame over a short looping state.
constexpr long long kMaxEventRepeats = 8;

// How many of mark, mark + 1, mark + 2, ... (only mark unless repeats) lie in (from, to], or in
// [from, to] when includeFrom (the first advance of a state, so marks at its entry time count).
long long Crossings(double from, double to, double mark, bool repeats, bool includeFrom) {
    // With from 0.3, to 1.6 and mark 0.5, first is 0 and last is 1, so a repeating mark counts
    // twice (0.5 and 1.5). If from is exactly 0.5, the floor form starts at 1, as the previous
    // frame already counted that mark; the ceil form starts at 0 and includes it.
    auto first = static_cast<long long>(includeFrom ? std::ceil(from - mark - kTimeTolerance)
                                                    : std::floor(from - mark + kTimeTolerance) + 1);
    auto last = static_cast<long long>(std::floor(to - mark + kTimeTolerance));
    // Steps below 0 would be marks earlier than the given one, which do not exist: a repeating
    // mark of 1.5 is first met at 1.5, not at 0.5.
    first = std::max(first, 0LL);
    if (!repeats)
        last = std::min(last, 0LL);
    // An interval without marks gives last < first, and the difference may be negative, so it is
    // raised to 0.
    return std::max(0LL, last - first + 1);
}

}  // namespace

// All layers move before the first event is delivered, so a receiver sees every layer in its new
// place. The pending events point into the graph, which therefore has to outlive DeliverEvents.
void Animator::Advance(float deltaTime) {
    const AnimatorGraph* graph = Graph();
    if (!graph)
        return;
    auto keepAlive = m_Bound;  // an event may replace the controller
    // Has to run before the layers advance: a transition in this frame writes its target's
    // properties, and the default state's values would otherwise overwrite them.
    ApplyPendingDefaults();
    double rate = std::isfinite(Speed) ? std::max(0.0f, Speed) : 0.0;
    // An advance of 0 still runs the layers, so with Speed 0 transitions without an exit time can
    // start and marks at a state's entry time are reported.
    double advance = std::isfinite(deltaTime) ? std::max(0.0, deltaTime * rate) : 0.0;
    PendingEvents events;
    for (std::size_t i = 0; i < m_Layers.size(); ++i)
        AdvanceLayer(graph->Layers()[i], m_Layers[i], advance, events);
    DeliverEvents(events);
}

// Moves one state's normalised time and collects the events it passed. With length 0.5 and speed
// 2, an advance of 0.1 s adds 0.4. The division needs a length other than 0. The time before the
// step is returned because exit times are tested against the same interval.
double Animator::PlayOn(const AnimatorGraph::State& state, double& time, bool& fresh, double advance,
                        PendingEvents& events) {
    double before = time;
    bool includeStart = fresh;
    time += advance * state.speed / state.length;
    // Cleared after the first step, so marks at the entry time count once and not again in the
    // next frame.
    fresh = false;
    CollectEvents(state, before, time, includeStart, events);
    return before;
}

// A layer either fades or looks for a transition, never both in one frame. During a fade both
// states play and report events, but no transition is tested, so a running fade cannot be
// interrupted from here.
void Animator::AdvanceLayer(const AnimatorGraph::Layer& layer, LayerState& state, double advance,
                            PendingEvents& events) {
    if (state.state < 0)
        return;
    // PlayOn clears the flag, but the exit-time test below needs its value from before the step.
    bool wasFresh = state.fresh;
    double before = PlayOn(layer.states[state.state], state.time, state.fresh, advance, events);
    if (state.next >= 0) {
        PlayOn(layer.states[state.next], state.nextTime, state.nextFresh, advance, events);
        state.fadeElapsed += advance;
        if (state.fadeElapsed + kTimeTolerance >= state.fadeDuration) {
            // The incoming state has been playing since the fade began, so it keeps its time.
            // Fresh is false because its entry marks were already counted.
            state = LayerState{state.next, state.nextTime, false};
        }
    } else {
        TryTransitions(layer, state, before, wasFresh);
    }
}

// Appends one entry for each time a mark was passed. The sort covers only this call's entries, so
// events of layers and states handled earlier stay ahead, and marks at equal times keep their
// declaration order.
void Animator::CollectEvents(const AnimatorGraph::State& state, double before, double after, bool includeFrom,
                             PendingEvents& events) {
    std::size_t first = events.size();
    for (const AnimatorGraph::Event& event : state.events) {
        long long count = Crossings(before, after, event.normalizedTime, state.loop, includeFrom);
        // The cap drops the oldest repeats: if 10 were passed, the latest 8 are kept.
        count = std::min(count, kMaxEventRepeats);
        // The latest crossing is the one nearest `after`; walk back from it.
        double latest = event.normalizedTime +
                        (state.loop ? std::floor(after - event.normalizedTime + kTimeTolerance) : 0);
        // Looping from 0.2 to 2.7 with a mark at 0.5 gives count 3 and latest 2.5, so k = 2, 1, 0
        // pushes 0.5, 1.5 and 2.5.
        for (long long k = count - 1; k >= 0; --k)
            events.push_back({latest - static_cast<double>(k), &event});
    }
    // Deliver in the order the marks were passed.
    std::stable_sort(events.begin() + static_cast<std::ptrdiff_t>(first), events.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

// The first transition that can start wins and ends the search, so at most one starts per call.
// Those from any state go before the current state's own, and within each list the declaration
// order decides.
void Animator::TryTransitions(const AnimatorGraph::Layer& layer, LayerState& state, double before,
                              bool wasFresh) {
    for (int index : layer.anyTransitions) {
        if (CanStart(layer.transitions[index], state, before, wasFresh))
            return Start(layer, layer.transitions[index], state);
    }
    for (int index : layer.states[state.state].transitions) {
        if (CanStart(layer.transitions[index], state, before, wasFresh))
            return Start(layer, layer.transitions[index], state);
    }
}

// Only tests and changes nothing. A trigger whose transition still waits for its exit time
// therefore stays set until Start consumes it.
bool Animator::CanStart(const AnimatorGraph::Transition& transition, const LayerState& state, double before,
                        bool wasFresh) const {
    if (transition.from == AnimatorGraph::kAnyState && !transition.canTransitionToSelf &&
        transition.to == state.state) {
        return false;
    }
    // The exit time must be passed in this very step; being beyond it is not enough. An exit time
    // of 0.75 comes round again at 1.75 and 2.75, even in a state that does not loop, while one of
    // 1 or more is passed once per stay in the state.
    if (transition.hasExitTime &&
        Crossings(before, state.time, transition.exitTime, transition.exitTime < 1, wasFresh) == 0) {
        return false;
    }
    // An empty condition list counts as met, so a transition with only an exit time starts as soon
    // as that is passed.
    return std::all_of(transition.conditions.begin(), transition.conditions.end(),
                       [this](const auto& condition) { return ConditionHolds(condition); });
}

bool Animator::ConditionHolds(const AnimatorGraph::Condition& condition) const {
    // The same index is used for the live values here and for the declarations in the graph, so
    // both lists must keep the same order and size.
    const ParameterValue& value = m_Parameters[condition.parameter];
    bool isFloat = m_Graph->Parameters()[condition.parameter].type == ParameterType::Float;
    double number = isFloat ? value.floatValue : value.intValue;
    switch (condition.mode) {
        case ConditionMode::Trigger:
        case ConditionMode::If:
            return value.boolValue;
        case ConditionMode::IfNot:
            return !value.boolValue;
        case ConditionMode::Greater:
            return number > condition.threshold;
        case ConditionMode::Less:
            return number < condition.threshold;
        case ConditionMode::Equals:
            // Compares whole numbers only; the float threshold is rounded first, so 2.6 matches 3.
            return value.intValue == std::lround(condition.threshold);
    }
    return false;
}

// Consumes the triggers, then switches or begins a fade. Parameters are shared by the layers, so a
// trigger used by one layer is already clear when a later layer tests it in the same frame.
void Animator::Start(const AnimatorGraph::Layer& layer, const AnimatorGraph::Transition& transition,
                     LayerState& state) {
    for (const auto& condition : transition.conditions) {
        if (m_Graph->Parameters()[condition.parameter].type == ParameterType::Trigger) {
            m_Parameters[condition.parameter].boolValue = false;  // consumed
        }
    }
    // Without a fade the old state is dropped at once and the new one first advances in the next
    // frame.
    if (transition.duration <= 0) {
        state = LayerState{transition.to};
    } else {
        // The old state stays current until the fade ends; a next of 0 or more is what marks the
        // layer as fading.
        state.next = transition.to;
        state.nextTime = 0;
        state.nextFresh = true;
        state.fadeElapsed = 0;
        state.fadeDuration = transition.duration;
    }
    // Written when the transition starts, not when its fade ends.
    ApplyProperties(layer.states[transition.to]);
}

// Writes the properties of the states the layers are in, once per request. Without a graph the
// request stays pending.
void Animator::ApplyPendingDefaults() {
    if (!m_DefaultsPending || !m_Graph)
        return;
    m_DefaultsPending = false;
    for (std::size_t i = 0; i < m_Layers.size(); ++i) {
        if (m_Layers[i].state >= 0)
            ApplyProperties(m_Graph->Layers()[i].states[m_Layers[i].state]);
    }
}

void Animator::ApplyProperties(const AnimatorGraph::State& state) {
    for (const AnimatorGraph::Property& property : state.properties) {
        const std::string& typeName = property.component->Name();
        Component* target = nullptr;
        // The first match in component order takes the value; further components of the same type
        // are left alone.
        for (const auto& component : GetGameObject().Components()) {
            if (!component->IsPendingDestroy() && component->Type().IsA(*property.component)) {
                target = component.get();
                break;
            }
        }
        std::string what = "state '" + state.name + "' sets " + typeName + "." + property.field;
        if (!target) {
            Warn("property:" + typeName, what + " but the object has no " + typeName);
            continue;
        }
        // A value that did not fit is not tried again: its error is logged by the read.
        std::string unfit = "value:" + what;
        // The key names state, type and field, so one value that does not fit blocks only its own
        // write, not those of other states or fields.
        if (m_Warned.contains(unfit))
            continue;
        ReadContext context("Animator on '" + Name() + "'");
        if (!target->Type().Find(target->FieldObject(), property.field).Set(property.value, context))
            Warn(unfit, what + " to " + property.value.dump() + ", which does not fit");
    }
}

// Callers run component code while they loop, which may add or destroy components. Walking a copy
// of handles keeps the loop valid, and each handle must be checked for null before use.
std::vector<Handle<Component>> Animator::ComponentsSnapshot() const {
    std::vector<Handle<Component>> components;
    for (const auto& component : GetGameObject().Components()) {
        if (!component->IsPendingDestroy())
            components.emplace_back(component.get());
    }
    return components;
}

void Animator::DeliverEvents(const PendingEvents& events) {
    for (const auto& [time, event] : events) {
        // A receiver may switch the animator or its object off; the rest of the frame's events go too.
        if (!IsActiveAndEnabled() || IsPendingDestroy())
            return;
        Deliver(*event);
    }
}

void Animator::Deliver(const AnimatorGraph::Event& event) {
    nlohmann::json argument = event.argument ? nlohmann::json(*event.argument) : nlohmann::json(nullptr);
    bool received = false;
    for (const Handle<Component>& handle : ComponentsSnapshot()) {
        Component* component = handle.Get();
        if (!component || !component->Type().FindMethod(event.function))
            continue;
        // Set before the call, so a receiver that throws still counts and the missing-receiver
        // error is not logged as well. The exception is caught per component, so the remaining
        // receivers still get the event.
        received = true;
        try {
            component->Type().CallMethod(component->FieldObject(), event.function, argument);
        } catch (const std::exception& error) {
            Log::Error("AnimationEvent '" + event.function + "' on object '" + Name() + "': " + error.what());
        }
    }
    if (!received)
        Log::Error("AnimationEvent '" + event.function + "' on object '" + Name() + "' has no receiver");
}

void Animator::RunIkPass() {
    // Targets last for one pass only, so components have to set theirs again each time.
    m_IkGoals = {};
    m_IkHints = {};
    for (int layer = 0; layer < LayerCount(); ++layer) {
        for (const Handle<Component>& handle : ComponentsSnapshot()) {
            Component* component = handle.Get();
            if (component && component->IsActiveAndEnabled())
                component->OnIkPass(layer);
        }
        // Component code may have switched the animator off. The remaining layers are then
        // skipped, while targets recorded so far are kept.
        if (!IsActiveAndEnabled())
            return;
    }
}

}  // namespace engine
