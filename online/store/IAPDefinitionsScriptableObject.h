#pragma once
// Which store products are gold packs, level bundles (with their picture and the one player level
// they are offered at) and daily sales. A configuration record.

#include <string>
#include <vector>

#include "engine/core/AssetDatabase.h"
#include "engine/render/Sprite.h"

namespace QuarnSoftware::Dunmarch::UI::IAP {

class IAPDefinitionsScriptableObject {
public:
    struct Bundle {
        std::string Id;
        engine::AssetRef<engine::Sprite> Icon;
        int UnlockLevel = 0;

        static const engine::TypeInfo& StaticType();
    };

    std::vector<Bundle> BundleIdentifiers;
    std::vector<std::string> GoldIdentifiers;
    std::vector<std::string> SaleIdentifiers;

    static const engine::TypeInfo& StaticType();
};

}  // namespace QuarnSoftware::Dunmarch::UI::IAP
