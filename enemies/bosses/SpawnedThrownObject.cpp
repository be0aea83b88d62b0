/*
 * Gives the abstract base a type entry without fields, so that derived types such as
 * SpawnEnemiesAfterDelay can name it as their parent.
 */
#include "enemies/bosses/SpawnedThrownObject.h"

namespace QuarnSoftware::Dunmarch::AI::Bosses::Throwables {

const engine::TypeInfo& SpawnedThrownObject::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<SpawnedThrownObject, ObjectPools::AutoReaddToPoolOnDisable>(
            "SpawnedThrownObject", [](auto&) {});
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses::Throwables
