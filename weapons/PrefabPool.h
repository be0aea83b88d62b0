#pragma once
// Named pools built from templates named by path in designer fields.

#include <string>

#include "engine/core/AssetDatabase.h"

namespace engine {
class ObjectPool;
class World;
}  // namespace engine

namespace QuarnSoftware::Dunmarch::Guns {

// The name of a template's first root object; empty when it has none.
std::string TemplateRootName(const engine::Template& source);

// The pool of that name (the template's root name when poolName is empty), made from the template
// at templatePath with `size` objects that grows on demand. nullptr for an empty path or a template
// that does not load (the asset database logs why).
engine::ObjectPool* GetOrCreatePrefabPool(engine::World& world, const std::string& templatePath, int size,
                                          const std::string& poolName = {});

}  // namespace QuarnSoftware::Dunmarch::Guns
