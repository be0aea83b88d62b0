#pragma once
// Base of every behaviour attached to a game object.
//
// Lifecycle, in order (all on the main thread):
//   OnCreate    once, synchronously when the component is added to an object that is active in the
//               hierarchy, otherwise when the object first becomes active. On a scene load or
//               instantiation every field is set before any OnCreate runs.
//   OnEnabled   each time it becomes enabled while its object is active in the hierarchy (only on a
//               real change), right after OnCreate the first time.
//   OnStart     once, before its first physics-step or frame hook, only while enabled, never when it
//               was destroyed first.
//   OnPhysicsStep / OnFrame / OnLateFrame   every fixed step / frame while enabled and active.
//   OnDisabled  when it stops being enabled-and-active (also before destruction).
//   OnDestroyed once, at the end of the frame Destroy was asked in, if OnCreate ran.
// A disabled component gets no hooks, but its operations, delayed calls and event handlers still run.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

// Declares the field-table hooks of a component type; define StaticType() in its .cpp with
// TypeInfo::MakeDerived<T, Base>(...).
#define DUNMARCH_COMPONENT(T)                                               \
public:                                                                     \
    const ::engine::TypeInfo& Type() const override { return StaticType(); } \
    void* FieldObject() override { return static_cast<T*>(this); }          \
    static const ::engine::TypeInfo& StaticType();                          \
                                                                            \
private:

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;

class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *m_GameObject; }
    Transform& GetTransform() const;
    World& GetWorld() const;
    // The object's name.
    const std::string& Name() const;

    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsPendingDestroy() const { return m_PendingDestroy; }

    // The designer fields of the concrete type. Types without fields answer the base table.
    virtual const TypeInfo& Type() const;
    static const TypeInfo& StaticType();
    // This object as a pointer to the type Type() describes, for the field table's accessors.
    virtual void* FieldObject() { return this; }

    // Delayed calls by name. Several may be pending under one name; a delay <= 0 runs next frame.
    // They run while the object is inactive or the component disabled, and end with the component.
    void Invoke(std::string name, float delaySeconds, std::function<void()> call);
    // First call after delaySeconds, then every rateSeconds (a rate <= 0 repeats every frame).
    void InvokeRepeating(std::string name, float delaySeconds, float rateSeconds, std::function<void()> call);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

    // Runs the routine's first step now. Refused (empty handle, warning) while the object is
    // inactive in the hierarchy.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle routine);
    void StopAllRoutines();
    bool IsRunning(RoutineHandle routine) const;

    // Physics contacts: delivered to every component of the objects involved, enabled or not.
    virtual void OnTriggerEntered(Collider& /*other*/) {}
    virtual void OnTriggerStaying(Collider& /*other*/) {}
    virtual void OnTriggerExited(Collider& /*other*/) {}
    virtual void OnCollisionEntered(const Collision& /*collision*/) {}
    virtual void OnCollisionStaying(const Collision& /*collision*/) {}
    virtual void OnCollisionExited(const Collision& /*collision*/) {}
    // Inverse-kinematics pass of the object's animator, once per animator layer and frame.
    virtual void OnIkPass(int /*layer*/) {}

protected:
    Component() = default;

    virtual void OnCreate() {}
    virtual void OnEnabled() {}
    virtual void OnStart() {}
    virtual void OnPhysicsStep() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}

private:
    friend class GameObject;
    friend class World;
    friend class DelayedCallScheduler;
    friend class RoutineScheduler;
    friend class ObjectDocument;

    void RunCreate();
    // Brings the enable hooks in line with enabled-and-active; calls OnEnabled/OnDisabled on change.
    void RefreshEnabledState();

    GameObject* m_GameObject = nullptr;
    bool m_Enabled = true;
    bool m_Created = false;
    bool m_EnabledHookOn = false;
    bool m_Started = false;
    bool m_PendingDestroy = false;
    bool m_Destroyed = false;
    std::size_t m_ListIndex = 0;  // position in the world's component list
    std::vector<std::uint64_t> m_DelayedCalls;
    std::vector<std::uint64_t> m_Routines;
};

}  // namespace engine
