#include "engine/animation/Animator.h"

#include <cmath>

#include "engine/animation/AnimationSystem.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

float ClampWeight(float weight) {
    return std::isfinite(weight) ? math::Clamp01(weight) : 0.0f;
}

}  // namespace

const TypeInfo& Animator::StaticType() {
    static const TypeInfo type = TypeInfo::MakeDerived<Animator, Component>("Animator", [](auto& t) {
        t.Field("Controller", &Animator::Controller);
        t.Field("Speed", &Animator::Speed);
        t.Field("KeepStateOnDisable", &Animator::KeepStateOnDisable);
    });
    return type;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    Controller.path.clear();
    Controller.asset = std::move(controller);
    Graph();
    ApplyPendingDefaults();
}

const AnimatorGraph* Animator::Graph() const {
    if (Controller.asset != m_Bound) {
        m_Bound = Controller.asset;
        std::string source = Controller.path.empty() ? "set in code on '" + Name() + "'" : Controller.path;
        m_Graph = m_Bound ? &m_Bound->Graph(source) : nullptr;
        ResetToDefaults();
    }
    return m_Graph;
}

void Animator::ResetToDefaults() const {
    m_Parameters.clear();
    m_Layers.clear();
    m_DefaultsPending = m_Graph != nullptr;
    if (!m_Graph)
        return;
    for (const auto& parameter : m_Graph->Parameters())
        m_Parameters.push_back(parameter.initial);
    for (const auto& layer : m_Graph->Layers())
        m_Layers.push_back(LayerState{layer.defaultState});
}

void Animator::Warn(const std::string& key, const std::string& message) const {
    if (m_Warned.insert(key).second)
        Log::Warning("Animator on '" + Name() + "': " + message);
}

int Animator::ParameterIndex(std::string_view name, ParameterType type) const {
    const AnimatorGraph* graph = Graph();
    if (!graph) {
        Warn("no-controller", "no controller; parameter '" + std::string(name) + "' ignored");
        return -1;
    }
    int index = graph->FindParameter(name);
    if (index < 0) {
        Warn("parameter:" + std::string(name), "unknown parameter '" + std::string(name) + "'");
        return -1;
    }
    ParameterType actual = graph->Parameters()[index].type;
    if (actual != type) {
        Warn("parameter:" + std::string(name), "parameter '" + std::string(name) + "' is a " +
                                                   ParameterTypeName(actual) + ", not a " +
                                                   ParameterTypeName(type));
        return -1;
    }
    return index;
}

void Animator::SetTrigger(std::string_view name) {
    if (int i = ParameterIndex(name, ParameterType::Trigger); i >= 0)
        m_Parameters[i].boolValue = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (int i = ParameterIndex(name, ParameterType::Trigger); i >= 0)
        m_Parameters[i].boolValue = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    int i = ParameterIndex(name, ParameterType::Trigger);
    return i >= 0 && m_Parameters[i].boolValue;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = ParameterIndex(name, ParameterType::Bool); i >= 0)
        m_Parameters[i].boolValue = value;
}

bool Animator::GetBool(std::string_view name) const {
    int i = ParameterIndex(name, ParameterType::Bool);
    return i >= 0 && m_Parameters[i].boolValue;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (int i = ParameterIndex(name, ParameterType::Float); i >= 0)
        m_Parameters[i].floatValue = value;
}

float Animator::GetFloat(std::string_view name) const {
    int i = ParameterIndex(name, ParameterType::Float);
    return i >= 0 ? m_Parameters[i].floatValue : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (int i = ParameterIndex(name, ParameterType::Int); i >= 0)
        m_Parameters[i].intValue = value;
}

int Animator::GetInteger(std::string_view name) const {
    int i = ParameterIndex(name, ParameterType::Int);
    return i >= 0 ? m_Parameters[i].intValue : 0;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    const AnimatorGraph* graph = Graph();
    if (!graph) {
        Warn("no-controller", "no controller; Play('" + std::string(stateName) + "') ignored");
        return;
    }
    int state = -1;
    if (layer == -1) {
        for (layer = 0; layer < LayerCount(); ++layer) {
            if ((state = graph->FindState(layer, stateName)) >= 0)
                break;
        }
    } else {
        state = graph->FindState(layer, stateName);
    }
    if (state < 0) {
        Log::Warning("Animator on '" + Name() + "': no state '" + std::string(stateName) + "' to play");
        return;
    }
    double time = std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0;
    m_Layers[layer] = LayerState{state, time};
    ApplyProperties(graph->Layers()[layer].states[state]);
}

int Animator::LayerCount() const {
    return static_cast<int>(Graph() ? m_Layers.size() : 0);
}

const Animator::LayerState* Animator::Layer(int layer) const {
    if (layer < 0 || layer >= LayerCount() || m_Layers[layer].state < 0)
        return nullptr;
    return &m_Layers[layer];
}

std::string_view Animator::CurrentStateName(int layer) const {
    const LayerState* state = Layer(layer);
    return state ? std::string_view(m_Graph->Layers()[layer].states[state->state].name) : std::string_view();
}

std::string_view Animator::NextStateName(int layer) const {
    const LayerState* state = Layer(layer);
    if (!state || state->next < 0)
        return {};
    return m_Graph->Layers()[layer].states[state->next].name;
}

bool Animator::IsInState(std::string_view stateName, int layer) const {
    return Layer(layer) && CurrentStateName(layer) == stateName;
}

float Animator::NormalizedTime(int layer) const {
    const LayerState* state = Layer(layer);
    return state ? static_cast<float>(state->time) : 0.0f;
}

bool Animator::IsInTransition(int layer) const {
    const LayerState* state = Layer(layer);
    return state && state->next >= 0;
}

void Animator::SetIKPosition(IkGoal goal, const Vec3& position) {
    m_IkGoals[static_cast<int>(goal)].position = position;
}

void Animator::SetIKPositionWeight(IkGoal goal, float weight) {
    m_IkGoals[static_cast<int>(goal)].positionWeight = ClampWeight(weight);
}

void Animator::SetIKRotation(IkGoal goal, const Quat& rotation) {
    m_IkGoals[static_cast<int>(goal)].rotation = rotation;
}

void Animator::SetIKRotationWeight(IkGoal goal, float weight) {
    m_IkGoals[static_cast<int>(goal)].rotationWeight = ClampWeight(weight);
}

void Animator::SetIKHintPosition(IkHint hint, const Vec3& position) {
    m_IkHints[static_cast<int>(hint)].position = position;
}

void Animator::SetIKHintPositionWeight(IkHint hint, float weight) {
    m_IkHints[static_cast<int>(hint)].positionWeight = ClampWeight(weight);
}

void Animator::OnEnabled() {
    if (m_ResetOnEnable) {
        m_ResetOnEnable = false;
        if (Graph())
            ResetToDefaults();
    }
    Graph();
    ApplyPendingDefaults();
    if (auto* system = GetWorld().GetSystem<AnimationSystem>()) {
        system->Add(*this);
    } else {
        Warn("no-system", "the world has no AnimationSystem; the animator does not advance");
    }
}

void Animator::OnDisabled() {
    if (!KeepStateOnDisable)
        m_ResetOnEnable = true;
    if (auto* system = GetWorld().GetSystem<AnimationSystem>())
        system->Remove(*this);
}

}  // namespace engine
