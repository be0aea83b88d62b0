#pragma once
// An icon and the name consumers look it up by; an entry with an empty name is a free slot.

#include <string>

#include "engine/core/AssetDatabase.h"
#include "engine/render/Sprite.h"

namespace QuarnSoftware::Dunmarch::Model {

struct NamedIcon {
    static const engine::TypeInfo& StaticType();

    std::string Name;
    engine::AssetRef<engine::Sprite> Icon;
};

}  // namespace QuarnSoftware::Dunmarch::Model
