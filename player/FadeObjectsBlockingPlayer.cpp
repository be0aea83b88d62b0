/*
 * Fades out objects that stand between the camera and the player and fades them back once the view
 * is clear. A routine started in OnStart repeats CheckView, which fills Hits with a ray cast,
 * compares it with ObjectsBlockingView and starts a fade for each change. Every fade is a routine
 * of its own, recorded in RunningCoroutines under the object's Position, so that a fade the other
 * way can stop it first. Objects are held through handles because they may disappear while a fade
 * waits.
 */
#include "player/FadeObjectsBlockingPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/MaterialFadeMode.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"

namespace QuarnSoftware::Dunmarch {

namespace {

constexpr int kDefaultChecksPerSecond = 10;
constexpr int kDefaultFadeFps = 30;
// Each step moves the fade by this many times the step's length in seconds.
constexpr float kFadeRate = 3;

// Equal within the float tolerance of the platform: relative for large values, a few ulps near 0.
bool Approximately(float a, float b) {
    // For alphas the fixed floor decides: 8 epsilons are about 9.5e-7, which is more than the
    // relative part for values up to about 0.95.
    const float scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::max(1e-6f * scale, 8 * std::numeric_limits<float>::epsilon());
}

float FadeAlpha(float from, float to, float t) {
    // Returns the end value itself at t 1, since from + (to - from) may be off by rounding and the
    // fade-out loop ends by comparing with that value. Halfway from 1 to 0.5 it gives 0.75.
    return t >= 1 ? to : from + (to - from) * t;
}

bool HasColor(const engine::Material* material) {
    return material && material->HasProperty(engine::Material::kColorProperty);
}

// Gives every material that has a colour the same alpha and keeps its red, green and blue; null
// materials and those without a colour are skipped.
void SetAlpha(Utility::FadingObject& object, float alpha) {
    for (std::size_t i = 0; i < object.Materials.size(); ++i) {
        engine::Material* material = object.MaterialAt(i);
        if (!HasColor(material))
            continue;
        engine::Color color = material->MainColor();
        color.a = alpha;
        material->SetMainColor(color);
    }
}

void SwitchToTransparent(Utility::FadingObject& object) {
    for (std::size_t i = 0; i < object.Materials.size(); ++i) {
        // The Utility prefix picks the function for a single material, not this one of the same
        // name.
        if (engine::Material* material = object.MaterialAt(i))
            Utility::SwitchToTransparent(*material);
    }
}

void SwitchToOpaque(Utility::FadingObject& object) {
    for (std::size_t i = 0; i < object.Materials.size(); ++i) {
        if (engine::Material* material = object.MaterialAt(i))
            Utility::SwitchToOpaque(*material);
    }
}

}  // namespace

const engine::TypeInfo& FadeObjectsBlockingPlayer::StaticType() {
    using F = FadeObjectsBlockingPlayer;
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<F, engine::Component>("FadeObjectsBlockingPlayer", [](auto& t) {
            t.Field("LayerMask", &F::LayerMask)
                .Field("Player", &F::Player)
                .Field("Camera", &F::Camera)
                .Field("FadedAlpha", &F::FadedAlpha)
                .Field("ChecksPerSecond", &F::ChecksPerSecond)
                .Field("FadeFPS", &F::FadeFPS);
        });
    return type;
}

void FadeObjectsBlockingPlayer::OnStart() {
    // Only a warning: the routine starts anyway and CheckView tests both links each time, so links
    // set later still take effect.
    if (!Player || !Camera)
        engine::Log::Warning("FadeObjectsBlockingPlayer on " + Name() +
                             " has no Player or no Camera; nothing will fade");
    if (ChecksPerSecond < 1) {
        engine::Log::Warning("FadeObjectsBlockingPlayer on " + Name() + " has ChecksPerSecond " +
                             std::to_string(ChecksPerSecond) + "; it must be positive. Using " +
                             std::to_string(kDefaultChecksPerSecond));
        ChecksPerSecond = kDefaultChecksPerSecond;
    }
    if (FadeFPS < 1) {
        engine::Log::Warning("FadeObjectsBlockingPlayer on " + Name() + " has FadeFPS " +
                             std::to_string(FadeFPS) + "; it must be positive. Using " +
                             std::to_string(kDefaultFadeFps));
        FadeFPS = kDefaultFadeFps;
    }
    // Room for as many removals as one check can have hits, so the list seldom has to grow during
    // play.
    IndexesToClear.reserve(HIT_BUFFER_SIZE);
    StartRoutine(CheckForObjects());
}

// Fades ask here instead of reading FadeFPS, because the field is public to scene data and code
// and may drop below 1 after OnStart corrected it; the result is a divisor.
int FadeObjectsBlockingPlayer::ValidFadeFps() const {
    return FadeFPS < 1 ? kDefaultFadeFps : FadeFPS;
}

engine::Routine FadeObjectsBlockingPlayer::CheckForObjects() {
    for (;;) {
        CheckView();
        // At 10 checks per second this waits 0.1 seconds. The lower limit of 1 keeps the division
        // valid if the value is changed after OnStart.
        co_await engine::wait::Seconds{1.0f / static_cast<float>(std::max(ChecksPerSecond, 1))};
    }
}

void FadeObjectsBlockingPlayer::CheckView() {
    const engine::GameObject* player = Player.Get();
    const engine::Camera* camera = Camera.Get();
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(GetWorld());
    if (!player || !camera || !physics)
        return;
    const engine::Vec3 target = player->GetTransform().Position();
    const engine::Vec3 screenPoint = camera->WorldToScreenPoint(target);
    // The ray goes through the point of the screen where the player appears, and its length is the
    // distance from camera to player, so objects well behind the player are not hit.
    const engine::Ray ray = camera->ScreenPointToRay(engine::Vec2(screenPoint));
    const float distance = glm::length(camera->GetTransform().Position() - target);
    if (physics->RaycastNonAlloc(ray.Origin, ray.Direction, Hits, distance, LayerMask) > 0)
        FadeOutNewBlockers();
    // Runs even when nothing was hit, because that is when every listed object has to fade back.
    FadeObjectsNoLongerBeingHit();
    // IsHit looks through the whole array and not just the number of hits, so an old entry left
    // here would keep its object faded.
    ClearHits();
}

void FadeObjectsBlockingPlayer::FadeOutNewBlockers() {
    // Walks the full buffer; unused slots have no collider and give no object. An object hit
    // through two colliders is faded once, since it is already listed when the second hit comes
    // up.
    for (const engine::RaycastHit& hit : Hits) {
        Utility::FadingObject* found = GetFadingObjectFromHit(hit);
        FadingObject = found;
        if (!found || IsListed(*found))
            continue;
        StartFade(*found, true);
        ObjectsBlockingView.emplace_back(found);
    }
}

Utility::FadingObject* FadeObjectsBlockingPlayer::GetFadingObjectFromHit(
    const engine::RaycastHit& Hit) const {
    if (!Hit.collider)
        return nullptr;
    // The component is looked for on the collider's own game object.
    Utility::FadingObject* found = Hit.collider->GetGameObject().GetComponent<Utility::FadingObject>();
    // Its identity (the position) is known once it is prepared.
    if (found)
        found->Prepare();
    return found;
}

// Uses the object's own Equals, while IsHit compares addresses. Handles whose object is gone never
// match.
bool FadeObjectsBlockingPlayer::IsListed(const Utility::FadingObject& object) const {
    return std::any_of(ObjectsBlockingView.begin(), ObjectsBlockingView.end(),
                       [&](const engine::Handle<Utility::FadingObject>& listed) {
                           return listed && listed->Equals(object);
                       });
}

bool FadeObjectsBlockingPlayer::IsHit(const Utility::FadingObject& object) const {
    return std::any_of(Hits.begin(), Hits.end(),
                       [&](const engine::RaycastHit& hit) { return GetFadingObjectFromHit(hit) == &object; });
}

// Runs after new blockers were listed; those are still in Hits and so stay on the list.
void FadeObjectsBlockingPlayer::FadeObjectsNoLongerBeingHit() {
    for (std::size_t i = 0; i < ObjectsBlockingView.size(); ++i) {
        Utility::FadingObject* listed = ObjectsBlockingView[i].Get();
        if (listed && IsHit(*listed))
            continue;
        // A listed object that is gone simply leaves the list.
        if (listed)
            StartFade(*listed, false);
        IndexesToClear.push_back(static_cast<int>(i));
    }
    // The indexes were gathered in rising order and are erased from the back, so the ones still to
    // come stay valid. With A, B, C and indexes 0 and 2, C goes first and then A; from the front,
    // C would already have moved to index 1.
    for (auto index = IndexesToClear.rbegin(); index != IndexesToClear.rend(); ++index)
        ObjectsBlockingView.erase(ObjectsBlockingView.begin() + *index);
    IndexesToClear.clear();
}

void FadeObjectsBlockingPlayer::ClearHits() {
    Hits.fill(engine::RaycastHit{});
}

void FadeObjectsBlockingPlayer::StartFade(Utility::FadingObject& object, bool out) {
    const engine::Vec3 key = object.Position;
    // Stops the fade still running for this object, so that two routines never write opposing
    // alphas to the same materials.
    if (auto running = RunningCoroutines.find(key); running != RunningCoroutines.end()) {
        StopRoutine(running->second);
        RunningCoroutines.erase(running);
    }
    engine::Handle<Utility::FadingObject> handle(&object);
    const engine::RoutineHandle routine = StartRoutine(out ? FadeObjectOut(handle) : FadeObjectIn(handle));
    // A fade that ended in its first step leaves no record.
    if (IsRunning(routine))
        RunningCoroutines[key] = routine;
}

engine::Routine FadeObjectsBlockingPlayer::FadeObjectOut(engine::Handle<Utility::FadingObject> fadingObject) {
    const float fps = static_cast<float>(ValidFadeFps());
    // The random part makes the step slightly shorter, between 1/31 and 1/30 second at 30 FPS, so
    // fades started in the same check don't all tick together.
    const float step = 1 / (engine::Random::Shared().Range(0.0f, 1.0f) + fps);
    Utility::FadingObject* object = fadingObject.Get();
    if (!object)
        co_return;
    object->Prepare();
    // Copied up front, because the object may be gone when the record has to be dropped.
    const engine::Vec3 key = object->Position;
    // Comes before the first alpha change, since an opaque material is drawn without blending.
    SwitchToTransparent(*object);
    if (!HasColor(object->FirstMaterial())) {
        DropRecord(key);
        co_return;
    }
    for (int ticks = 1;; ++ticks) {
        // Fetched again on each tick, as the object may have been destroyed during the wait.
        object = fadingObject.Get();
        const engine::Material* first = object ? object->FirstMaterial() : nullptr;
        // The first material stands for all of them. The test comes before the write, so an object
        // already at FadedAlpha ends without a change, and one that gets there ends a step later.
        if (!first || Approximately(first->MainColor().a, FadedAlpha))
            break;
        // With a step of 1/30 second, t grows by 0.1 per tick and reaches 1 after about ten ticks,
        // a third of a second. A higher FadeFPS gives smaller steps over the same time.
        const float t = engine::math::Clamp01(step * static_cast<float>(ticks) * kFadeRate);
        SetAlpha(*object, FadeAlpha(object->InitialAlpha, FadedAlpha, t));
        co_await engine::wait::Seconds{step};
    }
    DropRecord(key);
}

// Mirrors FadeObjectOut from FadedAlpha back to InitialAlpha with a fixed step, and makes the
// materials opaque only at the end, so that blending lasts for the whole fade.
engine::Routine FadeObjectsBlockingPlayer::FadeObjectIn(engine::Handle<Utility::FadingObject> fadingObject) {
    const float step = 1 / static_cast<float>(ValidFadeFps());
    Utility::FadingObject* object = fadingObject.Get();
    if (!object)
        co_return;
    object->Prepare();
    const engine::Vec3 key = object->Position;
    // Ends at full opacity, or at the starting alpha of an object that began see-through.
    bool reachedStart = !HasColor(object->FirstMaterial());
    for (int ticks = 1; !reachedStart; ++ticks) {
        object = fadingObject.Get();
        const engine::Material* first = object ? object->FirstMaterial() : nullptr;
        if (!first || first->MainColor().a >= 1)
            break;
        const float t = engine::math::Clamp01(step * static_cast<float>(ticks) * kFadeRate);
        SetAlpha(*object, FadeAlpha(FadedAlpha, object->InitialAlpha, t));
        // Needed for an object whose InitialAlpha is 0.6, say: its alpha never reaches 1, so the
        // test above could not end the loop.
        reachedStart = t >= 1;
        co_await engine::wait::Seconds{step};
    }
    // Also reached by objects without a colour, which skip the loop but were made transparent by
    // FadeObjectOut all the same.
    if ((object = fadingObject.Get()))
        SwitchToOpaque(*object);
    DropRecord(key);
}

}  // namespace QuarnSoftware::Dunmarch
