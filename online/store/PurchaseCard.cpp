/*
 * Fills a store card from a catalog item and passes its product id to the store when bought. The
 * two Setup overloads share the price, name and notice steps but differ in the amount text, the
 * picture and the banner. Cards are pooled and reused, so each overload switches the banner on or
 * off explicitly. Setup must run before Purchase, which sends whatever ProductId holds. Prices
 * stay in whole cents until the format helpers turn them into text.
 */
#include "online/store/PurchaseCard.h"

#include "core/Utils.h"
#include "engine/base/Format.h"
#include "engine/base/Text.h"
#include "online/JsonFields.h"
#include "online/store/CurrencyStore.h"
#include "online/store/StoreRoles.h"

namespace QuarnSoftware::Dunmarch::UI::IAP {

const engine::TypeInfo& PurchaseCard::StaticType() {
    using P = PurchaseCard;
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<P, ObjectPools::AutoReaddToPoolOnDisable>("PurchaseCard", [](auto& t) {
            t.Field("CurrencyAmountText", &P::CurrencyAmountText)
                .Field("PriceText", &P::PriceText)
                .Field("NameText", &P::NameText)
                .Field("Icon", &P::Icon)
                .Field("ProductId", &P::ProductId)
                .Field("CurrencyStore", &P::CurrencyStore)
                .Field("CurrencyStairProvider", &P::CurrencyStairProvider)
                .Field("FreeVideoAdTokenNotice", &P::FreeVideoAdTokenNotice)
                .Field("UrgencyTrigger", &P::UrgencyTrigger)
                .Field("MainMenu", &P::MainMenu)
                .Method("Purchase", &P::Purchase);
        });
    return type;
}

std::string PurchaseCard::FormatPrice(int cents) {
    // Dividing by 100.0f keeps the cents: 499 gives 4.99, where integer division would give 4.
    return engine::Format(PriceFormat, static_cast<float>(cents) / 100.0f);
}

std::string PurchaseCard::FormatDiscountedPrice(int originalCents, int cents) {
    return engine::Format(STRIKETHROUGH_PRICE_FORMAT, static_cast<float>(originalCents) / 100.0f,
                          static_cast<float>(cents) / 100.0f);
}

std::string PurchaseCard::BundleContents(const CatalogItem& item) {
    std::string contents;
    for (const std::string& name : item.BundledItems)
        contents += name + ", ";
    for (const auto& [code, amount] : item.BundledVirtualCurrencies)
        contents += engine::Format("{0} {1}, ", amount, code);
    // Each entry ends in a comma and a space, and the last pair is cut off. The size check keeps
    // an empty bundle from wrapping the unsigned size below zero.
    if (contents.size() >= 2)
        contents.resize(contents.size() - 2);
    return contents;
}

int PurchaseCard::AmountOf(const std::string& description) {
    std::string digits;
    for (char c : description) {
        if (c != ',')
            digits += c;
    }
    return Social::Playfab::JsonFields::ParseInt32(digits).value_or(0);
}

void PurchaseCard::SetText(const engine::Handle<engine::Text>& text, const std::string& value) {
    if (engine::Text* target = text.Get())
        target->SetText(value);
}

void PurchaseCard::SetUrgencyText(const std::string& value) {
    if (engine::GameObject* banner = UrgencyTrigger.Get()) {
        // The true argument includes inactive children, so the text can be set while the banner is
        // still hidden, as the bundle Setup does before activating it.
        if (auto* text = banner->GetComponentInChildren<engine::Text>(true))
            text->SetText(value);
    }
}

void PurchaseCard::ShowFreeVideoNotice(int cents) {
    if (engine::Text* notice = FreeVideoAdTokenNotice.Get()) {
        // The comparison is strict: 498 cents hides the notice, 499 shows it unless
        // HasSpent5Dollars is true.
        bool show = !Utility::Utils::HasSpent5Dollars() && cents > FREE_VIDEO_NOTICE_ABOVE_CENTS;
        notice->GetGameObject().SetActive(show);
    }
}

void PurchaseCard::Setup(const CatalogItem& item) {
    int cents = IAPCatalog::RealMoneyPrice(item);
    SetText(PriceText, FormatPrice(cents));
    SetText(CurrencyAmountText, item.Description);
    SetText(NameText, item.DisplayName);
    ProductId = item.ItemId;
    // The provider is held as a plain component, so its interface is reached by a cast; an empty
    // or unsuitable one gives null and the icon keeps its picture.
    auto* tiers = dynamic_cast<CurrencyTierSprites*>(CurrencyStairProvider.Get());
    if (engine::Image* icon = Icon.Get(); icon && tiers)
        icon->SetSprite(tiers->GetSpriteForAmount(AmountOf(item.Description)));
    // A reused card may still show a bundle's banner.
    if (engine::GameObject* banner = UrgencyTrigger.Get())
        banner->SetActive(false);
    ShowFreeVideoNotice(cents);
}

void PurchaseCard::Setup(const CatalogItem& item, const engine::AssetRef<engine::Sprite>& Image,
                         int UnlockLevel) {
    int cents = IAPCatalog::RealMoneyPrice(item);
    // The plain price stands when the custom data cannot be read; otherwise the struck-through
    // pair replaces it below.
    SetText(PriceText, FormatPrice(cents));
    if (std::optional<Model::API::IAPItemCustomDataResponse> custom = IAPCatalog::ReadCustomData(item)) {
        SetText(PriceText, FormatDiscountedPrice(custom->OriginalPrice, cents));
        SetUrgencyText(engine::Format("{0}\r\n{1}% OFF!", engine::Format(URGENCY_TRIGGER_FORMAT, UnlockLevel),
                                      custom->DiscountPercent));
    }
    SetText(CurrencyAmountText, BundleContents(item));
    SetText(NameText, item.DisplayName);
    ProductId = item.ItemId;
    if (engine::Image* icon = Icon.Get())
        icon->SetSprite(Image);
    if (engine::GameObject* banner = UrgencyTrigger.Get())
        banner->SetActive(true);
    ShowFreeVideoNotice(cents);
}

void PurchaseCard::Purchase() {
    if (IAP::CurrencyStore* store = CurrencyStore.Get())
        store->InitializePurchase(ProductId);
}

}  // namespace QuarnSoftware::Dunmarch::UI::IAP
