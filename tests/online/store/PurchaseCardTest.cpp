// The store cards: prices, contents, GP tiers and the free-video notice.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "online/store/PurchaseCard.h"
#include "online/store/StoreRoles.h"
#include "tests/online/store/StoreFixture.h"

namespace QuarnSoftware::Dunmarch::UI::IAP::Testing {
namespace {

// Names the tier by the amount it was asked for.
class TierSprites final : public engine::Component, public CurrencyTierSprites {
public:
    // Putting the amount into the sprite's name lets a test read back from the icon which number
    // the card asked for.
    engine::AssetRef<engine::Sprite> GetSpriteForAmount(int Amount) const override {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->Name = "tier for " + std::to_string(Amount);
        return {"", sprite};
    }
};

// The price is in cents under the RM key. With the defaults the item is a plain pack of 100
// without custom data, so it carries no discount.
CatalogItem Item(const std::string& id, int cents, const std::string& description = "100",
                 const std::string& customData = "") {
    CatalogItem item;
    item.ItemId = id;
    item.DisplayName = "Name of " + id;
    item.Description = description;
    item.VirtualCurrencyPrices["RM"] = cents;
    item.CustomData = customData;
    return item;
}

// Builds a card by hand with the objects its Setup writes to. The banner and its text are kept as
// separate pointers because the tests check the visibility of one and the wording of the other.
class PurchaseCardTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        engine::GameObject& object = world.CreateGameObject("Card");
        // Has to come before the calls to Child, which attach the new text below the card.
        card = &object.AddComponent<PurchaseCard>();
        card->PriceText = &Child("Price");
        card->CurrencyAmountText = &Child("Amount");
        card->NameText = &Child("Name");
        card->FreeVideoAdTokenNotice = &Child("Notice");
        card->Icon = &world.CreateGameObject("Icon", &object.GetTransform()).AddComponent<engine::Image>();
        banner = &world.CreateGameObject("Urgency", &object.GetTransform());
        bannerText =
            &world.CreateGameObject("Urgency Text", &banner->GetTransform()).AddComponent<engine::Text>();
        // The card is handed the banner object but not its text, so it has to find the text among
        // the banner's children. Moving the text elsewhere in the hierarchy would break the
        // wording check.
        card->UrgencyTrigger = banner;
        card->CurrencyStairProvider = &world.CreateGameObject("Tiers").AddComponent<TierSprites>();
    }
    engine::Text& Child(const std::string& name) {
        return world.CreateGameObject(name, &card->GetTransform()).AddComponent<engine::Text>();
    }
    bool NoticeShown() const { return card->FreeVideoAdTokenNotice->GetGameObject().ActiveSelf(); }

    PurchaseCard* card = nullptr;
    engine::GameObject* banner = nullptr;
    engine::Text* bannerText = nullptr;
};

TEST(PurchaseCardFormatTest, PricesAreDollarsInTheirShortestForm) {
    struct Case {
        int cents;
        const char* text;
    };
    // Whole dollars lose their decimals, so 500 cents become $5, while 499 keep both digits as
    // $4.99.
    const Case cases[] = {{499, "$4.99"}, {500, "$5"}, {99, "$0.99"}, {1999, "$19.99"}, {0, "$0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cents);
        EXPECT_EQ(PurchaseCard::FormatPrice(c.cents), c.text);
    }
    EXPECT_EQ(PurchaseCard::FormatDiscountedPrice(1999, 799), "<s> $19.99 </s> $7.99");
    // The discounted form keeps two decimals and groups thousands: 50000 cents read $500.00 here,
    // where FormatPrice turns 500 cents into a bare $5.
    EXPECT_EQ(PurchaseCard::FormatDiscountedPrice(100000, 50000), "<s> $1,000.00 </s> $500.00");
}

TEST(PurchaseCardFormatTest, BundleContentsListItemsThenCurrencies) {
    CatalogItem bundle = Item("bundle", 799);
    bundle.BundledItems = {"M4A1"};
    bundle.BundledVirtualCurrencies = {{"GP", 5000}};
    EXPECT_EQ(PurchaseCard::BundleContents(bundle), "M4A1, 5000 GP");
    bundle.BundledItems.push_back("SMAW");
    bundle.BundledVirtualCurrencies["CT"] = 2;
    // Items keep the order in which they were added. Currencies come out sorted by their code, so
    // CT precedes GP although it was added later. Amounts carry no thousands comma.
    EXPECT_EQ(PurchaseCard::BundleContents(bundle), "M4A1, SMAW, 2 CT, 5000 GP");
    EXPECT_EQ(PurchaseCard::BundleContents(Item("empty", 1)), "");
}

TEST(PurchaseCardFormatTest, TheAmountOfAGoldPackIgnoresThousandsCommas) {
    struct Case {
        const char* description;
        int amount;
    };
    // Commas are dropped before reading, so "1,000,000" gives 1000000. Text without a number and
    // empty text give 0 instead of an exception.
    const Case cases[] = {{"1,000", 1000}, {"7,500", 7500}, {"600", 600},
                          {"lots", 0},     {"", 0},         {"1,000,000", 1000000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        EXPECT_EQ(PurchaseCard::AmountOf(c.description), c.amount);
    }
}

TEST_F(PurchaseCardTest, AGoldPackShowsItsPriceAmountAndTier) {
    // Switched on beforehand, so the last check proves that Setup hides the banner for a pack with
    // neither level nor discount.
    banner->SetActive(true);
    card->Setup(Item("gold_1000", 999, "1,000"));
    EXPECT_EQ(card->PriceText->GetText(), "$9.99");
    EXPECT_EQ(card->CurrencyAmountText->GetText(), "1,000");
    EXPECT_EQ(card->NameText->GetText(), "Name of gold_1000");
    EXPECT_EQ(card->ProductId, "gold_1000");
    ASSERT_TRUE(card->Icon->GetSprite());
    // The shown text keeps its comma, but the tier is looked up with the parsed number 1000.
    EXPECT_EQ(card->Icon->GetSprite()->Name, "tier for 1000");
    EXPECT_FALSE(banner->ActiveSelf());
}

TEST_F(PurchaseCardTest, ABundleShowsItsDiscountAndItsLevelBanner) {
    // The description is set to a word that must not appear: a bundle shows its contents as the
    // amount. The struck price is OriginalPrice, 1999 cents, and the price to pay is the RM entry,
    // 799 cents.
    CatalogItem bundle = Item("bundle_level10_m4a1", 799, "ignored",
                              "{\"FVA\":2,\"DiscountPercent\":60,\"OriginalPrice\":1999,\"Gun\":\"M4A1\"}");
    bundle.BundledItems = {"M4A1"};
    bundle.BundledVirtualCurrencies = {{"GP", 5000}};
    auto icon = std::make_shared<engine::Sprite>();
    icon->Name = "Rifleman";
    card->Setup(bundle, {"", icon}, 10);
    EXPECT_EQ(card->PriceText->GetText(), "<s> $19.99 </s> $7.99");
    EXPECT_EQ(card->CurrencyAmountText->GetText(), "M4A1, 5000 GP");
    EXPECT_EQ(bannerText->GetText(), "Available at level 10 only!\r\n60% OFF!");
    EXPECT_TRUE(banner->ActiveSelf());
    // The icon passed to Setup wins over the tier sprite that a gold pack would get.
    EXPECT_EQ(card->Icon->GetSprite()->Name, "Rifleman");

    // The same card is set up again, so the discounted price from the bundle above must be
    // replaced. Custom data that cannot be parsed counts as no discount and does not stop the
    // setup.
    card->Setup(Item("plain_bundle", 799, "x", "not json"), {"", icon}, 10);
    EXPECT_EQ(card->PriceText->GetText(), "$7.99") << "without readable custom data the plain price stays";
}

TEST_F(PurchaseCardTest, TheFreeVideoNoticeShowsFrom499CentsUntilAPurchaseUnlockedThem) {
    struct Case {
        int cents;
        bool purchased;
        bool shown;
    };
    // The limit is inclusive: 498 cents hide the notice and 499 show it. The last row repeats 499
    // with the unlock flag set. As the card is reused and the notice was visible just before, that
    // row also proves that Setup hides it again.
    const Case cases[] = {{498, false, false}, {499, false, true}, {4999, false, true}, {499, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cents) + (c.purchased ? " purchased" : ""));
        Game().UserData.Unlocked_FreeVideoTokens = c.purchased;
        card->Setup(Item("gold", c.cents));
        EXPECT_EQ(NoticeShown(), c.shown);
    }
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::UI::IAP::Testing
