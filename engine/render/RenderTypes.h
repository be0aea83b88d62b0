#pragma once
// Registers the rendering components and records (materials, meshes, sprites) with the global
// type registry, so that scenes and asset files can name them.

namespace engine {

void RegisterRenderTypes();

}  // namespace engine
