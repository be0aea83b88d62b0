/*
 * Keeps the shown balance, picture and free-video count in step with the game state by comparing
 * it with the Last fields on every poll. A changed balance starts CountUp as a routine of its own,
 * so polling goes on while the digits run. UpdateCurrency and UpdatePicture share
 * LastCurrencyAmount, which makes the order of their steps matter.
 */
#include "menus/CurrencyDisplay.h"

#include <cmath>

#include "core/GlobalGameVariables.h"
#include "core/Utils.h"
#include "engine/base/Format.h"
#include "engine/core/World.h"

namespace QuarnSoftware::Dunmarch::UI {

const engine::TypeInfo& CurrencyDisplay::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<CurrencyDisplay, engine::Component>("CurrencyDisplay", [](auto& t) {
            t.Field("CurrencyText", &CurrencyDisplay::CurrencyText)
                .Field("CurrencyIcon", &CurrencyDisplay::CurrencyIcon)
                .Field("FreeVideoTokenText", &CurrencyDisplay::FreeVideoTokenText)
                .Field("FreeVideoImage", &CurrencyDisplay::FreeVideoImage)
                .Field("NumberFormat", &CurrencyDisplay::NumberFormat);
        });
    return type;
}

void CurrencyDisplay::OnStart() {
    CurrencyStairProvider = GetWorld().FindObjectOfType<UI::CurrencyStairProvider>(true);
    LastCount = LoadedTiers();
    StartRoutine(Poll());
}

int CurrencyDisplay::LoadedTiers() const {
    const UI::CurrencyStairProvider* provider = CurrencyStairProvider.Get();
    return provider ? static_cast<int>(provider->CurrencyDisplaySteps.size()) : 0;
}

engine::Routine CurrencyDisplay::Poll() {
    while (true) {
        co_await engine::wait::Seconds(POLL_SECONDS);
        UpdateCurrency();
        UpdatePicture();
        UpdateFreeVideos();
    }
}

void CurrencyDisplay::UpdateCurrency() {
    const int current = Utility::Utils::GetCurrencyAmount();
    if (LastCurrencyAmount == current)
        return;
    StartRoutine(CountUp(LastCurrencyAmount));
    // Must run before the assignment below: UpdatePicture compares LastCurrencyAmount with the
    // balance itself, and a value already updated would make it skip the new picture.
    UpdatePicture();
    LastCurrencyAmount = current;
}

void CurrencyDisplay::UpdatePicture() {
    const int current = Utility::Utils::GetCurrencyAmount();
    // A changed tier count matters as much as a changed balance: a picture chosen while only some
    // tiers were loaded is chosen again when more arrive.
    if (LoadedTiers() == LastCount && LastCurrencyAmount == current)
        return;
    LastCurrencyAmount = current;
    LastCount = LoadedTiers();
    const UI::CurrencyStairProvider* provider = CurrencyStairProvider.Get();
    engine::Image* icon = CurrencyIcon.Get();
    if (!provider || !icon)
        return;
    engine::AssetRef<engine::Sprite> sprite = provider->GetSpriteForAmount(current);
    if (sprite)
        icon->SetSprite(std::move(sprite));
}

void CurrencyDisplay::UpdateFreeVideos() {
    const int allowance = Utility::GlobalGameVariables::Instance().FreeVideoAllowance;
    if (LastFreeVideoAmount == allowance)
        return;
    if (engine::Text* text = FreeVideoTokenText.Get())
        text->SetText(engine::FormatInt(allowance, NumberFormat));
    LastFreeVideoAmount = allowance;
}

engine::Routine CurrencyDisplay::CountUp(int lastAmount) {
    const int target = Utility::Utils::GetCurrencyAmount();
    const double share = (static_cast<double>(target) - lastAmount) / COUNT_UP_TICKS;
    int step = static_cast<int>(std::ceil(share));
    // Rounding up turns a small drop into 0: from 10 to 5 the share is about -0.33, which becomes
    // 0, so the step is set to -1 and the text runs 9, 8, 7, 6, 5.
    if (step == 0)
        step = target > lastAmount ? 1 : -1;
    int shown = lastAmount;
    while (shown != target) {
        // The sum is taken in 64 bits so that it can't overflow near the limits of int. From 0 to
        // 100 the step is 7: fourteen ticks reach 98, the fifteenth would give 105, so it shows
        // 100.
        const bool passes = step > 0 ? shown + static_cast<std::int64_t>(step) >= target
                                     : shown + static_cast<std::int64_t>(step) <= target;
        shown = passes ? target : shown + step;
        if (engine::Text* text = CurrencyText.Get())
            text->SetText(engine::FormatInt(shown, NumberFormat));
        if (shown != target)
            co_await engine::wait::Seconds(TICK_SECONDS);
    }
}

}  // namespace QuarnSoftware::Dunmarch::UI
