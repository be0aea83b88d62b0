#pragma once
// Fades the scenery that hides the player from the camera. ChecksPerSecond times a second it casts
// the camera's ray through the player (up to the camera-to-player distance, at most 10 hits, on
// LayerMask); every hit object carrying a FadingObject on its collider's object fades out to
// FadedAlpha and is listed in ObjectsBlockingView, and every listed object no longer hit fades back
// in and leaves the list. One fade routine runs per object; a new fade replaces the running one and
// starts from its own first step.
//
// Fades switch the materials between the standard lit shader's opaque and alpha-blended drawing
// ("_Mode", "_SrcBlend", "_DstBlend", "_ZWrite", "_ALPHAPREMULTIPLY_ON", render queue). A fade-out
// moves the alpha 3 x w of the way per step of w = 1 / (FadeFPS + a random 0..1) seconds; a fade-in
// 3 / FadeFPS per step of 1 / FadeFPS seconds, and ends at the object's starting alpha.

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/PhysicsTypes.h"
#include "player/FadingObject.h"

namespace engine {
class Camera;
}

namespace QuarnSoftware::Dunmarch {

class FadeObjectsBlockingPlayer : public engine::Component {
    DUNMARCH_COMPONENT(FadeObjectsBlockingPlayer)
public:
    static constexpr std::size_t HIT_BUFFER_SIZE = 10;

    struct PositionHash {
        std::size_t operator()(const engine::Vec3& position) const {
            return static_cast<std::size_t>(Utility::FadingObject::HashOf(position));
        }
    };

    std::uint32_t LayerMask = 0;
    // The player's object.
    engine::Handle<engine::GameObject> Player;
    engine::Handle<engine::Camera> Camera;
    float FadedAlpha = 0.33f;
    int ChecksPerSecond = 10;
    int FadeFPS = 30;
    // Objects faded (or fading) out, in the order they first blocked.
    std::vector<engine::Handle<Utility::FadingObject>> ObjectsBlockingView;
    std::vector<int> IndexesToClear;
    // The fade running for each object, keyed by the object's identity (its Position).
    std::unordered_map<engine::Vec3, engine::RoutineHandle, PositionHash> RunningCoroutines;
    std::array<engine::RaycastHit, HIT_BUFFER_SIZE> Hits{};
    // The object found for the hit being examined.
    engine::Handle<Utility::FadingObject> FadingObject;

    engine::Routine CheckForObjects();
    engine::Routine FadeObjectOut(engine::Handle<Utility::FadingObject> fadingObject);
    engine::Routine FadeObjectIn(engine::Handle<Utility::FadingObject> fadingObject);
    // The FadingObject on the object of the hit's collider; nullptr for an empty slot or none.
    Utility::FadingObject* GetFadingObjectFromHit(const engine::RaycastHit& Hit) const;
    void FadeObjectsNoLongerBeingHit();
    void ClearHits();

protected:
    void OnStart() override;

private:
    void CheckView();
    void FadeOutNewBlockers();
    bool IsListed(const Utility::FadingObject& object) const;
    bool IsHit(const Utility::FadingObject& object) const;
    // Stops the object's running fade, starts the new one and records it while it runs.
    void StartFade(Utility::FadingObject& object, bool out);
    void DropRecord(const engine::Vec3& position) { RunningCoroutines.erase(position); }
    int ValidFadeFps() const;
};

}  // namespace QuarnSoftware::Dunmarch
