// Levels and bodies made of colliders alone (no renderer on the object) still show where they are:
// each solid collider as a box (box colliders) or a sphere stretched over its bounds (spheres and
// capsules), in a colour of its object's layer. Triggers are volumes the player never sees, so they
// stay invisible; mesh colliders are left out (their triangles are not a drawable mesh).

#include <array>
#include <string_view>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "engine/window/DrawListBuilder.h"

namespace engine {
namespace {

struct LayerColor {
    std::string_view layer;
    Color color;
};

// Muted colours that keep the ground, the scenery and the bodies on it apart.
const std::array<LayerColor, 7> kLayerColors = {{
    {"Floor", {0.42f, 0.47f, 0.33f, 1}},
    {"GOTerrain", {0.36f, 0.55f, 0.30f, 1}},
    {"Player", {0.25f, 0.50f, 0.90f, 1}},
    {"Enemies", {0.85f, 0.28f, 0.22f, 1}},
    {"Pickups", {0.95f, 0.80f, 0.20f, 1}},
    {"Bullets", {1.00f, 0.65f, 0.20f, 1}},
    {"EnemyBullets", {0.90f, 0.35f, 0.85f, 1}},
}};
const Color kOtherLayers{0.62f, 0.60f, 0.56f, 1};

Color ColorOfLayer(int layer) {
    const std::string_view name = Layers::LayerToName(layer);
    for (const LayerColor& entry : kLayerColors)
        if (entry.layer == name)
            return entry.color;
    return kOtherLayers;
}

bool HasEnabledRenderer(const GameObject& object) {
    for (const Renderer* renderer : object.GetComponents<Renderer>())
        if (renderer->Enabled())
            return true;
    return false;
}

}  // namespace

void DrawListBuilder::AddColliders(World& world, DrawList& list) {
    for (Collider* collider : world.FindObjectsOfRegisteredType<Collider>()) {
        if (!collider->Enabled() || collider->IsTrigger || !collider->IsConvex())
            continue;
        const GameObject& object = collider->GetGameObject();
        if (HasEnabledRenderer(object))
            continue;
        const ColliderFrame frame = collider->Frame();
        const Aabb bounds = collider->BoundsInFrame(frame.scale);
        MeshDraw draw;
        draw.model = glm::translate(Mat4(1), frame.position) * glm::mat4_cast(frame.rotation) *
                     glm::translate(Mat4(1), bounds.Center()) * glm::scale(Mat4(1), bounds.Size());
        draw.shape = dynamic_cast<const BoxCollider*>(collider) ? DrawShape::Cube : DrawShape::Sphere;
        draw.color = ColorOfLayer(object.Layer());
        draw.layer = object.Layer();
        list.meshes.push_back(draw);
    }
}

}  // namespace engine
