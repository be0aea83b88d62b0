/*
 * Plays frames against a currency display and checks how its balance text, video text and icon
 * follow the amounts in the game state. SetUp wires the display while its object is inactive and
 * switches the object on last, so the display starts with its fields filled in. The tests change
 * the amounts through Game() and let WatchBalance step the world; the list of texts it returns
 * shows both the size and the number of the counting steps.
 */
#include "menus/CurrencyDisplay.h"

#include "MenuFixture.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using UI::CurrencyDisplay;

class CurrencyDisplayTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        world.CreateGameObject("Stairs").AddComponent<UI::CurrencyStairProvider>();
        engine::GameObject& object = Make("Currency");
        object.SetActive(false);
        balance = &Make("Balance", {}, {200, 40}, &object).AddComponent<engine::Text>();
        videos = &Make("Videos", {}, {80, 40}, &object).AddComponent<engine::Text>();
        icon = &Make("Icon", {}, {40, 40}, &object).AddComponent<engine::Image>();
        balance->SetText("scene balance");
        videos->SetText("scene videos");
        display = &object.AddComponent<CurrencyDisplay>();
        display->CurrencyText = balance;
        display->FreeVideoTokenText = videos;
        display->CurrencyIcon = icon;
        object.SetActive(true);
    }
    // Runs frames of 1/60 s for the time given, recording every new text of the balance.
    std::vector<std::string> WatchBalance(float seconds) {
        // The starting text is entry 0, so size() - 1 is the number of changes. A text held over
        // several frames is entered once.
        std::vector<std::string> shown = {balance->GetText()};
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            world.Step(1.0f / 60);
            if (shown.back() != balance->GetText())
                shown.push_back(balance->GetText());
        }
        return shown;
    }

    engine::Text* balance = nullptr;
    engine::Text* videos = nullptr;
    engine::Image* icon = nullptr;
    CurrencyDisplay* display = nullptr;
};

TEST_F(CurrencyDisplayTest, ARiseCountsUpInAtMostFifteenTicks) {
    Game().Currency = 1000;
    std::vector<std::string> shown = WatchBalance(2);
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.front(), "scene balance");
    // 1000 / 15 rounded up gives 67 per tick: fourteen ticks reach 938, and the fifteenth is cut
    // short at 1,000.
    EXPECT_EQ(shown[1], "67");
    EXPECT_EQ(shown[2], "134");
    EXPECT_EQ(shown.back(), "1,000");
    EXPECT_LE(shown.size() - 1, 15u);
    EXPECT_EQ(icon->GetSprite()->Name, "coins_stack4");
}

TEST_F(CurrencyDisplayTest, AFallOfTenGpStepsDownOneUnitPerTick) {
    Game().Currency = 100;
    WatchBalance(2);
    ASSERT_EQ(balance->GetText(), "100");
    Game().Currency = 90;
    const std::vector<std::string> shown = WatchBalance(2);
    // A fifteenth of 10 is less than one unit, so the step is a whole unit: ten changes after the
    // starting "100".
    const std::vector<std::string> expected = {"100", "99", "98", "97", "96", "95",
                                               "94",  "93", "92", "91", "90"};
    EXPECT_EQ(shown, expected);
}

TEST_F(CurrencyDisplayTest, TextsKeepTheirSceneValueUntilTheirAmountFirstDiffersFromZero) {
    WatchBalance(3);
    EXPECT_EQ(balance->GetText(), "scene balance");
    EXPECT_EQ(videos->GetText(), "scene videos");
    // The tiers loaded after the display started, so the picture was chosen anyway.
    EXPECT_EQ(icon->GetSprite()->Name, "coin_gold");

    Game().FreeVideoAllowance = 1200;
    WatchBalance(1.1f);
    EXPECT_EQ(videos->GetText(), "1,200");
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
