// The daily sale: the fetch after a login, the match with the catalog, the once-a-day pop-up, the
// sale card and the countdown to the end of the sale.
#include <gtest/gtest.h>

#include "core/Constants.h"
#include "core/Utils.h"
#include "engine/ui/Text.h"
#include "online/store/PurchaseCard.h"
#include "online/store/SaleController.h"
#include "tests/online/store/RecordingMenu.h"
#include "tests/online/store/StoreFixture.h"

namespace QuarnSoftware::Dunmarch::UI::IAP::Testing {
namespace {

// Follows a daily sale through SaleController, from the request to the end of its countdown. The
// fixture fixes the wall clock at this moment, fills the catalog and the sale definitions, and
// wires a notification, a modal with a card, a time text and a recording menu. A test asks for the
// sale, answers with a name and an end time, then checks the animator trigger, the stored pop-up
// day, the card and the text. Later steps depend on the sale being known to both definitions and
// catalog. The countdown needs game frames and the wall clock to advance together.
const engine::DateTime NOW = *engine::ParseIso8601("2026-12-26T10:00:00Z");

TEST(SaleCountdownFormatTest, ShowsHoursMinutesAndSecondsWithoutWholeDays) {
    struct Case {
        double seconds;
        const char* text;
    };
    // 3723 seconds are 1 hour, 2 minutes and 3 seconds. 93600 are 26 hours, and dropping the whole
    // day leaves 02:00:00. Fractions are cut off, not rounded, and a negative rest shows as zero.
    const Case cases[] = {
        {3723, "01:02:03"}, {93600, "02:00:00"}, {59.9, "00:00:59"}, {86399, "23:59:59"}, {-5, "00:00:00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(SaleController::FormatTimeLeft(c.seconds), c.text);
    }
}

class SaleControllerTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        clock->Set(NOW);
        world.AddSystem<engine::AnimationSystem>(world);
        CatalogItem sale;
        sale.ItemId = "sale_gold_3000";
        sale.Description = "3,000";
        sale.VirtualCurrencyPrices["RM"] = 299;
        sale.CustomData = "{\"FVA\":2,\"DiscountPercent\":70,\"OriginalPrice\":999}";
        CatalogItem other = sale;
        other.ItemId = "gold_100";
        // The catalog holds gold_100 and sale_gold_3000, while the definitions below name
        // sale_gold_3000 and sale_gold_8000. The single overlap is the one valid sale; the other
        // two identifiers serve as mismatches in opposite directions.
        IAPCatalog::Instance().SetCatalogItems({other, sale});

        auto definitions = std::make_shared<IAPDefinitionsScriptableObject>();
        definitions->SaleIdentifiers = {"sale_gold_3000", "sale_gold_8000"};
        menu = &world.CreateGameObject("Menu").AddComponent<RecordingMenu>();
        engine::GameObject& notificationObject = world.CreateGameObject("Sale Icon");
        notification = &AddAnimator(notificationObject);
        BuildModal();
        timeLeft = &world.CreateGameObject("Time Left").AddComponent<engine::Text>();
        sales = &world.CreateGameObject("Sales").AddComponent<SaleController>();
        sales->IAPDefinitions = {"", definitions};
        sales->SaleNotification = notification;
        sales->PurchaseSaleItemModal = modal;
        sales->TimeleftTexts = {timeLeft};
        sales->MainMenu = menu;
        Frames(1);
    }
    // Only the price text and the banner of the card are wired, so showing a sale has to work with
    // the card's other fields left unset by this fixture.
    void BuildModal() {
        engine::GameObject& object = world.CreateGameObject("Sale Modal");
        modal = &object.AddComponent<QuarnSoftware::UI::Utility::Page>();
        engine::GameObject& cardObject = world.CreateGameObject("Sale Card", &object.GetTransform());
        card = &cardObject.AddComponent<PurchaseCard>();
        card->PriceText =
            &world.CreateGameObject("Price", &cardObject.GetTransform()).AddComponent<engine::Text>();
        banner = &world.CreateGameObject("Urgency", &cardObject.GetTransform());
        bannerText = &world.CreateGameObject("Text", &banner->GetTransform()).AddComponent<engine::Text>();
        card->UrgencyTrigger = banner;
    }
    // The end time is absolute and counted from NOW, not from the current clock, so an answer
    // given after Second() would leave less time than secondsLeft. A failed assertion here leaves
    // this helper but not the calling test.
    void AnswerSale(const std::string& name, double secondsLeft) {
        ASSERT_EQ(Last().body["FunctionName"], "GetActiveSale");
        Succeed(
            ScriptResult({{"Name", name}, {"ResetTime", engine::ToIso8601(NOW.AddSeconds(secondsLeft))}}));
    }
    // One second of game time and of the wall clock.
    void Second() {
        // The clock moves first, so a countdown tick that runs during the frames already reads the
        // new time.
        clock->Advance(1);
        Frames(50);
    }

    RecordingMenu* menu = nullptr;
    engine::Animator* notification = nullptr;
    QuarnSoftware::UI::Utility::Page* modal = nullptr;
    PurchaseCard* card = nullptr;
    engine::GameObject* banner = nullptr;
    engine::Text* bannerText = nullptr;
    engine::Text* timeLeft = nullptr;
    SaleController* sales = nullptr;
};

TEST_F(SaleControllerTest, AFirstSaleIsAnnouncedWithThePopUpAndItsDiscountedCard) {
    sales->OnPostLogin();
    EXPECT_EQ(Sent(), 0u) << "without a stored pop-up day the login fetches nothing";
    sales->GetSaleItem();
    AnswerSale("sale_gold_3000", 3723);
    ASSERT_TRUE(sales->GetActiveSaleItem().has_value());
    EXPECT_EQ(sales->GetActiveSaleItem()->ItemId, "sale_gold_3000");
    // ZoomIn is the pop-up for a day that has not had one, and FadeIn the quieter entry for a day
    // that has. Exactly one of them may be set.
    EXPECT_TRUE(TakeTrigger(*notification, "ZoomIn"));
    EXPECT_FALSE(TakeTrigger(*notification, "FadeIn"));
    ASSERT_TRUE(Utility::Utils::GetLastSaleShowTime().has_value());
    // Showing the pop-up stores the present moment, which decides about later pop-ups and about
    // the fetch at login.
    EXPECT_EQ(*Utility::Utils::GetLastSaleShowTime(), NOW);
    EXPECT_EQ(card->PriceText->GetText(), "<s> $9.99 </s> $2.99");
    // A sale has no level, so the banner carries the discount line without the level line that a
    // bundle gets.
    EXPECT_EQ(bannerText->GetText(), "70% OFF!");
    EXPECT_TRUE(banner->ActiveSelf());
    EXPECT_EQ(timeLeft->GetText(), "01:02:03");

    sales->GetSaleItem();
    EXPECT_EQ(Sent(), 1u) << "a held sale is not fetched again";
}

TEST_F(SaleControllerTest, ThePopUpDayCountsByTheDayOfTheMonthOnly) {
    // A month earlier but also the 26th, so it counts as today. The login therefore fetches the
    // sale, the pop-up is regarded as already shown, and the stored time keeps its November value.
    Utility::Utils::SetLastSaleShowTime(*engine::ParseIso8601("2026-11-26T08:00:00Z"));
    sales->OnPostLogin();
    AnswerSale("sale_gold_3000", 600);
    EXPECT_TRUE(TakeTrigger(*notification, "FadeIn"));
    EXPECT_FALSE(TakeTrigger(*notification, "ZoomIn"));
    EXPECT_EQ(*Utility::Utils::GetLastSaleShowTime(), *engine::ParseIso8601("2026-11-26T08:00:00Z"));
}

TEST_F(SaleControllerTest, AnotherDayPopsUpAgainAndStoresToday) {
    // The 25th differs from the 26th, so the login does nothing. The explicit fetch then zooms in
    // and moves the stored day to NOW.
    Utility::Utils::SetLastSaleShowTime(*engine::ParseIso8601("2026-12-25T08:00:00Z"));
    sales->OnPostLogin();
    EXPECT_EQ(Sent(), 0u) << "the login fetches only on the stored pop-up day";
    sales->GetSaleItem();
    AnswerSale("sale_gold_3000", 600);
    EXPECT_TRUE(TakeTrigger(*notification, "ZoomIn"));
    EXPECT_EQ(*Utility::Utils::GetLastSaleShowTime(), NOW);
}

TEST_F(SaleControllerTest, ASaleOutsideTheDefinitionsOrTheCatalogShowsNothing) {
    // The first name is in the catalog but not in the definitions, the second the other way round.
    // Neither is accepted, which leaves no sale held, and so the second pass can fetch again.
    for (const char* name : {"gold_100", "sale_gold_8000"}) {
        SCOPED_TRACE(name);
        sales->GetSaleItem();
        AnswerSale(name, 600);
        EXPECT_FALSE(sales->GetActiveSaleItem().has_value());
        EXPECT_FALSE(TakeTrigger(*notification, "ZoomIn"));
        EXPECT_EQ(timeLeft->GetText(), "");
    }
}

TEST_F(SaleControllerTest, AMalformedOrFailedAnswerIsLoggedOrIgnored) {
    sales->GetSaleItem();
    // The name is valid and the date is not, so the whole answer is rejected with a log entry and
    // no sale is kept.
    Succeed(ScriptResult({{"Name", "sale_gold_3000"}, {"ResetTime", "tomorrow"}}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Error deserializing sale response: \"ResetTime\" is not a date-time"));
    sales->GetSaleItem();
    Succeed(ScriptError("No active sale"));
    EXPECT_FALSE(sales->GetActiveSaleItem().has_value());
    // The count is still 1 after the script error: a refused request does not go through the
    // parsing and adds no such entry.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "Error deserializing"), 1u);
}

TEST_F(SaleControllerTest, TheCountdownTicksEverySecondAndTheEndClosesTheSale) {
    sales->GetSaleItem();
    AnswerSale("sale_gold_3000", 2);
    EXPECT_EQ(timeLeft->GetText(), "00:00:02");
    // The end of the sale pops a page if the modal is open, so the modal has to be on the stack
    // for the pop below to happen.
    menu->PageStack.push_back(modal);
    Second();
    EXPECT_EQ(timeLeft->GetText(), "00:00:01");
    EXPECT_TRUE(menu->calls.empty());
    // Two seconds after NOW the rest is zero. This tick closes the modal and switches the
    // notification off.
    Second();
    EXPECT_EQ(menu->calls, std::vector<std::string>{"pop"});
    EXPECT_FALSE(notification->GetGameObject().ActiveSelf());
    // A further second shows that the countdown has stopped. If it kept running, it could pop
    // whatever page the player had opened since.
    Second();
    EXPECT_EQ(menu->calls.size(), 1u) << "the countdown ended";
}

TEST_F(SaleControllerTest, TheEndWithTheModalClosedPopsNothing) {
    // Same ending without the modal on the stack: the notification still goes away, but no
    // unrelated page may be popped.
    sales->GetSaleItem();
    AnswerSale("sale_gold_3000", 1);
    Second();
    EXPECT_TRUE(menu->calls.empty());
    EXPECT_FALSE(notification->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::UI::IAP::Testing
