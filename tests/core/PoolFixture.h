#pragma once
// A world with one pool whose members carry the pooled-object component under test.

#include "RuntimeFixture.h"
#include "engine/core/ObjectPool.h"

namespace QuarnSoftware::Dunmarch::Testing {

class PoolFixture : public RuntimeFixture {
protected:
    // The template object stays inactive, so it never takes part itself.
    template <class T>
    engine::ObjectPool& MakePool(const std::string& name, const engine::Vec3& position, int size = 2) {
        engine::GameObject& prototype = world.CreateGameObject(name + " Template");
        prototype.SetActive(false);
        prototype.AddComponent<T>();
        engine::ObjectPool& pool = engine::ObjectPool::GetOrCreate(world, name, prototype, {.size = size});
        pool.GetTransform().SetPosition(position);
        return pool;
    }

    static std::string NoPoolWarning(const std::string& objectName) {
        return "No parent pool for: " + objectName +
               ". Cannot add back to parent pool. Destroying this object instead";
    }
};

}  // namespace QuarnSoftware::Dunmarch::Testing
