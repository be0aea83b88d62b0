/*
 * Turns a controller record into the form animators run on: names become indices, text becomes
 * enumerators, and entries that fail a check are reported, then dropped or given a fallback value.
 * Build drives a Builder that writes straight into the graph being returned. Parameters must be
 * added before layers, and a layer's states before its transitions, because conditions and
 * transitions are resolved against what has already been accepted. A dropped parameter, state or
 * transition takes no index, so graph indices can differ from positions in the record.
 */
#include "engine/animation/AnimatorGraph.h"

#include <array>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {
namespace {

// A transition's From is compared with this before states are searched, so a state that is itself
// named "Any" can be a target but not a particular source.
constexpr std::string_view kAnyStateName = "Any";

// Names in enumerator order.
constexpr std::array<std::string_view, 4> kParameterTypeNames = {"Trigger", "Bool", "Float", "Int"};
// The position in this list becomes the enumerator, so the list and the enum must be reordered
// together.
constexpr std::array<std::string_view, 6> kConditionModeNames = {"Trigger", "If",   "IfNot",
                                                                 "Greater", "Less", "Equals"};

// Matching is exact, including case: among the condition modes "Less" gives the enumerator with
// value 4, while "less" gives nullopt.
template <class Enum, std::size_t N>
std::optional<Enum> ParseName(std::string_view text, const std::array<std::string_view, N>& names) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == text)
            return static_cast<Enum>(i);
    }
    return std::nullopt;
}

bool ModeFits(ConditionMode mode, ParameterType type) {
    switch (mode) {
        case ConditionMode::Trigger:
            return type == ParameterType::Trigger;
        case ConditionMode::If:
            // A trigger may be tested with If but not with IfNot, so a transition can wait for a
            // trigger to be set, not for it to be unset.
            return type == ParameterType::Bool || type == ParameterType::Trigger;
        case ConditionMode::IfNot:
            return type == ParameterType::Bool;
        case ConditionMode::Greater:
        case ConditionMode::Less:
            return type == ParameterType::Float || type == ParameterType::Int;
        case ConditionMode::Equals:
            return type == ParameterType::Int;
    }
    return false;
}

// Takes the layer itself, not an index, because the builder searches layers that are not in the
// graph yet. AddState refuses duplicate names, so at most one state matches.
int StateIndex(const AnimatorGraph::Layer& layer, std::string_view name) {
    for (std::size_t i = 0; i < layer.states.size(); ++i) {
        if (layer.states[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

std::string Indexed(std::string_view prefix, std::size_t index) {
    return std::string(prefix) + "[" + std::to_string(index) + "]";
}

}  // namespace

const char* ParameterTypeName(ParameterType type) {
    return kParameterTypeNames[static_cast<std::size_t>(type)].data();  // literals end in a NUL
}

class AnimatorGraph::Builder {
public:
    Builder(AnimatorGraph& graph, std::string_view source) : m_Graph(graph), m_Source(source) {}

    // Logs and carries on, so one build reports problems from the whole record. The location is a
    // path such as Layers[0].States[2].Length. Returning void lets the Add methods report and skip
    // in one return statement.
    void Problem(const std::string& where, const std::string& what) const {
        Log::Error("AnimatorController '" + m_Source + "': " + where + ": " + what);
    }

    void AddParameter(const ControllerParameter& design, const std::string& where) {
        auto type = ParseName<ParameterType>(design.Type, kParameterTypeNames);
        if (design.Name.empty())
            return Problem(where, "parameter without a name");
        if (!type)
            return Problem(where, "unknown parameter type '" + design.Type + "'");
        // The first parameter of a name wins, even when the later one has another type.
        if (m_Graph.FindParameter(design.Name) >= 0)
            return Problem(where, "duplicate parameter '" + design.Name + "'");
        Parameter parameter{design.Name, *type, {}};
        // A default that does not fit leaves the initial value empty but keeps the parameter;
        // dropping it would also drop the transitions that test it.
        if (!ReadDefault(design.Default, *type, parameter.initial)) {
            Problem(where + ".Default",
                    "does not fit a " + std::string(ParameterTypeName(*type)) + " parameter");
        }
        m_Graph.m_Parameters.push_back(std::move(parameter));
    }

    void AddLayer(const ControllerLayer& design, const std::string& where) {
        Layer layer;
        layer.name = design.Name;
        for (std::size_t i = 0; i < design.States.size(); ++i) {
            AddState(layer, design.States[i], where + "." + Indexed("States", i));
        }
        // This is the first accepted state, not the first listed: if States[0] is dropped,
        // States[1] gets index 0 and becomes the default. An unknown DefaultState keeps this
        // choice, and -1 marks a layer without states.
        layer.defaultState = layer.states.empty() ? -1 : 0;
        if (!design.DefaultState.empty()) {
            int found = StateIndex(layer, design.DefaultState);
            if (found >= 0)
                layer.defaultState = found;
            else
                Problem(where + ".DefaultState", "unknown state '" + design.DefaultState + "'");
        }
        for (std::size_t i = 0; i < design.Transitions.size(); ++i) {
            AddTransition(layer, design.Transitions[i], where + "." + Indexed("Transitions", i));
        }
        // A layer is added even when it has no states, so layer indices match the positions in the
        // record.
        m_Graph.m_Layers.push_back(std::move(layer));
    }

private:
    // Writes only the member that belongs to the type, and nothing when it answers false. A Float
    // takes a JSON integer such as 2, but an Int refuses 2.0. A trigger's default is a bool, kept
    // in boolValue.
    static bool ReadDefault(const nlohmann::json& json, ParameterType type, ParameterValue& value) {
        if (json.is_null())
            return true;
        switch (type) {
            case ParameterType::Trigger:
            case ParameterType::Bool:
                if (!json.is_boolean())
                    return false;
                value.boolValue = json.get<bool>();
                return true;
            case ParameterType::Float:
                if (!json.is_number() || !std::isfinite(json.get<double>()))
                    return false;
                value.floatValue = json.get<float>();
                return true;
            case ParameterType::Int:
                if (!json.is_number_integer())
                    return false;
                value.intValue = json.get<int>();
                return true;
        }
        return false;
    }

    void AddState(Layer& layer, const ControllerState& design, const std::string& where) {
        if (design.Name.empty())
            return Problem(where, "state without a name");
        if (StateIndex(layer, design.Name) >= 0)
            return Problem(where, "duplicate state '" + design.Name + "'");
        State state{design.Name, design.Length, design.Loop, design.Speed, {}, {}, {}};
        // Normalised time counts in lengths, so it needs a length above 0. NaN would slip through
        // the comparison alone, hence isfinite. The state is kept with a fallback, so transitions
        // naming it still resolve.
        if (!std::isfinite(design.Length) || design.Length <= 0) {
            Problem(where + ".Length", "must be above 0 seconds; using 1");
            state.length = 1;
        }
        // A speed of 0 is accepted and holds the state at its time; only negative or non-finite
        // speeds are replaced.
        if (!std::isfinite(design.Speed) || design.Speed < 0) {
            Problem(where + ".Speed", "must be 0 or more; using 1");
            state.speed = 1;
        }
        // A bad event is dropped alone and the state stays. Times above 1 are accepted, as
        // normalised time keeps growing past one length. Events keep their listed order and are
        // not sorted by time.
        for (std::size_t i = 0; i < design.Events.size(); ++i) {
            const StateEvent& event = design.Events[i];
            std::string at = where + "." + Indexed("Events", i);
            if (event.Function.empty()) {
                Problem(at, "event without a function");
            } else if (!std::isfinite(event.NormalizedTime) || event.NormalizedTime < 0) {
                Problem(at + ".NormalizedTime", "must be 0 or more");
            } else {
                state.events.push_back({event.NormalizedTime, event.Function, event.IntArgument.value});
            }
        }
        for (std::size_t i = 0; i < design.Properties.size(); ++i)
            AddProperty(state, design.Properties[i], where + "." + Indexed("Properties", i));
        layer.states.push_back(std::move(state));
    }

    void AddProperty(State& state, const StateProperty& design, const std::string& where) const {
        const TypeInfo* type = TypeRegistry::Global().Find(design.Component);
        if (!type)
            return Problem(where + ".Component",
                           "unknown component type '" + design.Component + "'; skipped");
        // No component exists at this point, so the lookup passes a null object and uses the
        // answer only to learn whether the field name is known.
        if (!type->Find(static_cast<void*>(nullptr), design.Field)) {
            return Problem(where + ".Field",
                           "'" + design.Component + "' has no field '" + design.Field + "'; skipped");
        }
        // Only the names have been checked; whether the value suits the field is not tested here.
        // The graph keeps the TypeInfo pointer, so the registered type must outlive it.
        state.properties.push_back({type, design.Field, design.Value});
    }

    void AddTransition(Layer& layer, const ControllerTransition& design, const std::string& where) {
        Transition transition;
        transition.from = design.From == kAnyStateName ? kAnyState : StateIndex(layer, design.From);
        transition.to = StateIndex(layer, design.To);
        // The name is tested again so that kAnyState is not mistaken for an unknown state,
        // whatever its sign.
        if (design.From != kAnyStateName && transition.from < 0) {
            return Problem(where + ".From", "unknown state '" + design.From + "'");
        }
        if (transition.to < 0)
            return Problem(where + ".To", "unknown state '" + design.To + "'");
        for (std::size_t i = 0; i < design.Conditions.size(); ++i) {
            auto condition = ReadCondition(design.Conditions[i], where + "." + Indexed("Conditions", i));
            if (!condition)
                return;  // a transition missing one of its conditions would fire too easily
            transition.conditions.push_back(*condition);
        }
        if (!ReadTiming(design, transition, where))
            return;
        // Taken before the push below, so it names the slot the transition is about to fill: with
        // two accepted so far, it is 2. It must also follow every check, or a dropped transition
        // would leave an index pointing at the wrong entry. The lists of the states and of "Any"
        // hold only such indices, in declaration order.
        int index = static_cast<int>(layer.transitions.size());
        if (transition.from == kAnyState)
            layer.anyTransitions.push_back(index);
        else
            layer.states[transition.from].transitions.push_back(index);
        layer.transitions.push_back(std::move(transition));
    }

    // The order of the tests matters: ModeFits needs a parsed mode and a valid parameter index, so
    // both unknown cases come first. At most one problem is reported per condition. The threshold
    // must be finite even for modes that compare nothing, such as If.
    std::optional<Condition> ReadCondition(const TransitionCondition& design,
                                           const std::string& where) const {
        int parameter = m_Graph.FindParameter(design.Parameter);
        auto mode = ParseName<ConditionMode>(design.Mode, kConditionModeNames);
        if (parameter < 0) {
            Problem(where, "unknown parameter '" + design.Parameter + "'; transition dropped");
        } else if (!mode) {
            Problem(where, "unknown mode '" + design.Mode + "'; transition dropped");
        } else if (!ModeFits(*mode, m_Graph.m_Parameters[parameter].type)) {
            Problem(where, "mode '" + design.Mode + "' does not fit the " +
                               ParameterTypeName(m_Graph.m_Parameters[parameter].type) + " parameter '" +
                               design.Parameter + "'; transition dropped");
        } else if (!std::isfinite(design.Threshold)) {
            Problem(where, "threshold is not a number; transition dropped");
        } else {
            return Condition{parameter, *mode, design.Threshold};
        }
        return std::nullopt;
    }

    bool ReadTiming(const ControllerTransition& design, Transition& transition,
                    const std::string& where) const {
        // Such a transition would have nothing to wait for and could start as soon as its source
        // state is entered.
        if (!design.HasExitTime && design.Conditions.empty()) {
            Problem(where, "neither conditions nor an exit time; transition dropped");
            return false;
        }
        // ExitTime is judged only when HasExitTime is set; a value of -1 beside HasExitTime false
        // does not drop the transition.
        if (design.HasExitTime && (!std::isfinite(design.ExitTime) || design.ExitTime < 0)) {
            Problem(where + ".ExitTime", "must be 0 or more; transition dropped");
            return false;
        }
        transition.hasExitTime = design.HasExitTime;
        transition.exitTime = design.ExitTime;
        transition.duration = design.Duration;
        transition.canTransitionToSelf = design.CanTransitionToSelf;
        // A bad duration costs only the cross-fade, so the transition survives as an immediate
        // switch. The fallback must come after the copy of Duration above, which would otherwise
        // overwrite it.
        if (!std::isfinite(design.Duration) || design.Duration < 0) {
            Problem(where + ".Duration", "must be 0 or more seconds; using 0");
            transition.duration = 0;
        }
        return true;
    }

    AnimatorGraph& m_Graph;
    std::string m_Source;
};

// Answers a graph however many problems were logged; an empty record gives one without parameters
// or layers.
AnimatorGraph AnimatorGraph::Build(const AnimatorController& controller, std::string_view source) {
    AnimatorGraph graph;
    Builder builder(graph, source);
    for (std::size_t i = 0; i < controller.Parameters.size(); ++i) {
        // The logged path uses the record's position, which may be higher than the parameter's
        // index once an earlier one was dropped.
        builder.AddParameter(controller.Parameters[i], Indexed("Parameters", i));
    }
    for (std::size_t i = 0; i < controller.Layers.size(); ++i) {
        builder.AddLayer(controller.Layers[i], Indexed("Layers", i));
    }
    return graph;
}

// During the build this sees only the parameters accepted so far, which is how AddParameter
// detects duplicates.
int AnimatorGraph::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < m_Parameters.size(); ++i) {
        if (m_Parameters[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

// A layer out of range answers -1 just like an unknown name. The index is valid only together with
// its layer: 2 in layer 0 and 2 in layer 1 are different states.
int AnimatorGraph::FindState(int layer, std::string_view name) const {
    if (layer < 0 || layer >= static_cast<int>(m_Layers.size()))
        return -1;
    return StateIndex(m_Layers[layer], name);
}

}  // namespace engine
