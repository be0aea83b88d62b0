/*
 * Builds the component's type record on the first call, with engine::Component as base and no
 * fields.
 */
#include "core/GunSlotUnlocker.h"

const engine::TypeInfo& GunSlotUnlocker::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<GunSlotUnlocker, engine::Component>("GunSlotUnlocker", [](auto&) {});
    return type;
}
