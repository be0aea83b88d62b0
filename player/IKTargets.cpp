/*
 * Generates the type registration of the hand and elbow markers from one macro, since they differ
 * only in name.
 */
#include "player/IKTargets.h"

namespace QuarnSoftware::Dunmarch::Utility {

// #T makes the registered name from the class name, so renaming a class renames its registered
// type too.
#define DUNMARCH_MARKER_TYPE(T)                                                    \
    const engine::TypeInfo& T::StaticType() {                                      \
        static const engine::TypeInfo type =                                       \
            engine::TypeInfo::MakeDerived<T, engine::Component>(#T, [](auto&) {}); \
        return type;                                                               \
    }

DUNMARCH_MARKER_TYPE(LeftHandIKTarget)
DUNMARCH_MARKER_TYPE(RightHandIKTarget)
DUNMARCH_MARKER_TYPE(LeftElbowIKTarget)
DUNMARCH_MARKER_TYPE(RightElbowIKTarget)

#undef DUNMARCH_MARKER_TYPE

}  // namespace QuarnSoftware::Dunmarch::Utility
