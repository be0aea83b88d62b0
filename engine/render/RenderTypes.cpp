/*
 * Adds the rendering types to the one global registry, the records first and then the components.
 * Each type goes in through its own template call, so a new one needs both its header and a line
 * here.
 */
#include "engine/render/RenderTypes.h"

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessLayer.h"
#include "engine/render/Projector.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Terrain.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

// The Renderer base is not in the list, although several types here derive from it and build on
// its fields.
void RegisterRenderTypes() {
    TypeRegistry& registry = TypeRegistry::Global();
    registry.Add<Material>();
    registry.Add<Mesh>();
    registry.Add<Sprite>();
    registry.Add<Camera>();
    registry.Add<MeshFilter>();
    registry.Add<MeshRenderer>();
    registry.Add<SkinnedMeshRenderer>();
    registry.Add<SpriteRenderer>();
    registry.Add<ParticleSystem>();
    registry.Add<ParticleSystemRenderer>();
    registry.Add<TrailRenderer>();
    registry.Add<LineRenderer>();
    registry.Add<Projector>();
    registry.Add<Terrain>();
    registry.Add<PostProcessLayer>();
}

}  // namespace engine
