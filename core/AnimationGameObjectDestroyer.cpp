/*
 * Publishes DestroyGameObject in the type's method table, where an animation event can find it by
 * name. The method only deactivates the object; the inherited disable handling then returns it to
 * its pool or destroys it.
 */
#include "core/AnimationGameObjectDestroyer.h"

#include "engine/core/GameObject.h"

namespace QuarnSoftware::Dunmarch::Utility {

const engine::TypeInfo& AnimationGameObjectDestroyer::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<AnimationGameObjectDestroyer, ObjectPools::AutoReaddToPoolOnDisable>(
            "AnimationGameObjectDestroyer",
            [](auto& t) { t.Method("DestroyGameObject", &AnimationGameObjectDestroyer::DestroyGameObject); });
    return type;
}

void AnimationGameObjectDestroyer::DestroyGameObject() {
    GetGameObject().SetActive(false);
}

}  // namespace QuarnSoftware::Dunmarch::Utility
