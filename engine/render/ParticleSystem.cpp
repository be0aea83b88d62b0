/*
 * Runs particle effects as a small state machine stepped once per frame. OnFrame hands the frame's
 * time to Simulate, which ages particles, emits for the stretch of the cycle that has passed, and
 * lets FinishIfDone close a system that is stopping and empty. Rate, bursts and direct Emit calls
 * all end in SpawnParticle, which applies the particle limit and asks ShapeStartDirection for a
 * local start and direction. Play and Stop change the state that Simulate reads, for the systems
 * listed by Targets.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace engine {

const TypeInfo& MinMaxFloat::StaticType() {
    static const TypeInfo type = TypeInfo::Make<MinMaxFloat>("MinMaxFloat", [](auto& t) {
        t.Field("Min", &MinMaxFloat::Min);
        t.Field("Max", &MinMaxFloat::Max);
    });
    return type;
}

const TypeInfo& ParticleShape::StaticType() {
    static const TypeInfo type = TypeInfo::Make<ParticleShape>("ParticleShape", [](auto& t) {
        t.Field("Type", &ParticleShape::Type);
        t.Field("Angle", &ParticleShape::Angle);
        t.Field("Radius", &ParticleShape::Radius);
        t.Field("BoxSize", &ParticleShape::BoxSize);
        t.Field("Mesh", &ParticleShape::Mesh);
    });
    return type;
}

const TypeInfo& ParticleBurst::StaticType() {
    static const TypeInfo type = TypeInfo::Make<ParticleBurst>("ParticleBurst", [](auto& t) {
        t.Field("Time", &ParticleBurst::Time);
        t.Field("Count", &ParticleBurst::Count);
    });
    return type;
}

const TypeInfo& ParticleSystem::StaticType() {
    static const TypeInfo type =
        TypeInfo::MakeDerived<ParticleSystem, Component>("ParticleSystem", [](auto& t) {
            // Settings alone are registered; the state, cycle time, emission carry and live
            // particles are not.
            t.Field("Duration", &ParticleSystem::Duration);
            t.Field("Loop", &ParticleSystem::Loop);
            t.Field("PlayOnAwake", &ParticleSystem::PlayOnAwake);
            t.Field("StartLifetime", &ParticleSystem::StartLifetime);
            t.Field("StartSpeed", &ParticleSystem::StartSpeed);
            t.Field("StartSize", &ParticleSystem::StartSize);
            t.Field("StartColor", &ParticleSystem::StartColor);
            t.Field("MaxParticles", &ParticleSystem::MaxParticles);
            t.Field("EmissionEnabled", &ParticleSystem::EmissionEnabled);
            t.Field("EmissionRate", &ParticleSystem::EmissionRate);
            t.Field("Bursts", &ParticleSystem::Bursts);
            t.Field("Shape", &ParticleSystem::Shape);
            t.Field("StopAction", &ParticleSystem::StopAction);
        });
    return type;
}

const TypeInfo& ParticleSystemRenderer::StaticType() {
    static const TypeInfo type =
        TypeInfo::MakeDerived<ParticleSystemRenderer, Renderer>("ParticleSystemRenderer", [](auto&) {});
    return type;
}

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren) {
    if (!withChildren)
        return {this};
    std::vector<ParticleSystem*> targets;
    GetGameObject().GetComponentsInChildren(targets, true);
    return targets;
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* system : Targets(withChildren)) {
        // A playing system keeps its place in the cycle. One that is stopping starts a new cycle,
        // and its live particles stay.
        if (system->m_State == State::Playing)
            continue;
        system->m_State = State::Playing;
        system->m_StopAsked = false;
        system->m_CycleTime = 0;
        system->m_EmissionCarry = 0;
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    for (ParticleSystem* system : Targets(withChildren)) {
        if (system->m_State == State::Stopped)
            continue;
        // Set before FinishIfDone, which acts in this state alone. With no particles left, the
        // system finishes inside this call and Stopped is raised before Stop returns.
        system->m_State = State::Stopping;
        system->m_StopAsked = true;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear)
            system->m_Particles.clear();
        system->FinishIfDone();
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* system : Targets(withChildren))
        system->m_Particles.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        SpawnParticle();
}

bool ParticleSystem::IsPlaying() const {
    // Both a finished cycle and Stop() lead to Stopping; m_StopAsked tells them apart, so a system
    // that was told to stop no longer counts as playing.
    return m_State == State::Playing || (m_State == State::Stopping && !m_StopAsked);
}

void ParticleSystem::OnEnabled() {
    if (PlayOnAwake)
        Play(false);
}

void ParticleSystem::OnDisabled() {
    m_Particles.clear();
    // Set directly and not through FinishIfDone, so StopAction is not applied either.
    m_State = State::Stopped;
}

void ParticleSystem::OnFrame() {
    Simulate(GetWorld().Time().DeltaTime());
}

void ParticleSystem::Simulate(float deltaTime) {
    if (m_State == State::Stopped || deltaTime <= 0)
        return;
    // Ageing comes before emission, so particles born in this step start at age 0 and are not
    // moved until the next one.
    AgeParticles(deltaTime);
    // The lower limit keeps the loop below moving: with a duration of 0, a looping system would
    // take steps of 0 and never use up the remaining time.
    const float duration = std::max(Duration, 0.001f);
    float remaining = deltaTime;
    // Splits a long frame at cycle ends. With Duration 5, cycle time 4.9 and a frame of 0.3, it
    // emits for 4.9 to 5, resets to 0, then emits for 0 to 0.2.
    while (m_State == State::Playing && remaining > 0) {
        const float step = std::min(remaining, duration - m_CycleTime);
        EmitOverTime(m_CycleTime, m_CycleTime + step);
        m_CycleTime += step;
        remaining -= step;
        if (m_CycleTime < duration)
            break;
        if (Loop) {
            m_CycleTime = 0;
        } else {
            // Ends the loop, so time left over after the cycle emits nothing.
            m_State = State::Stopping;
        }
    }
    FinishIfDone();
}

void ParticleSystem::AgeParticles(float deltaTime) {
    for (Particle& particle : m_Particles) {
        particle.Age += deltaTime;
        particle.Position += particle.Velocity * deltaTime;
    }
    std::erase_if(m_Particles, [](const Particle& particle) { return particle.Age >= particle.Lifetime; });
}

void ParticleSystem::EmitOverTime(float from, float to) {
    if (!EmissionEnabled)
        return;
    // Carries the fraction over between steps, or short frames would emit nothing. At 10 per
    // second and steps of 0.016 the carry grows by 0.16; the seventh step reaches 1.12, emits one
    // particle and keeps 0.12.
    m_EmissionCarry += std::max(EmissionRate, 0.0f) * (to - from);
    const int count = static_cast<int>(std::floor(m_EmissionCarry));
    m_EmissionCarry -= static_cast<float>(count);
    Emit(count);
    for (const ParticleBurst& burst : Bursts) {
        // The start is included and the end is not, so a burst on the border of two steps fires
        // once, and one at Time 0 fires as a cycle begins.
        if (burst.Time >= from && burst.Time < to)
            Emit(burst.Count);
    }
}

void ParticleSystem::SpawnParticle() {
    // At the limit new particles are dropped and older ones stay: with 995 alive and a limit of
    // 1000, a burst of 10 adds 5.
    if (static_cast<int>(m_Particles.size()) >= MaxParticles)
        return;
    Vec3 localStart(0);
    const Vec3 direction = ShapeStartDirection(localStart);
    const Transform& transform = GetTransform();
    Particle particle;
    // Converted to world space at birth, so moving the object later does not drag live particles
    // along.
    particle.Position = transform.TransformPoint(localStart);
    particle.Velocity =
        transform.TransformDirection(direction) * m_Random.Range(StartSpeed.Min, StartSpeed.Max);
    // A negative draw becomes 0, and a particle with no lifetime is not added below.
    particle.Lifetime = std::max(m_Random.Range(StartLifetime.Min, StartLifetime.Max), 0.0f);
    particle.Size = m_Random.Range(StartSize.Min, StartSize.Max);
    particle.Color = StartColor;
    if (particle.Lifetime > 0)
        m_Particles.push_back(particle);
}

Vec3 ParticleSystem::ShapeStartDirection(Vec3& localStart) {
    switch (Shape.Type) {
        case ParticleShapeType::Cone: {
            const auto [x, y] = m_Random.InsideUnitCircle();
            // The same disc point sets both start and tilt: the centre flies straight along +Z and
            // the rim leans out by Angle. At 45 degrees spread is 1, so rim point (1, 0) heads
            // along (1, 0, 1). The clamp stays below 90, where the tangent grows without bound.
            const float spread = std::tan(glm::radians(std::clamp(Shape.Angle, 0.0f, 89.0f)));
            localStart = Vec3(x, y, 0) * Shape.Radius;
            return math::Normalize(Vec3(x * spread, y * spread, 1));
        }
        case ParticleShapeType::Sphere: {
            const auto direction = m_Random.OnUnitSphere();
            const Vec3 unit(direction[0], direction[1], direction[2]);
            // The start lies along the direction of flight, so particles move straight out from
            // the centre.
            localStart = unit * Shape.Radius * m_Random.Value();
            return unit;
        }
        case ParticleShapeType::Box:
            // Subtracting 0.5 centres the box on the object: random values from 0 to 1 with a size
            // of 2 give -1 to 1.
            localStart = (Vec3(m_Random.Value(), m_Random.Value(), m_Random.Value()) - 0.5f) * Shape.BoxSize;
            return math::kForward;
        case ParticleShapeType::Mesh:
            // Without a mesh or vertices the caller's start, the local origin, is kept.
            if (Shape.Mesh && !Shape.Mesh->Vertices.empty()) {
                const int count = static_cast<int>(Shape.Mesh->Vertices.size());
                localStart = Shape.Mesh->Vertices[static_cast<std::size_t>(m_Random.Range(0, count))];
            }
            return math::kForward;
    }
    return math::kForward;
}

void ParticleSystem::FinishIfDone() {
    // Both Stop and Simulate call this, so it must do nothing until emission has ended and the
    // last particle is gone.
    if (m_State != State::Stopping || !m_Particles.empty())
        return;
    // Changed before the event, so handlers already see a stopped system and a repeated call
    // cannot raise it twice.
    m_State = State::Stopped;
    Stopped.Invoke();
    // Applied after the handlers have run. None and Callback need no branch, as the event has
    // already been raised.
    if (StopAction == ParticleStopAction::Disable) {
        GetGameObject().SetActive(false);
    } else if (StopAction == ParticleStopAction::Destroy) {
        GetWorld().Destroy(GetGameObject());
    }
}

}  // namespace engine
