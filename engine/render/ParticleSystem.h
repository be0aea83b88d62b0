#pragma once
// Particle effects, simulated in game time in the frame hook so that headless runs know when an
// effect has finished; the window front end draws the live particles.
//
// States: stopped -> Play() -> playing (emitting) -> stopping (no more emission; live particles run
// out) -> stopped. A non-looping system stops emitting after Duration; Stop() ends emission at once.
// When the last particle has died the system is stopped, raises Stopped and applies StopAction.
// Deactivating the object clears the system without raising Stopped; with PlayOnAwake it plays again
// each time it becomes enabled.

#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Random.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/EnumNames.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

struct MinMaxFloat {
    static const TypeInfo& StaticType();
    float Min = 0;
    float Max = 0;
};

enum class ParticleShapeType { Cone, Sphere, Box, Mesh };
DUNMARCH_ENUM_NAMES(ParticleShapeType, {{ParticleShapeType::Cone, "Cone"},
                                        {ParticleShapeType::Sphere, "Sphere"},
                                        {ParticleShapeType::Box, "Box"},
                                        {ParticleShapeType::Mesh, "Mesh"}})

struct ParticleShape {
    static const TypeInfo& StaticType();
    ParticleShapeType Type = ParticleShapeType::Cone;
    // Degrees between the cone's axis (+Z) and its side.
    float Angle = 25;
    float Radius = 1;
    // Full extents of the box shape.
    Vec3 BoxSize{1};
    // Particles start at its vertices for the mesh shape.
    AssetRef<::engine::Mesh> Mesh;
};

struct ParticleBurst {
    static const TypeInfo& StaticType();
    // Seconds into each cycle.
    float Time = 0;
    int Count = 10;
};

enum class ParticleStopAction { None, Disable, Destroy, Callback };
DUNMARCH_ENUM_NAMES(ParticleStopAction, {{ParticleStopAction::None, "None"},
                                         {ParticleStopAction::Disable, "Disable"},
                                         {ParticleStopAction::Destroy, "Destroy"},
                                         {ParticleStopAction::Callback, "Callback"}})

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

struct Particle {
    // World space.
    Vec3 Position{0};
    Vec3 Velocity{0};
    float Age = 0;
    float Lifetime = 1;
    float Size = 1;
    ::engine::Color Color = colors::kWhite;
};

class ParticleSystem : public Component {
    DUNMARCH_COMPONENT(ParticleSystem)

public:
    // Seconds of one emission cycle.
    float Duration = 5;
    bool Loop = true;
    bool PlayOnAwake = true;
    // Seconds each particle lives, drawn between Min and Max.
    MinMaxFloat StartLifetime{5, 5};
    // Metres per second.
    MinMaxFloat StartSpeed{5, 5};
    MinMaxFloat StartSize{1, 1};
    ::engine::Color StartColor = colors::kWhite;
    int MaxParticles = 1000;
    bool EmissionEnabled = true;
    // Particles per second while emitting.
    float EmissionRate = 10;
    std::vector<ParticleBurst> Bursts;
    ParticleShape Shape;
    // What happens when the system has stopped; Stopped is raised whatever the action.
    ParticleStopAction StopAction = ParticleStopAction::None;

    // Restarts emission of this system (and of those on its children); nothing when already playing.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    // Removes every live particle (emission goes on while playing).
    void Clear(bool withChildren = true);
    // Emits count particles now, playing or not.
    void Emit(int count);

    // Playing: emitting, or a non-looping system after its duration while particles live on.
    bool IsPlaying() const;
    bool IsEmitting() const { return m_State == State::Playing; }
    bool IsStopped() const { return m_State == State::Stopped; }
    // Has live particles or will emit more.
    bool IsAlive() const { return m_State != State::Stopped; }
    int ParticleCount() const { return static_cast<int>(m_Particles.size()); }
    const std::vector<Particle>& Particles() const { return m_Particles; }
    // Seconds into the current cycle.
    float Time() const { return m_CycleTime; }

    Event<> Stopped;

    // One simulation step (the frame hook calls it with the frame's duration).
    void Simulate(float deltaTime);

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

private:
    enum class State { Stopped, Playing, Stopping };

    std::vector<ParticleSystem*> Targets(bool withChildren);
    void EmitOverTime(float from, float to);
    void SpawnParticle();
    Vec3 ShapeStartDirection(Vec3& localStart);
    void AgeParticles(float deltaTime);
    void FinishIfDone();

    State m_State = State::Stopped;
    bool m_StopAsked = false;
    float m_CycleTime = 0;
    float m_EmissionCarry = 0;
    std::vector<Particle> m_Particles;
    Random m_Random{0x5eed};
};

// Draws the ParticleSystem on the same object with its materials.
class ParticleSystemRenderer : public Renderer {
    DUNMARCH_COMPONENT(ParticleSystemRenderer)
};

}  // namespace engine
