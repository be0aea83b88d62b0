/*
 * Copies a Skeleton configuration and registers the three fields it adds to EnemyScriptableObject
 * by name with the engine's type system.
 */
#include "enemies/bosses/SkeletonScriptableObject.h"

namespace QuarnSoftware::Dunmarch::AI::Bosses {

std::shared_ptr<SkeletonScriptableObject> SkeletonScriptableObject::Create() const {
    // CopyBaseValues fills in the base part only. A field added to this class needs its own line
    // below, or the copy keeps the header's default, such as 12 for ThrowDelay.
    auto copy = CopyBaseValues(std::make_shared<SkeletonScriptableObject>());
    copy->ThrowDelay = ThrowDelay;
    copy->SpawnSkeletonsDelay = SpawnSkeletonsDelay;
    copy->SpawnSkeletonCount = SpawnSkeletonCount;
    return copy;
}

const engine::TypeInfo& SkeletonScriptableObject::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<SkeletonScriptableObject, EnemyScriptableObject>(
            "SkeletonScriptableObject", [](auto& t) {
                t.Field("ThrowDelay", &SkeletonScriptableObject::ThrowDelay);
                t.Field("SpawnSkeletonsDelay", &SkeletonScriptableObject::SpawnSkeletonsDelay);
                t.Field("SpawnSkeletonCount", &SkeletonScriptableObject::SpawnSkeletonCount);
            });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses
