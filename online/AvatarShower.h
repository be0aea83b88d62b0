#pragma once
// A social profile's picture and name. No behaviour of its own: without a social login nothing
// fills it.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace QuarnSoftware::Dunmarch::Social {

class AvatarShower : public engine::Component {
    DUNMARCH_COMPONENT(AvatarShower)
public:
    engine::Handle<engine::Image> Avatar;
    engine::Handle<engine::Text> Text;
    // The menu's VisibilityToggler (a component of the menus folder, held by its base type here).
    engine::Handle<engine::Component> VisibilityToggler;
};

}  // namespace QuarnSoftware::Dunmarch::Social
