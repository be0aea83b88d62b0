#pragma once
// The checked form of an AnimatorController: names resolved to indices, impossible values replaced,
// unusable entries dropped (each logged once, when the graph is built).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"

namespace engine {

enum class ParameterType { Trigger, Bool, Float, Int };
enum class ConditionMode { Trigger, If, IfNot, Greater, Less, Equals };

const char* ParameterTypeName(ParameterType type);

struct ParameterValue {
    bool boolValue = false;  // also a trigger's "set"
    float floatValue = 0;
    int intValue = 0;
};

class AnimatorGraph {
public:
    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Trigger;
        ParameterValue initial;
    };
    struct Event {
        double normalizedTime = 0;
        std::string function;
        std::optional<int> argument;
    };
    // A field value written into the first component of `component` (or a derived type).
    struct Property {
        const TypeInfo* component = nullptr;
        std::string field;
        nlohmann::json value;
    };
    struct State {
        std::string name;
        double length = 1;
        bool loop = false;
        double speed = 1;
        std::vector<Event> events;
        std::vector<int> transitions;  // indices into Layer::transitions, in declaration order
        std::vector<Property> properties;
    };
    struct Condition {
        int parameter = 0;
        ConditionMode mode = ConditionMode::Trigger;
        float threshold = 0;
    };
    static constexpr int kAnyState = -1;
    struct Transition {
        int from = kAnyState;
        int to = 0;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        double exitTime = 1;
        double duration = 0;
        bool canTransitionToSelf = true;
    };
    struct Layer {
        std::string name;
        int defaultState = -1;  // -1 only for a layer without states
        std::vector<State> states;
        std::vector<Transition> transitions;
        std::vector<int> anyTransitions;
    };

    // Checks the controller; every problem is logged as "AnimatorController '<source>': <field>: ...".
    static AnimatorGraph Build(const AnimatorController& controller, std::string_view source);

    const std::vector<Parameter>& Parameters() const { return m_Parameters; }
    const std::vector<Layer>& Layers() const { return m_Layers; }
    // -1 when absent.
    int FindParameter(std::string_view name) const;
    int FindState(int layer, std::string_view name) const;

private:
    class Builder;
    std::vector<Parameter> m_Parameters;
    std::vector<Layer> m_Layers;
};

}  // namespace engine
