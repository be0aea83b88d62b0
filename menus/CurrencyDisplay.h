#pragma once
// The GP balance with a count-up animation, its tier picture and the free-video count. Polls the
// game state once a second; each change of the balance counts up (or down) to the new amount in at
// most 15 ticks of 1/30 s. Texts keep their scene value until their amount first differs from 0.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/CurrencyStairProvider.h"

namespace QuarnSoftware::Dunmarch::UI {

class CurrencyDisplay : public engine::Component {
    DUNMARCH_COMPONENT(CurrencyDisplay)
public:
    static constexpr float POLL_SECONDS = 1.0f;
    static constexpr float TICK_SECONDS = 1.0f / 30;
    static constexpr int COUNT_UP_TICKS = 15;

    engine::Handle<engine::Text> CurrencyText;
    engine::Handle<engine::Image> CurrencyIcon;
    engine::Handle<engine::Text> FreeVideoTokenText;
    engine::Handle<engine::Image> FreeVideoImage;
    // Found when started.
    engine::Handle<UI::CurrencyStairProvider> CurrencyStairProvider;
    std::string NumberFormat = "N0";
    int LastCurrencyAmount = 0;
    int LastFreeVideoAmount = 0;
    int LastCount = 0;

protected:
    void OnStart() override;

private:
    engine::Routine Poll();
    void UpdateCurrency();
    void UpdatePicture();
    void UpdateFreeVideos();
    engine::Routine CountUp(int lastAmount);
    int LoadedTiers() const;
};

}  // namespace QuarnSoftware::Dunmarch::UI
