/*
 * Plays the part of an app store inside the world: it matches the game's products against its
 * listings, signs receipts and tells one listener the results. Initialize and InitiatePurchase
 * never call the listener themselves; they queue events, which PumpServices delivers in order.
 * Completed purchases are also kept in m_Pending, which outlives both the queue and the listener,
 * so an unconfirmed purchase can be delivered again. Products can be bought only after Initialize
 * has filled m_Products.
 */
#include "services/AppStoreProvider.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "engine/base/Guid.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "services/ReceiptSigner.h"

namespace services {

using nlohmann::json;

// The switch has no default, so a compiler can warn when a new enumerator lacks a case. The return
// after it serves values outside the enumeration.
const char* PurchaseFailureName(PurchaseFailure failure) {
    switch (failure) {
        case PurchaseFailure::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case PurchaseFailure::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case PurchaseFailure::ProductUnavailable:
            return "ProductUnavailable";
        case PurchaseFailure::SignatureInvalid:
            return "SignatureInvalid";
        case PurchaseFailure::UserCancelled:
            return "UserCancelled";
        case PurchaseFailure::PaymentDeclined:
            return "PaymentDeclined";
        case PurchaseFailure::Unknown:
            return "Unknown";
    }
    return "Unknown";
}

const char* InitializationFailureName(InitializationFailure failure) {
    switch (failure) {
        case InitializationFailure::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case InitializationFailure::NoProductsAvailable:
            return "NoProductsAvailable";
        case InitializationFailure::AppNotKnown:
            return "AppNotKnown";
    }
    return "AppNotKnown";
}

// Returns the configuration itself so that calls can be chained. Duplicate ids are not filtered.
PurchaseConfiguration& PurchaseConfiguration::AddProduct(std::string id, ProductKind kind) {
    products.push_back({std::move(id), kind});
    return *this;
}

AppStoreSettings AppStoreSettings::FromCatalog(const json& catalogFile) {
    AppStoreSettings settings;
    const json empty = json::object();
    // The contains test must come first, because operator[] on a const json must not be given a
    // missing key. Both branches are const lvalues, so the reference binds without a copy.
    const json& store =
        catalogFile.is_object() && catalogFile.contains("Store") ? catalogFile["Store"] : empty;
    if (store.is_object() && store.contains("PackageName") && store["PackageName"].is_string())
        settings.packageName = store["PackageName"].get<std::string>();
    // A package name read above is kept even when there is no item list.
    if (!catalogFile.is_object() || !catalogFile.contains("Catalog") || !catalogFile["Catalog"].is_array()) {
        engine::Log::Warning("Store settings: the catalog has no \"Catalog\" array; the store sells nothing");
        return settings;
    }
    for (const json& item : catalogFile["Catalog"]) {
        // value() throws on anything but an object, hence the is_object test first. It returns a
        // copy, which the const reference keeps alive for this pass of the loop.
        const json& prices = item.is_object() ? item.value("VirtualCurrencyPrices", empty) : empty;
        // A missing key yields a null json, so absent and wrongly typed values are rejected by the
        // same test. An RM of 99 passes, while 0.99 or "99" leaves the item out.
        if (!item.is_object() || !item.value("ItemId", json()).is_string() || !prices.is_object() ||
            !prices.value("RM", json()).is_number_integer()) {
            engine::Log::Warning("Store settings: catalog item without an ItemId and an RM price left out: " +
                                 item.dump());
            continue;
        }
        settings.listings.push_back({item["ItemId"].get<std::string>(), item.value("DisplayName", ""),
                                     item.value("Description", ""), prices["RM"].get<int>()});
    }
    return settings;
}

// One message waiting for the listener. The kind decides which other members PumpServices reads;
// the rest are fillers.
struct AppStoreProvider::Event {
    enum class Kind { Initialized, InitializeFailed, Purchase, PurchaseFailed } kind;
    StoreProduct product;
    PurchaseFailure failure = PurchaseFailure::Unknown;
    InitializationFailure initializationFailure = InitializationFailure::NoProductsAvailable;
};

AppStoreProvider::AppStoreProvider(engine::World& world, AppStoreSettings settings)
    : m_World(world), m_Settings(std::move(settings)) {}

// Defined here because Event is complete only in this file, and destroying the queue needs the
// complete type.
AppStoreProvider::~AppStoreProvider() = default;

// The entry's id must be among the listings, since the search result is used without a test;
// Initialize checks this before calling.
StoreProduct AppStoreProvider::MakeProduct(const PurchaseConfiguration::Entry& entry) const {
    StoreProduct product;
    product.id = entry.id;
    product.kind = entry.kind;
    auto listing = std::find_if(m_Settings.listings.begin(), m_Settings.listings.end(),
                                [&](const AppStoreSettings::Listing& l) { return l.id == entry.id; });
    product.title = listing->title;
    product.description = listing->description;
    product.isoCurrencyCode = m_Settings.currencyCode;
    // Dividing by 100.0 keeps the cents: 499 becomes 4.99, where integer division would give 4.
    product.localizedPrice = listing->priceCents / 100.0;
    product.localizedPriceString = "$" + engine::FormatFloat(product.localizedPrice, "N2");
    return product;
}

// Replaces the listener and rebuilds the product list from scratch, so pointers obtained earlier
// from WithId are no longer valid. Unlisted products are dropped with a warning, and the rest can
// still initialise.
void AppStoreProvider::Initialize(PurchaseListener& listener, const PurchaseConfiguration& configuration) {
    m_Listener = &listener;
    m_Products.clear();
    for (const PurchaseConfiguration::Entry& entry : configuration.products) {
        bool listed = std::any_of(m_Settings.listings.begin(), m_Settings.listings.end(),
                                  [&](const AppStoreSettings::Listing& l) { return l.id == entry.id; });
        if (!listed) {
            engine::Log::Warning("The store does not sell " + entry.id);
            continue;
        }
        m_Products.push_back(MakeProduct(entry));
    }
    if (configuration.storeModule != "GooglePlay") {
        m_Queue.push_back({Event::Kind::InitializeFailed,
                           {},
                           PurchaseFailure::Unknown,
                           InitializationFailure::PurchasingUnavailable});
        return;
    }
    if (m_Products.empty()) {
        m_Queue.push_back({Event::Kind::InitializeFailed,
                           {},
                           PurchaseFailure::Unknown,
                           InitializationFailure::NoProductsAvailable});
        return;
    }
    // Queued ahead of the pending purchases, so the listener has its controller before
    // ProcessPurchase is called for them.
    m_Queue.push_back({Event::Kind::Initialized, {}, {}, {}});
    for (const StoreProduct& pending : m_Pending)
        m_Queue.push_back({Event::Kind::Purchase, pending, {}, {}});
}

void AppStoreProvider::Forget(const PurchaseListener& listener) {
    // A late call from a listener that has already been replaced changes nothing for the current
    // one.
    if (m_Listener == &listener) {
        m_Listener = nullptr;
        // Drops undelivered events, but completed purchases remain in m_Pending and are queued
        // again by the next Initialize.
        m_Queue.clear();
    }
}

// The pointer leads into m_Products and holds until the next Initialize.
const StoreProduct* AppStoreProvider::WithId(const std::string& productId) const {
    auto found = std::find_if(m_Products.begin(), m_Products.end(),
                              [&](const StoreProduct& p) { return p.id == productId; });
    return found == m_Products.end() ? nullptr : &*found;
}

// Settles the outcome at once but only queues it. An unknown product is reported with just its id
// filled in, and the checks run from unsold product through pending purchase to the configured
// outcome, so the first that applies gives the reason.
void AppStoreProvider::InitiatePurchase(const std::string& productId) {
    const StoreProduct* product = WithId(productId);
    StoreProduct asked;
    if (product)
        asked = *product;
    else
        asked.id = productId;
    bool pending = std::any_of(m_Pending.begin(), m_Pending.end(),
                               [&](const StoreProduct& p) { return p.id == productId; });
    if (!product) {
        m_Queue.push_back({Event::Kind::PurchaseFailed, asked, PurchaseFailure::ProductUnavailable, {}});
    } else if (pending) {
        m_Queue.push_back({Event::Kind::PurchaseFailed, asked, PurchaseFailure::ExistingPurchasePending, {}});
    } else if (m_Settings.purchaseOutcome) {
        // The configured outcome is not reset here, so it goes on applying to later purchases
        // until the settings change.
        m_Queue.push_back({Event::Kind::PurchaseFailed, asked, *m_Settings.purchaseOutcome, {}});
    } else if (std::optional<StoreProduct> purchase = CompletePurchase(asked)) {
        // Recorded before delivery, because DeliverPurchase skips anything not in m_Pending; it
        // also blocks a repeat purchase of this product straight away.
        m_Pending.push_back(*purchase);
        m_Queue.push_back({Event::Kind::Purchase, *purchase, {}, {}});
    } else {
        engine::Log::Error("The store cannot sign receipts: its private key is missing or malformed");
        m_Queue.push_back({Event::Kind::PurchaseFailed, asked, PurchaseFailure::SignatureInvalid, {}});
    }
}

// Builds the signed receipt and returns a copy of the product carrying it, or nullopt when signing
// fails. It leaves m_Pending to the caller.
std::optional<StoreProduct> AppStoreProvider::CompletePurchase(const StoreProduct& product) {
    std::string orderId = "GPA." + engine::NewGuid();
    json purchaseData = {
        {"orderId", orderId},      {"packageName", m_Settings.packageName},
        {"productId", product.id}, {"purchaseTime", m_World.Clock().UtcNow().unixMilliseconds},
        {"purchaseState", 0},      {"purchaseToken", engine::NewGuid()}};
    // Serialised once, because the signature covers these exact bytes and the same string must go
    // into the payload; other spacing or key order would not match it.
    std::string purchaseText = purchaseData.dump();
    std::optional<std::string> signature = ReceiptSigner::Sign(m_Settings.privateKey, purchaseText);
    if (!signature)
        return std::nullopt;
    json payload = {{"json", purchaseText}, {"signature", *signature}};
    StoreProduct purchase = product;
    purchase.transactionId = orderId;
    // The payload goes in as text, not as a nested object, so a reader parses three times: the
    // receipt, its Payload, then the json string inside.
    purchase.receipt =
        json{{"Store", "GooglePlay"}, {"TransactionID", orderId}, {"Payload", payload.dump()}}.dump();
    return purchase;
}

// Matches by transaction, not by product id. With no match erased equals end, so nothing is logged
// and the erase covers an empty range.
void AppStoreProvider::ConfirmPendingPurchase(const StoreProduct& product) {
    auto erased = std::remove_if(m_Pending.begin(), m_Pending.end(), [&](const StoreProduct& p) {
        return p.transactionId == product.transactionId;
    });
    if (erased != m_Pending.end())
        engine::Log::Info("Purchase " + product.transactionId + " of " + product.id + " confirmed");
    m_Pending.erase(erased, m_Pending.end());
}

void AppStoreProvider::DeliverPurchase(const StoreProduct& purchase) {
    // The same purchase can be queued twice, for example when Initialize runs again before the
    // pump. Once the first copy is confirmed, the second is dropped here.
    bool stillPending = std::any_of(m_Pending.begin(), m_Pending.end(), [&](const StoreProduct& p) {
        return p.transactionId == purchase.transactionId;
    });
    // The listener may confirm the purchase itself and still answer Complete; the second
    // confirmation then finds nothing. Any other answer leaves the purchase pending.
    if (stillPending && m_Listener->ProcessPurchase(purchase) == PurchaseProcessing::Complete)
        ConfirmPendingPurchase(purchase);
}

void AppStoreProvider::PumpServices() {
    std::vector<Event> due;
    // Taking the queue out first lets callbacks queue new events without disturbing the loop. A
    // purchase started inside OnInitialized is therefore answered in the next pump, not in this
    // one.
    due.swap(m_Queue);
    for (const Event& event : due) {
        // A listener may forget the store (or initialise it again) while it is told.
        if (!m_Listener)
            return;
        switch (event.kind) {
            case Event::Kind::Initialized:
                // The same object serves as controller and extensions. Both bases are private, so
                // outside code gets these interfaces through this call, not by converting the
                // provider.
                m_Listener->OnInitialized(*this, *this);
                break;
            case Event::Kind::InitializeFailed:
                m_Listener->OnInitializeFailed(event.initializationFailure);
                break;
            case Event::Kind::Purchase:
                DeliverPurchase(event.product);
                break;
            case Event::Kind::PurchaseFailed:
                m_Listener->OnPurchaseFailed(event.product, event.failure);
                break;
        }
    }
}

}  // namespace services
