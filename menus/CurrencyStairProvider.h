#pragma once
// The GP tier pictures (the bigger the amount, the bigger the heap of coins), loaded once for the
// whole run. Loaded tiers stay sorted by MaxAmount whatever order their loads finish in.

#include <string>
#include <vector>

#include "engine/core/AssetDatabase.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "online/store/StoreRoles.h"

namespace QuarnSoftware::Dunmarch::UI {

class CurrencyStairProvider : public engine::Component, public IAP::CurrencyTierSprites {
    DUNMARCH_COMPONENT(CurrencyStairProvider)
public:
    static constexpr const char* SPRITE_PATH = "sprites/Currency/{0}";

    struct CurrencyDisplayStep {
        CurrencyDisplayStep() = default;
        CurrencyDisplayStep(int maxAmount, engine::AssetRef<engine::Sprite> image)
            : MaxAmount(maxAmount), Image(std::move(image)) {}

        int MaxAmount = 0;
        // Empty when the tier's picture failed to load.
        engine::AssetRef<engine::Sprite> Image;
    };

    // The tiers loaded so far, ascending.
    std::vector<CurrencyDisplayStep> CurrencyDisplaySteps;
    // Paths of the tier loads, in table order; cleared once every tier has loaded.
    std::vector<std::string> AsyncLoadRequests;
    int SpritesLoaded = 0;

    // The picture of the first loaded tier whose MaxAmount exceeds Amount, else the last loaded
    // tier's; empty (error log) before any tier has loaded.
    engine::AssetRef<engine::Sprite> GetSpriteForAmount(int Amount) const override;
    // The completion of one tier's load (an empty image when the picture failed to load).
    void StoreTier(int MaxAmount, engine::AssetRef<engine::Sprite> Image);

protected:
    void OnCreate() override;
    void OnStart() override;
};

}  // namespace QuarnSoftware::Dunmarch::UI
