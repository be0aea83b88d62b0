#pragma once
// What the store page, its cards and the sale offer ask of the main menu, which lives in a folder
// above this one. The menu hub implements StoreMenu and the GP tier provider implements
// CurrencyTierSprites; the store reaches them through the menu's page stack
// (MenuController handle) and a scene search, and goes on without them when they are missing.

#include <functional>
#include <string>

#include "engine/core/AssetDatabase.h"
#include "engine/render/Sprite.h"

namespace QuarnSoftware::Dunmarch::UI::IAP {

class StoreMenu {
public:
    using RetryAction = std::function<void()>;

    virtual ~StoreMenu() = default;
    // Pushes the shared loading page with a short text; the caller pops it with PopPage.
    virtual void ShowLoading(const std::string& Message) = 0;
    // The shared error page; Retry runs after the page was popped (empty: none).
    virtual void ShowError(const std::string& Title, const std::string& Message, bool Dismissible,
                           bool HideRetry, RetryAction Retry) = 0;
    virtual void UpdateCurrencyText() = 0;
    virtual void UpdatePowerupModal() = 0;

protected:
    StoreMenu() = default;
};

// The GP tier pictures.
class CurrencyTierSprites {
public:
    virtual ~CurrencyTierSprites() = default;
    virtual engine::AssetRef<engine::Sprite> GetSpriteForAmount(int Amount) const = 0;

protected:
    CurrencyTierSprites() = default;
};

}  // namespace QuarnSoftware::Dunmarch::UI::IAP
