#pragma once
// The designer data of an animator: parameters, layers of states and the transitions between them.
// A configuration record ("type": "AnimatorController") loaded through the asset database:
//
//   {"type": "AnimatorController",
//    "Parameters": [{"Name": "Die", "Type": "Trigger"}, {"Name": "Walk", "Type": "Bool", "Default": false}],
//    "Layers": [{"Name": "Base", "DefaultState": "Idle",
//                "States": [{"Name": "Idle", "Length": 2, "Loop": true},
//                           {"Name": "Attack", "Length": 1.2,
//                            "Events": [{"NormalizedTime": 0.9, "Function": "EndAttack", "IntArgument":
//                            1}]}],
//                "Transitions": [{"From": "Any", "To": "Attack",
//                                 "Conditions": [{"Parameter": "Attack1", "Mode": "Trigger"}]},
//                                {"From": "Attack", "To": "Idle", "HasExitTime": true, "ExitTime": 1}]}]}
//
// A state may set fields of components on the animator's object when a layer enters it (a
// transition, the start of a cross-fade towards it, Play, or the default state when the animator
// starts or gets a controller): "Properties": [{"Component": "CanvasGroup", "Field": "Alpha",
// "Value": 0}] writes the value into the first component of that registered type (or a type derived
// from it).
//
// Parameter types: "Trigger", "Bool", "Float", "Int". Condition modes: "Trigger" (a trigger parameter is
// set), "If" / "IfNot" (a bool is true / false), "Greater" / "Less" (a float or int against Threshold),
// "Equals" (an int equals Threshold). The record is plain data; Graph() checks it once and reports every
// problem (unknown states or parameters, modes that do not fit, impossible values) as an error naming
// the controller and the field, skipping what it cannot use.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/FieldTable.h"

namespace engine {

class AnimatorGraph;

struct ControllerParameter {
    std::string Name;
    std::string Type = "Trigger";
    // false / 0 when null; a bool for "Bool", a number for "Float", an integer for "Int".
    nlohmann::json Default;
    static const TypeInfo& StaticType();
};

// The integer handed to an event's method; absent (null) for methods without a parameter.
struct EventArgument {
    std::optional<int> value;
};

template <>
struct FieldCodec<EventArgument> {
    static nlohmann::json Write(const EventArgument& argument, WriteContext&);
    static bool Read(EventArgument& argument, const nlohmann::json& json, ReadContext& context);
};

// Calls Function by name on the components of the animator's object when the state's normalised
// time passes NormalizedTime (once per loop of a looping state).
struct StateEvent {
    float NormalizedTime = 0;
    std::string Function;
    EventArgument IntArgument;
    static const TypeInfo& StaticType();
};

// A field value written when a layer enters the state.
struct StateProperty {
    std::string Component;  // a registered type name
    std::string Field;
    nlohmann::json Value;
    static const TypeInfo& StaticType();
};

struct ControllerState {
    ControllerState() = default;
    // Positional, as states written in code list them; properties are usually set by name afterwards.
    ControllerState(std::string name, float length = 1, bool loop = false, float speed = 1,
                    std::vector<StateEvent> events = {}, std::vector<StateProperty> properties = {})
        : Name(std::move(name)),
          Length(length),
          Loop(loop),
          Speed(speed),
          Events(std::move(events)),
          Properties(std::move(properties)) {}

    std::string Name;
    float Length = 1;  // seconds at speed 1
    bool Loop = false;
    float Speed = 1;  // multiplies the animator's speed
    std::vector<StateEvent> Events;
    std::vector<StateProperty> Properties;
    static const TypeInfo& StaticType();
};

struct TransitionCondition {
    std::string Parameter;
    std::string Mode = "Trigger";
    float Threshold = 0;
    static const TypeInfo& StaticType();
};

struct ControllerTransition {
    std::string From;  // a state name, or "Any" for every state of the layer
    std::string To;
    std::vector<TransitionCondition> Conditions;  // all must hold
    // With an exit time the transition may only start in the frame the source state's normalised time
    // passes ExitTime (every loop when ExitTime < 1, once otherwise).
    bool HasExitTime = false;
    float ExitTime = 1;
    float Duration = 0;  // seconds of cross-fade during which both states play
    // For "Any" transitions: whether it may restart the state the layer is already in.
    bool CanTransitionToSelf = true;
    static const TypeInfo& StaticType();
};

struct ControllerLayer {
    std::string Name;
    std::string DefaultState;  // empty: the first state
    std::vector<ControllerState> States;
    std::vector<ControllerTransition> Transitions;
    static const TypeInfo& StaticType();
};

class AnimatorController {
public:
    AnimatorController() = default;
    AnimatorController(const AnimatorController& other);
    AnimatorController& operator=(const AnimatorController& other);
    ~AnimatorController();

    std::vector<ControllerParameter> Parameters;
    std::vector<ControllerLayer> Layers;

    static const TypeInfo& StaticType();

    // The checked, index-based form the animators run on. Built on the first call (problems are logged
    // then, naming `source`) and kept with the record; do not change a record after it has been used.
    const AnimatorGraph& Graph(std::string_view source) const;

private:
    mutable std::shared_ptr<const AnimatorGraph> m_Graph;
};

}  // namespace engine
