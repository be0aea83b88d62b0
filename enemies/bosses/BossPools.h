#pragma once
// The pools of the boss framework's templates (throwables, spawned objects, adds): named after the
// template's root object followed by " Pool", growing, created at once and shared.

#include <string>

namespace engine {
class ObjectPool;
class World;
}  // namespace engine

namespace QuarnSoftware::Dunmarch::AI::Bosses {

// nullptr (with a warning naming owner) for an empty path or a template that does not load.
engine::ObjectPool* GetOrCreateTemplatePool(engine::World& world, const std::string& templatePath, int size,
                                            const std::string& owner);

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses
