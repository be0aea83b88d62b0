/*
 * Runs one sale from request to expiry. GetSaleItem asks the backend, and HandleSale parses the
 * reply, matches it with the catalog, then announces it, fills the card and starts the countdown.
 * SaleItem is the shared state: while it is empty the icon calls do nothing and a new request may
 * go out; once it is set, GetSaleItem returns early. The catalog must be filled before the reply
 * arrives, since an unmatched name leaves SaleItem empty and ends the handling.
 */
#include "online/store/SaleController.h"

#include <algorithm>
#include <cmath>

#include "core/Utils.h"
#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "match/WhileAlive.h"
#include "online/store/CurrencyStore.h"
#include "online/store/PurchaseCard.h"
#include "online/store/StoreRoles.h"

namespace QuarnSoftware::Dunmarch::UI::IAP {

using Social::Playfab::PlayFabInterface;
using Utility::Utils;

const engine::TypeInfo& SaleController::StaticType() {
    using S = SaleController;
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<S, engine::Component>("SaleController", [](auto& t) {
            t.Field("IAPDefinitions", &S::IAPDefinitions)
                .Field("CurrencyStore", &S::CurrencyStore)
                .Field("SaleNotification", &S::SaleNotification)
                .Field("PurchaseSaleItemModal", &S::PurchaseSaleItemModal)
                .Field("CurrencyStairProvider", &S::CurrencyStairProvider)
                .Field("TimeleftTexts", &S::TimeleftTexts)
                .Field("MainMenu", &S::MainMenu)
                .Method("OnPostLogin", &S::OnPostLogin)
                .Method("GetSaleItem", &S::GetSaleItem)
                .Method("ShowSaleIcon", &S::ShowSaleIcon)
                .Method("HideSaleIcon", &S::HideSaleIcon);
        });
    return type;
}

void SaleController::OnStart() {
    // The search is by interface while the handle stores a component, hence the cast; PurchaseCard
    // casts it back. When nothing is found, the field keeps its value.
    if (auto* tiers = GetWorld().FindObjectOfType<CurrencyTierSprites>())
        CurrencyStairProvider = dynamic_cast<engine::Component*>(tiers);
}

// Only the day of the month is compared: the same day of another month counts as today.
bool SaleController::IsToday(const engine::DateTime& localTime) const {
    return localTime.LocalCalendar().day == GetWorld().Clock().LocalNow().LocalCalendar().day;
}

void SaleController::OnPostLogin() {
    // Login fetches by itself only if a sale was already shown today; otherwise the fetch waits
    // for another call of GetSaleItem.
    std::optional<engine::DateTime> lastShown = Utils::GetLastSaleShowTime();
    if (lastShown && IsToday(*lastShown))
        GetSaleItem();
}

void SaleController::GetSaleItem() {
    if (SaleItem)
        return;
    PlayFabInterface::GetSaleItem(
        WhileAlive(*this, [](SaleController& self, const Response& response) { self.HandleSale(response); }));
}

std::optional<CatalogItem> SaleController::FindSaleItem(const std::string& name) const {
    const IAPDefinitionsScriptableObject* definitions = IAPDefinitions.get();
    if (!definitions)
        return std::nullopt;
    const auto& ids = definitions->SaleIdentifiers;
    for (const CatalogItem& item : IAPCatalog::Instance().GetCatalogItems()) {
        // The id must both equal the backend's name and be listed in SaleIdentifiers, so a sale
        // the configuration does not list is not offered. The item is returned as a copy, which a
        // later catalog refill does not touch.
        if (std::find(ids.begin(), ids.end(), item.ItemId) != ids.end() && item.ItemId == name)
            return item;
    }
    return std::nullopt;
}

void SaleController::HandleSale(const Response& response) {
    if (!response.IsSuccess)
        return;
    const nlohmann::json* data = std::any_cast<nlohmann::json>(&response.ResponseData);
    // Used in the log message when the response holds no JSON and FromJson is not called.
    std::string error = "no result";
    std::optional<Model::API::ActiveSaleResponse> sale =
        data ? Model::API::ActiveSaleResponse::FromJson(*data, error) : std::nullopt;
    if (!sale) {
        engine::Log::Error("Error deserializing sale response: " + error);
        return;
    }
    // Must be set before FillCard, which dereferences it without a check.
    SaleItem = FindSaleItem(sale->Name);
    if (!SaleItem)
        return;
    Announce();
    // Set before the routine starts, because CountdownText measures the time left against it on
    // its first pass.
    ExpirationTime = sale->ResetTime;
    FillCard();
    StartRoutine(CountdownText());
}

void SaleController::Trigger(const char* trigger) {
    if (engine::Animator* notification = SaleNotification.Get())
        notification->SetTrigger(trigger);
}

void SaleController::Announce() {
    // Read before the time is overwritten below. The first showing today zooms in and is recorded;
    // a later one only fades in and leaves the recorded time alone.
    std::optional<engine::DateTime> lastShown = Utils::GetLastSaleShowTime();
    if (lastShown && IsToday(*lastShown)) {
        Trigger("FadeIn");
        return;
    }
    Trigger("ZoomIn");
    Utils::SetLastSaleShowTime(GetWorld().Clock().LocalNow());
}

void SaleController::FillCard() {
    QuarnSoftware::UI::Utility::Page* modal = PurchaseSaleItemModal.Get();
    PurchaseCard* card = modal ? modal->GetGameObject().GetComponentInChildren<PurchaseCard>(true) : nullptr;
    if (!card) {
        engine::Log::Error("The sale modal has no purchase card");
        return;
    }
    card->CurrencyStairProvider = CurrencyStairProvider;
    card->CurrencyStore = CurrencyStore;
    card->MainMenu = MainMenu;
    // CurrencyStairProvider is assigned above because Setup picks the tier picture from it. The
    // changes below must come after this call, since Setup hides the banner and writes the
    // undiscounted price format.
    card->Setup(*SaleItem);
    if (engine::GameObject* banner = card->UrgencyTrigger.Get())
        banner->SetActive(true);
    if (auto custom = IAPCatalog::ReadCustomData(*SaleItem)) {
        if (engine::Text* price = card->PriceText.Get())
            price->SetText(PurchaseCard::FormatDiscountedPrice(custom->OriginalPrice,
                                                               IAPCatalog::RealMoneyPrice(*SaleItem)));
        card->SetUrgencyText(engine::Format("{0}% OFF!", custom->DiscountPercent));
    }
}

std::string SaleController::FormatTimeLeft(double secondsLeft) {
    // Negative input counts as 0 and fractions are dropped. 3723.9 becomes 3723 and gives
    // 01:02:03; 90000, which is 25 hours, gives 01:00:00.
    auto total = static_cast<std::int64_t>(std::floor(std::max(secondsLeft, 0.0)));
    return engine::Format(TIME_LEFT_FORMAT, (total / 3600) % 24, (total / 60) % 60, total % 60);
}

engine::Routine SaleController::CountdownText() {
    while (true) {
        // Recomputed from the clock on each pass instead of being counted down, so late wake-ups
        // do not add up.
        double left = engine::SecondsBetween(GetWorld().Clock().UtcNow(), ExpirationTime);
        if (left <= 0) {
            QuarnSoftware::UI::Utility::MenuController* menu = MainMenu.Get();
            QuarnSoftware::UI::Utility::Page* modal = PurchaseSaleItemModal.Get();
            if (menu && modal && menu->IsPageInStack(*modal))
                menu->PopPage();
            if (engine::Animator* notification = SaleNotification.Get())
                notification->GetGameObject().SetActive(false);
            co_return;
        }
        std::string text = FormatTimeLeft(left);
        for (const auto& handle : TimeleftTexts) {
            if (engine::Text* label = handle.Get())
                label->SetText(text);
        }
        co_await engine::wait::Seconds{1};
    }
}

void SaleController::ShowSaleIcon() {
    if (SaleItem)
        Trigger("FadeIn");
}

void SaleController::HideSaleIcon() {
    if (SaleItem)
        Trigger("FadeOut");
}

}  // namespace QuarnSoftware::Dunmarch::UI::IAP
