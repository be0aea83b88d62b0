// The store page: its hooks, the catalog read and the layout of the cards.
#include "online/store/CurrencyStore.h"

#include <algorithm>

#include "core/Constants.h"
#include "core/Utils.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "match/WhileAlive.h"
#include "online/store/PurchaseCard.h"
#include "online/store/StoreRoles.h"

namespace QuarnSoftware::Dunmarch::UI::IAP {

using Social::Playfab::PlayFabInterface;
using Utility::Constants;
using Utility::Utils;

const engine::TypeInfo& CurrencyStore::StaticType() {
    using C = CurrencyStore;
    // Built on the first call and shared afterwards. The card pool and the two app store pointers
    // are not registered, because OnCreate and OnInitialized fill them at run time.
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<C, QuarnSoftware::UI::Utility::Page>("CurrencyStore", [](auto& t) {
            t.Field("IAPDefinitions", &C::IAPDefinitions)
                .Field("CurrencyPrefab", &C::CurrencyPrefab)
                .Field("ScrollViews", &C::ScrollViews)
                .Field("MainMenu", &C::MainMenu)
                .Field("DelayBeforeFetchCurrency", &C::DelayBeforeFetchCurrency)
                .Field("PurchaseSuccessClip", &C::PurchaseSuccessClip)
                .Field("NoAvailableBundlesText", &C::NoAvailableBundlesText)
                .Field("BundleAvailableDots", &C::BundleAvailableDots)
                .Field("CurrencyStairProvider", &C::CurrencyStairProvider)
                .Field("SupportEmail", &C::SupportEmail)
                .Method("Setup", &C::Setup)
                .Method("OnPostPush", &C::OnPostPush)
                .Method("OnPrePop", &C::OnPrePop)
                .Method("RefreshCurrency", &C::RefreshCurrency);
        });
    return type;
}

void CurrencyStore::OnCreate() {
    Page::OnCreate();
    // Without a prefab the pool handle stays null. TakeCard then returns null for each request, so
    // Layout still runs to its end but places no cards.
    if (engine::GameObject* prefab = CurrencyPrefab.Get()) {
        engine::PoolSettings settings{10, true, true, true};
        CurrencyCardPool =
            &engine::ObjectPool::GetOrCreate(GetWorld(), CURRENCY_CARD_POOL, *prefab, settings);
    } else {
        engine::Log::Error("CurrencyStore " + Name() + " has no CurrencyPrefab; no cards can be shown");
    }
}

void CurrencyStore::OnStart() {
    Page::OnStart();
    // The search is by interface while the handle stores a component, hence the cast across. If
    // the scene has no such object, a provider assigned beforehand is kept.
    if (auto* tiers = GetWorld().FindObjectOfType<CurrencyTierSprites>())
        CurrencyStairProvider = dynamic_cast<engine::Component*>(tiers);
}

void CurrencyStore::OnDestroyed() {
    // The page is the store's purchase listener, so it must withdraw before it goes away;
    // otherwise the store could notify a destroyed object.
    if (auto* store = GetWorld().GetSystem<services::AppStoreProvider>())
        store->Forget(*this);
}

StoreMenu* CurrencyStore::Menu() const {
    // Null when no menu is set or when it does not implement StoreMenu, so callers test the result
    // before using it.
    return dynamic_cast<StoreMenu*>(MainMenu.Get());
}

void CurrencyStore::HideCards() {
    // Runs before each catalog read. Without it a second Setup would add its cards to those of the
    // first, and FitContent would count both sets.
    for (const auto& view : ScrollViews) {
        engine::ScrollRect* scroll = view.Get();
        engine::RectTransform* content = scroll ? scroll->Content.Get() : nullptr;
        if (!content)
            continue;
        std::vector<PurchaseCard*> cards;
        content->GetGameObject().GetComponentsInChildren(cards, true);
        for (PurchaseCard* card : cards)
            card->GetGameObject().SetActive(false);
    }
}

void CurrencyStore::Setup() {
    HideCards();
    // The first callback stores the catalog and the second one lays it out from IAPCatalog, so the
    // layout depends on the items being delivered before the response. Both callbacks receive the
    // page as self instead of capturing it.
    PlayFabInterface::GetIAPItems(
        WhileAlive(*this,
                   [](CurrencyStore& self, const std::vector<CatalogItem>& catalog) {
                       self.StartPurchaseService(catalog);
                   }),
        WhileAlive(*this,
                   [](CurrencyStore& self, const Response& response) { self.HandleCatalog(response); }));
}

void CurrencyStore::StartPurchaseService(const std::vector<CatalogItem>& catalog) {
    IAPCatalog::Instance().SetCatalogItems(catalog);
    services::PurchaseConfiguration configuration;
    // The catalog's ItemId doubles as the app store's product id. Every item is registered as a
    // consumable, bundles included, so the app store itself does not limit an item to one
    // purchase.
    for (const CatalogItem& item : catalog)
        configuration.AddProduct(item.ItemId, services::ProductKind::Consumable);
    // A missing store does not stop the layout: the cards still appear, and InitializePurchase
    // refuses to buy for as long as StoreController is null.
    if (auto* store = GetWorld().GetSystem<services::AppStoreProvider>())
        store->Initialize(*this, configuration);
    else
        engine::Log::Error("No app store is available; purchases are not possible");
}

void CurrencyStore::HandleCatalog(const Response& response) {
    if (response.IsSuccess) {
        Layout();
        return;
    }
    std::string message =
        engine::Format("Error retrieving purchasable items: {0}", response.ErrorMessage.Message) +
        "\n\nIf this problem persists please contact " + SupportEmail;
    // The menu receives Setup as the callback, so a retry starts again from hiding the cards and
    // reading the catalog. With no menu there is nobody to ask, and the message only reaches the
    // log.
    if (StoreMenu* menu = Menu())
        menu->ShowError("Error", message, true, false,
                        WhileAlive(*this, [](CurrencyStore& self) { self.Setup(); }));
    else
        engine::Log::Error(message);
}

std::vector<CatalogItem> CurrencyStore::GoldPacks(const std::vector<CatalogItem>& catalog,
                                                  const IAPDefinitionsScriptableObject& definitions) {
    std::vector<CatalogItem> gold;
    const auto& ids = definitions.GoldIdentifiers;
    std::copy_if(catalog.begin(), catalog.end(), std::back_inserter(gold), [&](const CatalogItem& item) {
        return std::find(ids.begin(), ids.end(), item.ItemId) != ids.end();
    });
    // Cheapest first. Items A, B and C priced 5, 2 and 5 come out as B, A, C: the stable sort
    // keeps A ahead of C.
    std::stable_sort(gold.begin(), gold.end(), [](const CatalogItem& a, const CatalogItem& b) {
        return IAPCatalog::RealMoneyPrice(a) < IAPCatalog::RealMoneyPrice(b);
    });
    return gold;
}

std::vector<std::pair<CatalogItem, IAPDefinitionsScriptableObject::Bundle>> CurrencyStore::Bundles(
    const std::vector<CatalogItem>& catalog, const IAPDefinitionsScriptableObject& definitions,
    int playerLevel) {
    std::vector<std::pair<CatalogItem, IAPDefinitionsScriptableObject::Bundle>> bundles;
    for (const CatalogItem& item : catalog) {
        for (const auto& definition : definitions.BundleIdentifiers) {
            // The level must be equal, not merely reached: a bundle for level 10 is offered at 10
            // but not at 9 or 11. An id listed for levels 5 and 10 passes over the first
            // definition at level 10 and matches the second.
            if (definition.Id != item.ItemId || definition.UnlockLevel != playerLevel)
                continue;
            auto custom = IAPCatalog::ReadCustomData(item);
            // An item without readable custom data is left out, since there is no gun to test for
            // ownership.
            if (custom && !Utils::IsUnlocked(custom->Gun))
                bundles.emplace_back(item, definition);
            // The first definition that fits decides, so a repeated definition cannot put the same
            // catalog item on two cards.
            break;
        }
    }
    std::stable_sort(bundles.begin(), bundles.end(), [](const auto& a, const auto& b) {
        return IAPCatalog::RealMoneyPrice(a.first) < IAPCatalog::RealMoneyPrice(b.first);
    });
    return bundles;
}

PurchaseCard* CurrencyStore::TakeCard(std::size_t scrollView, int index) {
    engine::ObjectPool* pool = CurrencyCardPool.Get();
    engine::ScrollRect* scroll = scrollView < ScrollViews.size() ? ScrollViews[scrollView].Get() : nullptr;
    engine::RectTransform* content = scroll ? scroll->Content.Get() : nullptr;
    // The pool is asked only once the content is known to exist, so no card is taken that could
    // not be placed.
    engine::GameObject* object =
        pool && content ? pool->NextFree(engine::Vec3(0), engine::Quat(1, 0, 0, 0)) : nullptr;
    PurchaseCard* card = object ? object->GetComponent<PurchaseCard>() : nullptr;
    if (!card)
        return nullptr;
    object->GetTransform().SetParent(&content->GetTransform(), false);
    // A reused card can sit anywhere among the children, hidden ones included. Setting the index
    // puts the cards in the order of the sorted list.
    object->GetTransform().SetSiblingIndex(index);
    // These links are filled in before the card is returned, so they are in place when Layout
    // calls the card's Setup.
    card->CurrencyStore = this;
    card->CurrencyStairProvider = CurrencyStairProvider;
    card->MainMenu = MainMenu;
    return card;
}

namespace {

// Hidden cards stay under the content until the pool hands them out again; only shown ones count.
std::vector<engine::GameObject*> ShownCards(const engine::RectTransform& content) {
    std::vector<engine::GameObject*> shown;
    for (engine::Transform* child : content.GetTransform().Children()) {
        if (child->GetGameObject().ActiveSelf())
            shown.push_back(&child->GetGameObject());
    }
    return shown;
}

}  // namespace

void CurrencyStore::FitContent(std::size_t scrollView) {
    engine::ScrollRect* scroll = scrollView < ScrollViews.size() ? ScrollViews[scrollView].Get() : nullptr;
    engine::RectTransform* content = scroll ? scroll->Content.Get() : nullptr;
    std::vector<engine::GameObject*> shown =
        content ? ShownCards(*content) : std::vector<engine::GameObject*>();
    // With nothing shown the content keeps its former width.
    if (shown.empty())
        return;
    auto* first = shown.front()->GetComponent<engine::RectTransform>();
    float childWidth = first ? first->Width() : 0.0f;
    // The first card's width stands for all of them. Four cards of width 300 give 4 * 300 * 0.65 =
    // 780.
    content->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal,
                                       static_cast<float>(shown.size()) * childWidth * 0.65f);
}

void CurrencyStore::Layout() {
    const IAPDefinitionsScriptableObject* definitions = IAPDefinitions.get();
    if (!definitions) {
        engine::Log::Error("CurrencyStore " + Name() + " has no IAPDefinitions; nothing to lay out");
        return;
    }
    const std::vector<CatalogItem>& catalog = IAPCatalog::Instance().GetCatalogItems();
    int index = 0;
    for (const CatalogItem& item : GoldPacks(catalog, *definitions)) {
        if (PurchaseCard* card = TakeCard(0, index++))
            card->Setup(item);
    }
    // Each scroll view counts its own positions, so the bundles start again at 0.
    index = 0;
    for (const auto& [item, definition] : Bundles(catalog, *definitions, Utils::GetPlayerLevel())) {
        if (PurchaseCard* card = TakeCard(1, index++)) {
            card->Setup(item, definition.Icon, definition.UnlockLevel);
            // Reached only when a bundle card was really placed, so a bundle without a card does
            // not raise the dots.
            ManageDotVisibility(true);
        }
    }
    FitContent(0);
    engine::ScrollRect* bundleView = ScrollViews.size() > 1 ? ScrollViews[1].Get() : nullptr;
    // Judged by the cards on show rather than by the bundle list: if no card could be taken, the
    // text about missing bundles appears even though a bundle qualified.
    bool hasBundles = bundleView && bundleView->Content.Get() && !ShownCards(*bundleView->Content).empty();
    if (hasBundles)
        FitContent(1);
    if (engine::GameObject* none = NoAvailableBundlesText.Get())
        none->SetActive(!hasBundles);
    for (const auto& view : ScrollViews) {
        if (engine::ScrollRect* scroll = view.Get())
            scroll->SetHorizontalNormalizedPosition(0);
    }
}

void CurrencyStore::ManageDotVisibility(bool HasBundleItem) {
    // Once OnPostPush has stored the seen flag, later layouts keep the dots hidden for as long as
    // the flag stays set.
    bool show = HasBundleItem && !Utils::GetPreferenceBool(Constants::SEEN_BUNDLE_FOR_CURRENT_LEVEL, false);
    for (const auto& dot : BundleAvailableDots) {
        if (engine::GameObject* badge = dot.Get())
            badge->SetActive(show);
    }
}

void CurrencyStore::OnPostPush() {
    // Opening the page counts as having seen the bundle. Dots already on show are left alone here
    // and disappear in OnPrePop.
    Utils::SetPreferenceBool(Constants::SEEN_BUNDLE_FOR_CURRENT_LEVEL, true);
    for (const auto& view : ScrollViews) {
        engine::ScrollRect* scroll = view.Get();
        if (!scroll)
            continue;
        scroll->SetEnabled(true);
        if (engine::Scrollbar* bar = scroll->HorizontalScrollbar.Get())
            bar->SetValue(0);
    }
}

void CurrencyStore::OnPrePop() {
    for (const auto& dot : BundleAvailableDots) {
        if (engine::GameObject* badge = dot.Get())
            badge->SetActive(false);
    }
    // The counterpart of OnPostPush: the scroll views are enabled when the page is opened and
    // disabled again as it closes.
    for (const auto& view : ScrollViews) {
        if (engine::ScrollRect* scroll = view.Get())
            scroll->SetEnabled(false);
    }
}

}  // namespace QuarnSoftware::Dunmarch::UI::IAP
