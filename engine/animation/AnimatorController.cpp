/*
 * Binds the members of the controller record and its nested records to their field names, and ties
 * the record to the graph built from it. Each StaticType builds one TypeInfo on its first call and
 * answers with that same object afterwards. An event's argument has its own codec because it may
 * be null. Graph() checks the plain data on demand and keeps the result; copying and assigning
 * leave that result behind, so the new data is checked on its own first use.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/animation/AnimatorGraph.h"

namespace engine {

// An absent argument is written as null, not 0, so reading it back keeps "no argument" apart from
// the integer 0.
nlohmann::json FieldCodec<EventArgument>::Write(const EventArgument& argument, WriteContext&) {
    return argument.value ? nlohmann::json(*argument.value) : nlohmann::json(nullptr);
}

bool FieldCodec<EventArgument>::Read(EventArgument& argument, const nlohmann::json& json,
                                     ReadContext& context) {
    // Null has to clear the value, since the argument passed in may already hold one.
    if (json.is_null()) {
        argument.value.reset();
        return true;
    }
    // On failure the argument keeps its old value. A number written as 2.0 is a float to the JSON
    // library and fails here, as does true.
    if (!json.is_number_integer()) {
        context.Fail(context.PathText(), "expected an integer or null");
        return false;
    }
    argument.value = json.get<int>();
    return true;
}

const TypeInfo& ControllerParameter::StaticType() {
    static const TypeInfo type = TypeInfo::Make<ControllerParameter>("ControllerParameter", [](auto& t) {
        t.Field("Name", &ControllerParameter::Name);
        // Type is plain text at this stage; an unknown one is reported when the graph is built.
        t.Field("Type", &ControllerParameter::Type);
        t.Field("Default", &ControllerParameter::Default);
    });
    return type;
}

const TypeInfo& StateEvent::StaticType() {
    static const TypeInfo type = TypeInfo::Make<StateEvent>("StateEvent", [](auto& t) {
        t.Field("NormalizedTime", &StateEvent::NormalizedTime);
        t.Field("Function", &StateEvent::Function);
        t.Field("IntArgument", &StateEvent::IntArgument);
    });
    return type;
}

const TypeInfo& StateProperty::StaticType() {
    static const TypeInfo type = TypeInfo::Make<StateProperty>("StateProperty", [](auto& t) {
        t.Field("Component", &StateProperty::Component);
        t.Field("Field", &StateProperty::Field);
        t.Field("Value", &StateProperty::Value);
    });
    return type;
}

const TypeInfo& ControllerState::StaticType() {
    static const TypeInfo type = TypeInfo::Make<ControllerState>("ControllerState", [](auto& t) {
        t.Field("Name", &ControllerState::Name);
        t.Field("Length", &ControllerState::Length);
        t.Field("Loop", &ControllerState::Loop);
        t.Field("Speed", &ControllerState::Speed);
        t.Field("Events", &ControllerState::Events);
        t.Field("Properties", &ControllerState::Properties);
    });
    return type;
}

const TypeInfo& TransitionCondition::StaticType() {
    static const TypeInfo type = TypeInfo::Make<TransitionCondition>("TransitionCondition", [](auto& t) {
        t.Field("Parameter", &TransitionCondition::Parameter);
        t.Field("Mode", &TransitionCondition::Mode);
        t.Field("Threshold", &TransitionCondition::Threshold);
    });
    return type;
}

const TypeInfo& ControllerTransition::StaticType() {
    static const TypeInfo type = TypeInfo::Make<ControllerTransition>("ControllerTransition", [](auto& t) {
        t.Field("From", &ControllerTransition::From);
        t.Field("To", &ControllerTransition::To);
        t.Field("Conditions", &ControllerTransition::Conditions);
        t.Field("HasExitTime", &ControllerTransition::HasExitTime);
        t.Field("ExitTime", &ControllerTransition::ExitTime);
        t.Field("Duration", &ControllerTransition::Duration);
        t.Field("CanTransitionToSelf", &ControllerTransition::CanTransitionToSelf);
    });
    return type;
}

const TypeInfo& ControllerLayer::StaticType() {
    static const TypeInfo type = TypeInfo::Make<ControllerLayer>("ControllerLayer", [](auto& t) {
        t.Field("Name", &ControllerLayer::Name);
        t.Field("DefaultState", &ControllerLayer::DefaultState);
        t.Field("States", &ControllerLayer::States);
        t.Field("Transitions", &ControllerLayer::Transitions);
    });
    return type;
}

const TypeInfo& AnimatorController::StaticType() {
    static const TypeInfo type = TypeInfo::Make<AnimatorController>("AnimatorController", [](auto& t) {
        t.Field("Parameters", &AnimatorController::Parameters);
        t.Field("Layers", &AnimatorController::Layers);
    });
    return type;
}

// A copy is new data: it builds its own graph when used.
AnimatorController::AnimatorController(const AnimatorController& other)
    : Parameters(other.Parameters), Layers(other.Layers) {}

AnimatorController& AnimatorController::operator=(const AnimatorController& other) {
    Parameters = other.Parameters;
    Layers = other.Layers;
    // The old graph describes the replaced data. This record is its only owner, so references that
    // Graph() gave out earlier end here. Assigning a record to itself keeps the data but drops the
    // graph too.
    m_Graph.reset();
    return *this;
}

// The declared copy operations and destructor suppress the implicit moves, so moving a controller
// copies its lists and leaves the graph out.
AnimatorController::~AnimatorController() = default;

const AnimatorGraph& AnimatorController::Graph(std::string_view source) const {
    // Only the building call uses the source name; later calls get the kept graph whatever they
    // pass. The cache is filled without a lock, so a record's first call belongs on one thread.
    if (!m_Graph)
        m_Graph = std::make_shared<const AnimatorGraph>(AnimatorGraph::Build(*this, source));
    return *m_Graph;
}

}  // namespace engine
