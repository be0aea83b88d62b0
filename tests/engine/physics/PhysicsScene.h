/*
 * Bundles a world, its physics system and short builders for objects, colliders and bodies, plus a
 * component that writes down contact callbacks. A test builds its objects, attaches recorders,
 * advances time with Steps and then compares the recorded strings. The builders return references
 * to components in the world, so these are valid only while the scene and the object live.
 */
#pragma once
// A world with physics and helpers that build the small scenes of the physics tests.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine::testing {

// Seconds per step, so 50 steps make one second.
inline constexpr float kStep = 0.02f;

struct PhysicsScene {
    World world;
    // Initialized from the world, which therefore has to be declared first.
    PhysicsWorld& physics = world.AddSystem<PhysicsWorld>(world);

    // Position and layer are set before the caller adds a collider, so the collider starts out in
    // its final place.
    GameObject& Object(const std::string& name, const Vec3& position, int layer = 0) {
        GameObject& object = world.CreateGameObject(name);
        object.GetTransform().SetPosition(position);
        object.SetLayer(layer);
        return object;
    }
    BoxCollider& Box(const std::string& name, const Vec3& position, const Vec3& size = Vec3(1),
                     int layer = 0) {
        return Object(name, position, layer).AddComponent<BoxCollider>(size);
    }
    SphereCollider& Sphere(const std::string& name, const Vec3& position, float radius = 0.5f,
                           int layer = 0) {
        return Object(name, position, layer).AddComponent<SphereCollider>(radius);
    }
    // Goes on the collider's own object. Unless kinematic is passed, the body is dynamic and falls
    // under gravity.
    Rigidbody& Body(Collider& collider, bool kinematic = false) {
        Rigidbody& body = collider.GetGameObject().AddComponent<Rigidbody>();
        body.IsKinematic = kinematic;
        return body;
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i)
            world.Step(kStep);
    }
};

// Records every contact callback its object receives, as "<callback> <other object>".
class ContactRecorder : public Component {
public:
    // Grows in callback order until Take empties it.
    std::vector<std::string> events;

    void OnTriggerEntered(Collider& other) override { events.push_back("TriggerEntered " + other.Name()); }
    void OnTriggerStaying(Collider& other) override { events.push_back("TriggerStaying " + other.Name()); }
    void OnTriggerExited(Collider& other) override { events.push_back("TriggerExited " + other.Name()); }
    void OnCollisionEntered(const Collision& c) override { Record("CollisionEntered", c); }
    void OnCollisionStaying(const Collision& c) override { Record("CollisionStaying", c); }
    void OnCollisionExited(const Collision& c) override { Record("CollisionExited", c); }

    // The events since the last call.
    std::vector<std::string> Take() { return std::exchange(events, {}); }

    // Overwritten by each collision callback, stay and exit included. Trigger callbacks and Take
    // leave it as it is.
    Collision lastCollision;

private:
    // The name is that of the other side's collider, which must not be null here.
    void Record(const char* what, const Collision& collision) {
        events.push_back(std::string(what) + " " + collision.collider->Name());
        lastCollision = collision;
    }
};

}  // namespace engine::testing
