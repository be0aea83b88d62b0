/*
 * Registers the component's three handles in its type info under their own names; the static is
 * built once, on the first call.
 */
#include "online/AvatarShower.h"

namespace QuarnSoftware::Dunmarch::Social {

const engine::TypeInfo& AvatarShower::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<AvatarShower, engine::Component>("AvatarShower", [](auto& t) {
            t.Field("Avatar", &AvatarShower::Avatar)
                .Field("Text", &AvatarShower::Text)
                .Field("VisibilityToggler", &AvatarShower::VisibilityToggler);
        });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::Social
