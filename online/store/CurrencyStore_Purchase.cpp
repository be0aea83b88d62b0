// The store page's purchases: the app store's notifications, the receipt validation and the
// balance read afterwards.
#include <cmath>
#include <optional>

#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "match/WhileAlive.h"
#include "online/JsonFields.h"
#include "online/store/CurrencyStore.h"
#include "online/store/StoreRoles.h"

namespace QuarnSoftware::Dunmarch::UI::IAP {

using nlohmann::json;
using Social::Playfab::PlayFabInterface;
namespace JsonFields = Social::Playfab::JsonFields;

namespace {

// The Google Play receipt: the purchase data text and its signature.
struct PayloadData {
    // Kept as the exact text received. Google Play signs this string, so parsing it and writing it
    // out again could break the match with the signature.
    std::string json;
    std::string signature;
};

std::optional<PayloadData> ReadGooglePurchase(const std::string& receipt, std::string& why) {
    // The receipt is JSON nested in strings: its Payload is a text that must be parsed again to
    // reach the json and signature texts. With exceptions turned off, malformed input gives a
    // discarded value instead of a throw, and the failure is reported through why.
    json purchase = json::parse(receipt, nullptr, false);
    std::optional<std::string> payloadText = JsonFields::Text(purchase, "Payload");
    if (!payloadText) {
        why = "the receipt has no Payload";
        return std::nullopt;
    }
    json payload = json::parse(*payloadText, nullptr, false);
    std::optional<std::string> data = JsonFields::Text(payload, "json");
    std::optional<std::string> signature = JsonFields::Text(payload, "signature");
    // The purchase data is parsed only to check that it is an object; the result is dropped and
    // the original text is returned.
    if (!data || !signature || !json::parse(*data, nullptr, false).is_object()) {
        why = "the payload has no purchase data or signature";
        return std::nullopt;
    }
    return PayloadData{*data, *signature};
}

}  // namespace

void CurrencyStore::InitializePurchase(const std::string& ProductId) {
    if (!StoreController) {
        engine::Log::Error(STORE_NOT_INITIALIZED);
        return;
    }
    if (StoreMenu* menu = Menu()) {
        menu->ShowLoading(PURCHASING);
        // Set only when a loading page was really shown, and before the store is called, so an
        // answer that comes during the call can already take the page down.
        m_PurchaseLoading = true;
    }
    StoreController->InitiatePurchase(ProductId);
}

void CurrencyStore::OnInitialized(services::StoreController& controller,
                                  services::StoreExtensions& extensions) {
    engine::Log::Info("Store initialised with " + std::to_string(controller.Products().size()) + " products");
    // A non-null controller is what opens InitializePurchase. Both pointers are borrowed, not
    // owned.
    StoreController = &controller;
    ExtensionProvider = &extensions;
}

void CurrencyStore::OnInitializeFailed(services::InitializationFailure reason) {
    engine::Log::Error(std::string("Store initialisation failed: ") +
                       services::InitializationFailureName(reason));
}

void CurrencyStore::OnPurchaseFailed(const services::StoreProduct& product,
                                     services::PurchaseFailure reason) {
    // A failure reported by the store only closes the loading page and is logged; the charged
    // message is kept for purchases that reached ProcessPurchase.
    PopLoading();
    engine::Log::Error("Purchase of " + product.id + " failed: " + services::PurchaseFailureName(reason));
}

void CurrencyStore::PopLoading() {
    // Several paths end here, and a pending purchase can be processed without a loading page. The
    // flag lets just one call pop, so an unrelated page is not removed.
    if (!m_PurchaseLoading)
        return;
    m_PurchaseLoading = false;
    if (auto* menu = MainMenu.Get())
        menu->PopPage();
}

// The purchase stays pending in the store until the backend has validated it (HandleValidation).
services::PurchaseProcessing CurrencyStore::ProcessPurchase(const services::StoreProduct& product) {
    engine::Log::Info("Process Purchase: " + product.id);
    std::string why;
    std::optional<PayloadData> payload = ReadGooglePurchase(product.receipt, why);
    if (!payload) {
        engine::Log::Error("Unreadable receipt of " + product.id + ": " + why);
        PopLoading();
        ShowChargedError();
        return services::PurchaseProcessing::Pending;
    }
    // Rounding up makes good the loss in float: 4.99 * 100 comes out just below 499, which a plain
    // cast would cut to 498 and the ceiling turns into 499.
    int cents = static_cast<int>(std::ceil(static_cast<float>(product.localizedPrice) * 100.0f));
    PlayFabInterface::ValidateGooglePlayPurchase(
        product.isoCurrencyCode, cents, payload->json, payload->signature,
        WhileAlive(*this, [product](CurrencyStore& self, const Response& response) {
            self.HandleValidation(product, response);
        }));
    return services::PurchaseProcessing::Pending;
}

void CurrencyStore::HandleValidation(const services::StoreProduct& product, const Response& response) {
    // A receipt redeemed before counts as granted. This covers a purchase that was validated but
    // not confirmed; treated as an error, it would stay pending and fail again at each validation.
    bool granted = response.IsSuccess || response.ErrorMessage.Code == RECEIPT_ALREADY_USED;
    if (!granted) {
        engine::Log::Error("Error performing IAP: " + response.ErrorMessage.Message);
        PopLoading();
        ShowChargedError();
        return;
    }
    // Confirming ends the pending state, so it must come after the backend's approval and not
    // before.
    if (StoreController)
        StoreController->ConfirmPendingPurchase(product);
    engine::Log::Info("Successfully completed IAP");
    Invoke(REFRESH_CURRENCY_METHOD, DelayBeforeFetchCurrency, [this] { RefreshCurrency(); });
}

void CurrencyStore::ShowChargedError() {
    // Unlike the catalog error, this one passes an empty callback, so no action is attached to it.
    // Without a menu nothing is shown; the callers have already logged the cause.
    if (StoreMenu* menu = Menu())
        menu->ShowError("Error Purchasing", PURCHASE_ERROR_MESSAGE, false, true, {});
}

void CurrencyStore::PlaySuccessClip() {
    engine::AudioSource* source = audioSource.Get();
    if (!source || !PurchaseSuccessClip)
        return;
    // A switch-off still waiting from an earlier sound would cut this clip short. The new one is
    // set to the clip's length plus 0.1 seconds, so 1.4 seconds of sound give 1.5.
    CancelInvoke(DISABLE_AUDIO_SOURCE_METHOD_NAME);
    source->SetEnabled(true);
    source->PlayOneShot(PurchaseSuccessClip.asset);
    Invoke(std::string(DISABLE_AUDIO_SOURCE_METHOD_NAME), PurchaseSuccessClip->Length + 0.1f,
           [this] { DisableAudioSource(); });
}

void CurrencyStore::RefreshCurrency() {
    PlaySuccessClip();
    // The two reads are independent and may answer in either order. A failed user data read is
    // only logged, while the currency read is repeated.
    PlayFabInterface::GetUserData(WhileAlive(*this, [](CurrencyStore& self, const Response& response) {
        if (!response.IsSuccess) {
            engine::Log::Error("Error fetching user data after purchase! Menus will not be correct");
        } else if (StoreMenu* menu = self.Menu()) {
            menu->UpdatePowerupModal();
        }
    }));
    PlayFabInterface::GetCurrencyForPlayer(WhileAlive(
        *this, [](CurrencyStore& self, const Response& response) { self.HandleCurrencyRead(response, 1); }));
}

void CurrencyStore::HandleCurrencyRead(const Response& response, int reads) {
    // The first answer takes the loading page down, even a failed one, so the player does not wait
    // through the repeats; later calls find the flag cleared.
    PopLoading();
    if (response.IsSuccess) {
        if (StoreMenu* menu = Menu())
            menu->UpdateCurrencyText();
        return;
    }
    engine::Log::Error("Error updating player currency after purchase. " + response.ErrorMessage.Message +
                       " retrying silently.");
    // The count includes the read just answered. Failures at 1 and 2 ask again at once, and a
    // failure at 3 ends the chain with the old balance still displayed.
    if (reads >= MAX_CURRENCY_READS)
        return;
    PlayFabInterface::GetCurrencyForPlayer(WhileAlive(
        *this,
        [reads](CurrencyStore& self, const Response& next) { self.HandleCurrencyRead(next, reads + 1); }));
}

}  // namespace QuarnSoftware::Dunmarch::UI::IAP
