/*
 * Collects material slots and their starting colours at start, then lets trigger events run one of
 * two coroutines over them. TakePlayer filters the events and stops the running fade, so that one
 * fade at a time drives the colours. Both fades derive the blend from a step count, write it to
 * the materials and read the first material's alpha to know when to finish. Alpha-blended drawing
 * stays on from the start of a fade-out until a fade-in reaches its end.
 */
#include "core/FadeObjectTrigger.h"

#include <string>

#include "core/MaterialFadeMode.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"

namespace QuarnSoftware::Dunmarch::Utility {

namespace {

constexpr int kDefaultFadeFps = 30;
// Each step moves the blend by this many times the step's length in seconds.
constexpr float kBlendRate = 3;

// The blend of from towards to at t within 0..1, exactly `to` at the end so that the fade's loop
// test ends.
engine::Color Blend(const engine::Color& from, const engine::Color& to, float t) {
    return t >= 1 ? to : engine::LerpColor(from, to, t);
}

}  // namespace

const engine::TypeInfo& FadeObjectTrigger::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<FadeObjectTrigger, engine::Component>("FadeObjectTrigger", [](auto& t) {
            t.Field("ObjectsToFade", &FadeObjectTrigger::ObjectsToFade)
                .Field("FadeTime", &FadeObjectTrigger::FadeTime)
                .Field("FadeAlpha", &FadeObjectTrigger::FadeAlpha)
                .Field("FadeFps", &FadeObjectTrigger::FadeFps);
        });
    return type;
}

void FadeObjectTrigger::OnStart() {
    // FadeAlpha is read only here, so changing it after the start does not affect the fades.
    Transparent = engine::Color(1, 1, 1, FadeAlpha);
    for (const engine::Handle<engine::Renderer>& handle : ObjectsToFade) {
        engine::Renderer* renderer = handle.Get();
        if (!renderer)
            continue;
        const std::vector<engine::Material*> own = renderer->GetMaterials();
        for (std::size_t i = 0; i < own.size(); ++i) {
            // The two lists grow together: entry i of both must describe the same slot, because
            // BlendAll pairs them by index.
            Materials.push_back({handle, static_cast<int>(i)});
            OriginalColors.push_back(own[i]->MainColor());
        }
    }
    int fps = FadeFps;
    // Zero would divide by zero below, and a negative rate would give a negative step time, which
    // the clamp turns into a blend stuck at 0.
    if (fps < 1) {
        engine::Log::Warning("FadeObjectTrigger on " + Name() + " has FadeFps " + std::to_string(fps) +
                             "; it must be positive. Using " + std::to_string(kDefaultFadeFps));
        fps = kDefaultFadeFps;
    }
    // With the defaults this is 0.5 / 30, about 0.017 s. At 0.05 of the way per step, a whole fade
    // takes about 20 steps, or a third of a second.
    WaitTime = FadeTime / static_cast<float>(fps);
    Wait = WaitTime;
}

bool FadeObjectTrigger::TakePlayer(engine::Collider& other) {
    PlayerBody* player = other.GetGameObject().GetComponent<PlayerBody>();
    EnteringPlayer = player;
    if (!player)
        return false;
    // Reached only for the player, so other colliders passing through do not cut a fade short.
    // Both fades write the same materials, so the old one has to stop before the caller starts its
    // own.
    StopAllRoutines();
    return true;
}

void FadeObjectTrigger::OnTriggerEntered(engine::Collider& other) {
    if (TakePlayer(other))
        StartRoutine(FadeOutAlpha());
}

void FadeObjectTrigger::OnTriggerExited(engine::Collider& other) {
    if (TakePlayer(other))
        StartRoutine(FadeInAlpha());
}

engine::Material* FadeObjectTrigger::MaterialAt(std::size_t i) const {
    // Resolved on each call, since a renderer can disappear between two steps; callers must handle
    // the null.
    engine::Renderer* renderer = Materials[i].renderer.Get();
    return renderer ? renderer->GetMaterial(Materials[i].index) : nullptr;
}

std::optional<float> FadeObjectTrigger::FirstAlpha() const {
    const engine::Material* first = Materials.empty() ? nullptr : MaterialAt(0);
    if (!first)
        return std::nullopt;
    return first->MainColor().a;
}

void FadeObjectTrigger::BlendAll(bool towardsTransparent, float t) {
    for (std::size_t i = 0; i < Materials.size(); ++i) {
        engine::Material* material = MaterialAt(i);
        if (!material)
            continue;
        const engine::Color& original = OriginalColors[i];
        material->SetMainColor(towardsTransparent ? Blend(original, Transparent, t)
                                                  : Blend(Transparent, original, t));
    }
}

engine::Routine FadeObjectTrigger::FadeOutAlpha() {
    // This comes before the first blend because a lowered alpha does not show in opaque drawing.
    SwitchToTransparent();
    for (int ticks = 1;; ++ticks) {
        const std::optional<float> alpha = FirstAlpha();
        if (!alpha || *alpha <= Transparent.a)
            break;
        // The count starts at 1, so the first step already moves the colour: 0.05, 0.10 and so on
        // with the defaults. All materials get the same blend value, so they arrive at their end
        // colours in the same step.
        BlendAll(true, engine::math::Clamp01(WaitTime * static_cast<float>(ticks) * kBlendRate));
        co_await engine::wait::Seconds{Wait};
    }
}

engine::Routine FadeObjectTrigger::FadeInAlpha() {
    for (int ticks = 1;; ++ticks) {
        const std::optional<float> alpha = FirstAlpha();
        // front() is reached only when FirstAlpha returned a value, which requires at least one
        // material and so at least one stored colour.
        if (!alpha || *alpha >= OriginalColors.front().a)
            break;
        BlendAll(false, engine::math::Clamp01(WaitTime * static_cast<float>(ticks) * kBlendRate));
        co_await engine::wait::Seconds{Wait};
    }
    // Switching before the loop ends would hide the rest of the blend. A fade-in stopped by a new
    // entry never gets here, so the materials stay alpha-blended for the next fade-out.
    SwitchToOpaque();
}

void FadeObjectTrigger::SwitchToTransparent() {
    for (std::size_t i = 0; i < Materials.size(); ++i) {
        // The qualifier selects the namespace function; the plain name would find this member,
        // which takes no argument.
        if (engine::Material* material = MaterialAt(i))
            Utility::SwitchToTransparent(*material);
    }
}

void FadeObjectTrigger::SwitchToOpaque() {
    for (std::size_t i = 0; i < Materials.size(); ++i) {
        if (engine::Material* material = MaterialAt(i))
            Utility::SwitchToOpaque(*material);
    }
}

}  // namespace QuarnSoftware::Dunmarch::Utility
