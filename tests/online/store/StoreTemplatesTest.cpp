// The store's page templates load with every reference wired, and the product ids they name are
// the ones the backend's catalog sells.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "core/CoreRuntimeTypes.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/base/Log.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/World.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "online/store/CurrencyStore.h"
#include "online/store/OptInAdModal.h"
#include "online/store/PurchaseCard.h"
#include "online/store/StoreTypes.h"
#include "ui_toolkit/UiToolkitTypes.h"

namespace QuarnSoftware::Dunmarch::UI::IAP {
namespace {

using nlohmann::json;

// Loads real templates from the source tree into a world of its own. The component types are
// registered in SetUp, ahead of any Build call, and the registrations repeat for each test in the
// process.
class StoreTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterCoreTypes();
        engine::RegisterUiTypes();
        engine::RegisterRenderTypes();
        engine::RegisterAudioTypes();
        engine::RegisterAnimationTypes();
        QuarnSoftware::UI::RegisterUiToolkitTypes();
        RegisterCoreRuntimeTypes();
        RegisterStoreTypes();
        world.AddSystem<engine::AnimationSystem>(world);
    }
    // The path is relative to the asset root given to the world below and has no file extension.
    engine::GameObject* Build(const std::string& path) {
        engine::Template source = world.Assets().LoadTemplate(path);
        return world.Instantiate(source);
    }
    static json Catalog() {
        // A missing file leaves the stream empty, and parsing that throws, so the test fails
        // instead of comparing against an empty catalog.
        std::ifstream in(std::string(DUNMARCH_SOURCE_DIR) + "/assets/backend/catalog.json");
        return json::parse(in);
    }
    static bool Sold(const json& catalog, const std::string& id) {
        // Indexing a const json cannot add a missing key, so the document must have "Catalog" and
        // each item an "ItemId".
        const json& items = catalog["Catalog"];
        return std::any_of(items.begin(), items.end(),
                           [&](const json& item) { return item["ItemId"] == id; });
    }

    engine::LogCapture log;
    engine::World world{[] {
        engine::WorldConfig config;
        config.assetRoot = std::string(DUNMARCH_SOURCE_DIR) + "/assets";
        return config;
    }()};
};

TEST_F(StoreTemplatesTest, TheStorePageIsWiredToItsScrollViewsCardAndDefinitions) {
    engine::GameObject* page = Build("Templates/Menus/Store/CurrencyStore");
    ASSERT_NE(page, nullptr);
    auto* store = page->GetComponent<CurrencyStore>();
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(store->ScrollViews.size(), 2u);
    // The handle is asserted before it is followed; an empty one ends the test here instead of
    // being dereferenced for its content.
    for (const auto& view : store->ScrollViews) {
        ASSERT_TRUE(view.Get());
        EXPECT_TRUE(view->Content.Get());
    }
    ASSERT_TRUE(store->CurrencyPrefab.Get());
    auto* card = store->CurrencyPrefab->GetComponent<PurchaseCard>();
    ASSERT_NE(card, nullptr);
    // The references are joined into one expectation, so a failure says that at least one is unset
    // but not which.
    EXPECT_TRUE(card->PriceText.Get() && card->CurrencyAmountText.Get() && card->NameText.Get() &&
                card->Icon.Get());
    EXPECT_TRUE(card->UrgencyTrigger.Get() && card->FreeVideoAdTokenNotice.Get());
    EXPECT_TRUE(store->NoAvailableBundlesText.Get());
    ASSERT_TRUE(store->IAPDefinitions);
    // Entries are not filtered by level here, so even an informational message from loading or
    // instantiating the page fails the test. It comes last in order to cover both steps.
    for (const engine::LogEntry& entry : log.Entries())
        ADD_FAILURE() << entry.message;
}

TEST_F(StoreTemplatesTest, TheDefinitionsNameOnlyProductsTheCatalogSells) {
    json catalog = Catalog();
    engine::GameObject* page = Build("Templates/Menus/Store/CurrencyStore");
    ASSERT_NE(page, nullptr);
    const IAPDefinitionsScriptableObject* definitions =
        page->GetComponent<CurrencyStore>()->IAPDefinitions.get();
    ASSERT_NE(definitions, nullptr);
    // The check runs one way: definitions naming A and B pass against a catalog of A, B and C, but
    // a definition naming D fails and its id is printed.
    for (const std::string& id : definitions->GoldIdentifiers)
        EXPECT_TRUE(Sold(catalog, id)) << id;
    for (const auto& bundle : definitions->BundleIdentifiers)
        EXPECT_TRUE(Sold(catalog, bundle.Id)) << bundle.Id;
    // Sale ids are held to more than the gold and bundle ids: the two lists must be equal, so
    // order, count and duplicates matter too.
    EXPECT_EQ(definitions->SaleIdentifiers, catalog["SaleItems"].get<std::vector<std::string>>());
}

TEST_F(StoreTemplatesTest, TheSaleModalAndTheExtraLifeModalLoad) {
    engine::GameObject* sale = Build("Templates/Menus/Store/PurchaseSaleItemModal");
    ASSERT_NE(sale, nullptr);
    // The card is searched for below the modal's root as well, so it may move within the template
    // without breaking this test.
    EXPECT_NE(sale->GetComponentInChildren<PurchaseCard>(true), nullptr);
    engine::GameObject* offer = Build("Templates/Menus/Store/OptInAdModal");
    ASSERT_NE(offer, nullptr);
    auto* modal = offer->GetComponent<OptInAdModal>();
    ASSERT_NE(modal, nullptr);
    // Loading alone does not prove the wiring, so the modal's text and animator references are
    // checked one level deeper than the sale modal's.
    EXPECT_TRUE(modal->TitleText.Get() && modal->ContentText.Get() && modal->YesButtonText.Get() &&
                modal->NoButtonText.Get());
    EXPECT_TRUE(modal->Animator.Get());
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::UI::IAP
