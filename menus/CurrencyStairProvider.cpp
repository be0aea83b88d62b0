/*
 * Loads one picture for each tier of a constant table in the background and answers which picture
 * fits an amount. OnStart requests the loads, each completion goes through StoreTier, and
 * GetSpriteForAmount searches what has arrived so far, so its answer can change until the last
 * load is in.
 */
#include "menus/CurrencyStairProvider.h"

#include <algorithm>

#include "core/Constants.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "menus/SingleInstance.h"

namespace QuarnSoftware::Dunmarch::UI {

const engine::TypeInfo& CurrencyStairProvider::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<CurrencyStairProvider, engine::Component>("CurrencyStairProvider",
                                                                                [](auto&) {});
    return type;
}

void CurrencyStairProvider::OnCreate() {
    KeepSingleInstance(*this);
}

void CurrencyStairProvider::OnStart() {
    const auto& tiers = Utility::Constants::CurrencySpriteDisplay;
    CurrencyDisplaySteps.reserve(tiers.size());
    // The completion holds a handle instead of this, since a load may finish after the provider is
    // gone; the result is then dropped.
    const engine::Handle<CurrencyStairProvider> self(this);
    for (const Utility::Constants::CurrencyDisplayStep& tier : tiers) {
        const std::string path = engine::Format(SPRITE_PATH, tier.ImageName);
        AsyncLoadRequests.push_back(path);
        GetWorld().Assets().LoadAsync<engine::Sprite>(
            path, [self, path, maxAmount = tier.MaxAmount](std::shared_ptr<const engine::Sprite> sprite) {
                if (CurrencyStairProvider* provider = self.Get())
                    provider->StoreTier(maxAmount, sprite ? engine::AssetRef<engine::Sprite>{path, sprite}
                                                          : engine::AssetRef<engine::Sprite>{});
            });
    }
}

void CurrencyStairProvider::StoreTier(int maxAmount, engine::AssetRef<engine::Sprite> image) {
    // Inserts before the first larger tier: with 100 and 500 stored, 300 lands between them. A
    // failed load is stored and counted too, so the total is still reached and the path list
    // cleared.
    const auto place =
        std::find_if(CurrencyDisplaySteps.begin(), CurrencyDisplaySteps.end(),
                     [maxAmount](const CurrencyDisplayStep& step) { return step.MaxAmount > maxAmount; });
    CurrencyDisplaySteps.insert(place, CurrencyDisplayStep(maxAmount, std::move(image)));
    ++SpritesLoaded;
    if (SpritesLoaded == static_cast<int>(Utility::Constants::CurrencySpriteDisplay.size()))
        AsyncLoadRequests.clear();
}

engine::AssetRef<engine::Sprite> CurrencyStairProvider::GetSpriteForAmount(int amount) const {
    if (CurrencyDisplaySteps.empty()) {
        engine::Log::Error("Calling GetSpriteForAmount before assets loaded. Cannot return a sprite!");
        return {};
    }
    for (const CurrencyDisplayStep& step : CurrencyDisplaySteps) {
        // MaxAmount is exclusive: with tiers of 100 and 500, an amount of 100 gets the second
        // picture, and 500 or more falls through to the last.
        if (step.MaxAmount > amount)
            return step.Image;
    }
    return CurrencyDisplaySteps.back().Image;
}

}  // namespace QuarnSoftware::Dunmarch::UI
