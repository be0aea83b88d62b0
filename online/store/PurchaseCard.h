#pragma once
// One pooled card of the store: a gold pack (price, amount, name, GP tier picture) or a level
// bundle (its contents, the discounted price against the original one, the level-only banner).
// Its buy button calls Purchase.

#include <string>

#include "core/AutoReaddToPoolOnDisable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "online/store/IAPCatalog.h"
#include "ui_toolkit/MenuController.h"

namespace QuarnSoftware::Dunmarch::UI::IAP {

class CurrencyStore;

class PurchaseCard : public ObjectPools::AutoReaddToPoolOnDisable {
    DUNMARCH_COMPONENT(PurchaseCard)
public:
    static constexpr const char* PriceFormat = "${0}";
    static constexpr const char* URGENCY_TRIGGER_FORMAT = "Available at level {0} only!";
    static constexpr const char* STRIKETHROUGH_PRICE_FORMAT = "<s> ${0:N2} </s> ${1:N2}";
    // Cards priced above this (in cents) tell of the free videos a first purchase unlocks.
    static constexpr int FREE_VIDEO_NOTICE_ABOVE_CENTS = 498;

    engine::Handle<engine::Text> CurrencyAmountText;
    engine::Handle<engine::Text> PriceText;
    engine::Handle<engine::Text> NameText;
    engine::Handle<engine::Image> Icon;
    std::string ProductId;
    engine::Handle<IAP::CurrencyStore> CurrencyStore;
    // A component implementing CurrencyTierSprites; may be empty.
    engine::Handle<engine::Component> CurrencyStairProvider;
    engine::Handle<engine::Text> FreeVideoAdTokenNotice;
    // Holds a text: the bundle's time-limited banner.
    engine::Handle<engine::GameObject> UrgencyTrigger;
    engine::Handle<QuarnSoftware::UI::Utility::MenuController> MainMenu;

    // A gold pack.
    virtual void Setup(const CatalogItem& item);
    // A level bundle with its picture and the level it is offered at.
    void Setup(const CatalogItem& item, const engine::AssetRef<engine::Sprite>& Image, int UnlockLevel);
    void Purchase();
    // The text of the UrgencyTrigger banner.
    void SetUrgencyText(const std::string& value);

    // "$4.99" for 499 cents, "$5" for 500.
    static std::string FormatPrice(int cents);
    // "<s> $19.99 </s> $7.99".
    static std::string FormatDiscountedPrice(int originalCents, int cents);
    // The bundled items, then the currencies ("M4A1, 5000 GP"); empty for an empty bundle.
    static std::string BundleContents(const CatalogItem& item);
    // The GP of a gold pack's description ("1,300" is 1300); 0 when it does not parse.
    static int AmountOf(const std::string& description);

private:
    void SetText(const engine::Handle<engine::Text>& text, const std::string& value);
    void ShowFreeVideoNotice(int cents);
};

}  // namespace QuarnSoftware::Dunmarch::UI::IAP
