/*
 * Keeps a component's lifecycle flags and turns changes in them into hook calls, while timers and
 * routines are handed to the schedulers of the world. RunCreate has to come first; until then
 * RefreshEnabledState finds the component off and calls nothing. Nearly every method reaches
 * through m_GameObject, which starts as null and is not checked, so the component must be attached
 * before use.
 */
#include "engine/core/Component.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

const TypeInfo& Component::StaticType() {
    // Built on the first call and then shared; the empty callback means the base type has no
    // fields.
    static const TypeInfo type = TypeInfo::Make<Component>("Component", [](auto&) {});
    return type;
}

const TypeInfo& Component::Type() const { return StaticType(); }

Transform& Component::GetTransform() const { return m_GameObject->GetTransform(); }
World& Component::GetWorld() const { return m_GameObject->GetWorld(); }
const std::string& Component::Name() const { return m_GameObject->Name(); }

bool Component::IsActiveAndEnabled() const { return m_Enabled && m_GameObject->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (m_Enabled == enabled) return;
    m_Enabled = enabled;
    // Before creation only the flag is stored, to be taken into account once OnCreate has run.
    if (m_Created) RefreshEnabledState();
}

void Component::RunCreate() {
    if (m_Created || m_Destroyed) return;
    // Set before the hook, so a nested call returns at once. SetEnabled(false) inside OnCreate
    // then finds the hook state already off and triggers neither hook.
    m_Created = true;
    OnCreate();
}

void Component::RefreshEnabledState() {
    // The last term keeps a component that is off and waiting for destruction from being switched
    // on again; one that is already on is not switched off by it.
    bool shouldBeOn = m_Enabled && m_Created && !m_Destroyed && m_GameObject->ActiveInHierarchy() &&
                      !(m_PendingDestroy && !m_EnabledHookOn);
    if (shouldBeOn == m_EnabledHookOn) return;
    // Stored before the hook runs, so a SetEnabled(false) made inside OnEnabled sees the new state
    // and calls OnDisabled.
    m_EnabledHookOn = shouldBeOn;
    if (shouldBeOn) {
        OnEnabled();
    } else {
        OnDisabled();
    }
}

void Component::Invoke(std::string name, float delaySeconds, std::function<void()> call) {
    // The negative rate sets a single call apart from a repeating one: InvokeRepeating raises
    // negative rates to 0.
    GetWorld().DelayedCalls().Schedule(*this, std::move(name), delaySeconds, -1.0f, std::move(call));
}

void Component::InvokeRepeating(std::string name, float delaySeconds, float rateSeconds,
                                std::function<void()> call) {
    GetWorld().DelayedCalls().Schedule(*this, std::move(name), delaySeconds, std::max(rateSeconds, 0.0f),
                                       std::move(call));
}

void Component::CancelInvoke(std::string_view name) { GetWorld().DelayedCalls().Cancel(*this, name); }
void Component::CancelInvoke() { GetWorld().DelayedCalls().CancelAll(*this); }
bool Component::IsInvoking(std::string_view name) const { return GetWorld().DelayedCalls().IsPending(*this, name); }
// Answers from the component's own list of calls, without asking the scheduler.
bool Component::IsInvoking() const { return !m_DelayedCalls.empty(); }

RoutineHandle Component::StartRoutine(Routine routine) {
    // m_Enabled is not tested, so a disabled component on an active object may still start
    // routines.
    if (!m_GameObject->ActiveInHierarchy() || m_Destroyed) {
        Log::Warning("Routine couldn't be started because the game object '" + Name() + "' is inactive");
        return {};
    }
    return GetWorld().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle routine) { GetWorld().Routines().Stop(routine); }
void Component::StopAllRoutines() { GetWorld().Routines().StopAll(*this); }
bool Component::IsRunning(RoutineHandle routine) const { return GetWorld().Routines().IsRunning(routine); }

}  // namespace engine
