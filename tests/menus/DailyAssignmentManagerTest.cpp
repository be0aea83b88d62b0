// The daily-assignments panel: cards, completion picture, errors, the countdown, refresh and
// collection, over the real main menu on a scripted backend.
#include "core/Constants.h"
#include "core/ConstantsErrorMessages.h"
#include "engine/base/Format.h"
#include "tests/menus/AssignmentsFixture.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using UI::AssignmentUI;

// Shows a panel, answers its requests by hand and looks at the cards. The backend is scripted, so
// nothing arrives until a test calls Succeed or Fail, and the state between request and answer can
// be checked. Two kinds of time are moved separately: Clock() is the time of day that the
// countdown reads, while RunFor plays the frames in which the panel looks at it.
class DailyAssignmentManagerTest : public AssignmentsFixture {
protected:
    // A panel of cardCount cards showing the given assignments.
    void ShowPanel(int cardCount, std::vector<json> assignments, double secondsToReset = 3600) {
        // The panel sends its fetch in the one frame after it is made, and the answer below is for
        // that request. Without the frame there would be nothing to answer.
        MakePanel(cardCount);
        Frames(1);
        AnswerFetch(std::move(assignments), secondsToReset);
    }
    // newCurrency is the new total and not an addition, and dataName decides which card the answer
    // belongs to. The defaults describe a successful collection without a level-up.
    json CollectAnswer(const std::string& dataName, json rewards = json::array(), int newCurrency = 500) {
        return ScriptResult({{"NewCurrency", newCurrency},
                             {"Success", true},
                             {"DataName", dataName},
                             {"LevelUpRewards", rewards}});
    }
};

TEST_F(DailyAssignmentManagerTest, CardsShowProgressRewardAndWhetherTheyCanBeCollected) {
    struct Case {
        const char* name;
        json assignment;
        const char* progressText;
        const char* rewardText;
        bool collectable;
        float fill;
        bool collectedOverlay;
    };
    // Progress beyond the amount: 12 of 10 must still fill the bar to 1.0 and not to 1.2.
    json collected = AssignmentJson("K3", 12, 10);
    collected["IsCollected"] = true;
    collected["WasCollectedForDouble"] = true;
    // An assignment is complete once its progress has reached its amount, so 0 of 0 counts as
    // complete and fills the bar instead of dividing by zero. The collect buttons go by completion
    // alone: the collected card keeps them interactable, and its overlay is what sets it apart.
    const Case cases[] = {
        {"progress equal to amount", AssignmentJson("K1", 10, 10), "Complete!", "100 GP", true, 1.0f, false},
        {"one below", AssignmentJson("K2", 9, 10, "EXP"), "Progress", "100 EXP", false, 0.9f, false},
        {"collected for double, beyond the amount", collected, "Complete!", "100 GP x2!", true, 1.0f, true},
        {"amount of zero", AssignmentJson("K4", 0, 0), "Complete!", "100 GP", true, 1.0f, false},
    };
    std::vector<json> list;
    for (const Case& c : cases)
        list.push_back(c.assignment);
    ShowPanel(4, list);
    // Gives the progress bars time to reach their fill before it is compared.
    RunFor(1);
    for (int i = 0; i < 4; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        AssignmentUI& card = Card(i);
        EXPECT_EQ(card.Title.Get()->GetText(), c.assignment["Name"]);
        EXPECT_EQ(card.Description.Get()->GetText(), c.assignment["Description"]);
        EXPECT_EQ(card.ProgressText.Get()->GetText(), c.progressText);
        EXPECT_EQ(card.RewardAmountText.Get()->GetText(), c.rewardText);
        EXPECT_EQ(card.CollectButton.Get()->Interactable, c.collectable);
        EXPECT_EQ(card.CollectAdButton.Get()->Interactable, c.collectable);
        EXPECT_NEAR(card.ProgressBar.Get()->Fill(), c.fill, 1e-4f);
        EXPECT_TRUE(TakeTrigger(Loading(card), "FadeOut"));
        // One of the two triggers must be set and the other not, so a card without a collected
        // overlay has to fade it out explicitly.
        EXPECT_EQ(TakeTrigger(Collected(card), "FadeIn"), c.collectedOverlay);
        EXPECT_EQ(TakeTrigger(Collected(card), "FadeOut"), !c.collectedOverlay);
    }
    EXPECT_TRUE(Logged("Assignments Response: "));
}

TEST_F(DailyAssignmentManagerTest, CardsBeyondTheListKeepLoading) {
    MakePanel(4);
    Frames(1);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(TakeTrigger(Loading(Card(i)), "FadeIn")) << i;
    // One assignment fewer than there are cards: the fourth card gets no data and must neither
    // stop loading nor show a title.
    AnswerFetch({AssignmentJson("A", 1, 5), AssignmentJson("B", 1, 5), AssignmentJson("C", 1, 5)});
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(TakeTrigger(Loading(Card(i)), "FadeOut")) << i;
    EXPECT_FALSE(TakeTrigger(Loading(Card(3)), "FadeOut"));
    EXPECT_EQ(Card(3).Title.Get()->GetText(), "");
}

TEST_F(DailyAssignmentManagerTest, PanelPictureTurnsGreenOnlyWhenEverythingIsComplete) {
    struct Case {
        const char* name;
        std::vector<json> list;
        bool allCompleted;
    };
    // An empty list has no open assignment and so counts as complete. In the second case 7 of 5
    // shows that going beyond the amount doesn't spoil completion.
    const Case cases[] = {
        {"empty list", {}, true},
        {"all complete", {AssignmentJson("A", 5, 5), AssignmentJson("B", 7, 5)}, true},
        {"one open", {AssignmentJson("A", 5, 5), AssignmentJson("B", 4, 5)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowPanel(2, c.list);
        const engine::Image& image = *panel->AssignmentsImage.Get();
        // Compares the sprite objects themselves, so a different sprite with an equal name would
        // fail.
        EXPECT_EQ(image.GetSprite().get(), (c.allCompleted ? completedSprite : defaultSprite).get());
        EXPECT_EQ(image.GetColor(), c.allCompleted ? engine::colors::kGreen : engine::colors::kWhite);
        // The panel goes before the next case makes its own, and the frame lets the removal take
        // effect.
        world.Destroy(panel->GetGameObject());
        Frames(1);
    }
}

TEST_F(DailyAssignmentManagerTest, FailedFetchShowsTheErrorOnEveryCard) {
    MakePanel(2);
    Frames(1);
    Fail("Assignments are down");
    // The error is logged once for the request, however many cards show it.
    EXPECT_EQ(
        log.CountContaining(engine::LogLevel::Error, "Error fetching assignments: Assignments are down"), 1);
    for (int i = 0; i < 2; ++i) {
        AssignmentUI& card = Card(i);
        EXPECT_EQ(card.Description.Get()->GetText(), "<color=#ff0000>Error: Assignments are down</color>");
        EXPECT_EQ(card.RewardAmountText.Get()->GetText(), "?? ??");
        // The progress text is emptied and the reward replaced by question marks, so nothing on
        // the card looks like a real assignment.
        EXPECT_EQ(card.ProgressText.Get()->GetText(), "");
        EXPECT_FALSE(card.CollectButton.Get()->Interactable);
        EXPECT_FALSE(card.CollectAdButton.Get()->Interactable);
        EXPECT_TRUE(TakeTrigger(Loading(card), "FadeOut"));
    }
}

TEST_F(DailyAssignmentManagerTest, UnreadableAnswerKeepsLoadingAndFetchesAgainAfterAMinute) {
    MakePanel(1);
    Frames(1);
    // Takes the trigger set when the panel opened, so it can't affect the checks that follow.
    TakeTrigger(Loading(Card(0)), "FadeIn");
    const std::size_t sent = Sent();
    // The entry has a name but lacks the fields an assignment needs, which makes reading the list
    // fail.
    Succeed(ScriptResult({{"Assignments", json::array({{{"Name", "no amount"}}})}, {"ResetTime", START}}));
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "Error parsing assignments response: "), 1);
    EXPECT_FALSE(TakeTrigger(Loading(Card(0)), "FadeOut"));
    // An answer is held in spite of the error, and while one is held Setup doesn't fetch. This
    // keeps a broken answer from causing a request at each call.
    ASSERT_TRUE(panel->assignmentsResponse.has_value());
    panel->Setup();
    EXPECT_EQ(Sent(), sent);
    // At 59 s nothing may be sent, and at 60 s exactly one request goes out. The frames run after
    // each step of the clock give the panel the chance to notice it.
    Clock().Advance(59);
    RunFor(1.5f);
    EXPECT_EQ(Sent(), sent);
    Clock().Advance(1);
    RunFor(1.5f);
    EXPECT_EQ(Sent(), sent + 1);
    EXPECT_EQ(LastFunction(), "GetDailyAssignments");
}

TEST_F(DailyAssignmentManagerTest, CountdownShowsTheTimeLeftAndFetchesAtTheReset) {
    // 309 s are shown as hours, minutes and seconds without leading zeros.
    ShowPanel(1, {AssignmentJson("A", 1, 5)}, 5 * 60 + 9);
    EXPECT_EQ(panel->SubtitleText.Get()->GetText(), "Time Remaining:  0h 5m 9s");
    // Moves the clock by 270 s, which leaves 309 - 270 = 39 s. The 1.1 s of frames below don't
    // count against that; they let the text be written again.
    Clock().Advance(3600 * 0 + 4 * 60 + 30);
    RunFor(1.1f);
    EXPECT_EQ(panel->SubtitleText.Get()->GetText(), "Time Remaining:  0h 0m 39s");
    const std::size_t sent = Sent();
    panel->Setup();
    EXPECT_EQ(Sent(), sent) << "an answer is held";
    // The remaining 39 s bring the countdown to zero. The held answer is dropped, which is what
    // allows the next fetch.
    Clock().Advance(39);
    RunFor(1.1f);
    EXPECT_FALSE(panel->assignmentsResponse.has_value());
    EXPECT_EQ(Sent(), sent + 1);
    EXPECT_EQ(LastFunction(), "GetDailyAssignments");
}

TEST_F(DailyAssignmentManagerTest, HoursBeyondADayShowOnlyTheHourOfTheDay) {
    // 25 hours are a day and an hour; the day is left out, so the text starts with 1h.
    ShowPanel(1, {AssignmentJson("A", 1, 5)}, 25 * 3600 + 2 * 60 + 3);
    EXPECT_EQ(panel->SubtitleText.Get()->GetText(), "Time Remaining:  1h 2m 3s");
}

TEST_F(DailyAssignmentManagerTest, RefreshNeedsSeventyFiveGp) {
    ShowPanel(1, {AssignmentJson("A", 1, 5)});
    // One below the price: no request is sent, and the dialog is told the missing amount, 75 - 74
    // = 1.
    Game().Currency = 74;
    const std::size_t sent = Sent();
    panel->RefreshAssignments();
    EXPECT_EQ(Sent(), sent);
    EXPECT_EQ(Top(), modal);
    EXPECT_EQ(modal->RequiredCurrency, 1);

    // Closes the dialog, so the second attempt starts from the panel again.
    menu->PopPage();
    Game().Currency = 75;
    // Clears the trigger from the opening of the panel, so the check after the refresh sees a new
    // one.
    TakeTrigger(Loading(Card(0)), "FadeIn");
    panel->RefreshAssignments();
    EXPECT_EQ(LastFunction(), "RefreshAssignments");
    EXPECT_TRUE(TakeTrigger(Loading(Card(0)), "FadeIn"));
    Succeed(AssignmentsAnswer({AssignmentJson("New", 0, 3)}, 600));
    EXPECT_EQ(Card(0).Assignment.DataName, "New");
    // Exactly the price was held, so nothing is left.
    EXPECT_EQ(Game().Currency, 0);
}

TEST_F(DailyAssignmentManagerTest, PlainCollectionMarksTheCardAndAddsExperience) {
    ShowPanel(2, {AssignmentJson("Gp", 5, 5), AssignmentJson("Exp", 5, 5, "EXP")});
    Game().PlayerStats.Experience = 1000;
    Game().PlayerStats.Level = 3;
    // The second card is used, so an answer applied to the first card by mistake would show.
    Card(1).CollectStandard();
    EXPECT_TRUE(TakeTrigger(Loading(Card(1)), "FadeIn"));
    EXPECT_EQ(LastFunction(), "CollectAssignmentReward");
    EXPECT_EQ(Last().body["FunctionParameter"], json({{"dataName", "Exp"}, {"watchedAd", false}}));
    Succeed(CollectAnswer("Exp", json::array({{{"Type", "GP"}, {"Amount", 50}, {"Level", 4}}}), 640));
    EXPECT_TRUE(TakeTrigger(Loading(Card(1)), "FadeOut"));
    EXPECT_TRUE(TakeTrigger(Collected(Card(1)), "FadeIn"));
    // The three values have different sources: experience is the old 1000 plus the card's 100, the
    // level comes from the reward entry, and the currency is the total in the answer.
    EXPECT_EQ(Game().PlayerStats.Experience, 1100);
    EXPECT_EQ(Game().PlayerStats.Level, 4);
    EXPECT_EQ(Game().Currency, 640);
}

TEST_F(DailyAssignmentManagerTest, DoubledCollectionWithoutACompletedVideoStillCollectsPlainly) {
    ShowPanel(1, {AssignmentJson("Exp", 5, 5, "EXP")});
    // With no free video left and none completed, the collection still goes ahead, but as a plain
    // one.
    Game().FreeVideoAllowance = 0;
    Game().PlayerStats.Experience = 0;
    Card(0).CollectWithAd();
    // The card's text already announces the double reward, yet the request says watchedAd false
    // and the experience rises by the single 100.
    EXPECT_EQ(Card(0).RewardAmountText.Get()->GetText(), "100 EXP x2!");
    EXPECT_EQ(LastFunction(), "CollectAssignmentReward");
    EXPECT_EQ(Last().body["FunctionParameter"], json({{"dataName", "Exp"}, {"watchedAd", false}}));
    Succeed(CollectAnswer("Exp"));
    EXPECT_EQ(Game().PlayerStats.Experience, 100);
}

TEST_F(DailyAssignmentManagerTest, DoubledCollectionAfterAFreeVideoDoublesTheExperience) {
    ShowPanel(1, {AssignmentJson("Exp", 5, 5, "EXP")});
    Game().FreeVideoAllowance = 1;
    Game().PlayerStats.Experience = 0;
    Card(0).CollectWithAd();
    // The video token is paid first. The collection is sent once that has been answered, so the
    // two answers must be given in this order.
    ASSERT_EQ(LastFunction(), "SubtractVideoToken");
    Succeed(ScriptResult(json::object()));
    ASSERT_EQ(LastFunction(), "CollectAssignmentReward");
    EXPECT_EQ(Last().body["FunctionParameter"], json({{"dataName", "Exp"}, {"watchedAd", true}}));
    Succeed(CollectAnswer("Exp"));
    // The doubling is done when the answer is applied: 0 + 2 * 100.
    EXPECT_EQ(Game().PlayerStats.Experience, 200);
}

TEST_F(DailyAssignmentManagerTest, LevelUpRewardsComeEveryTwoAndAQuarterSeconds) {
    ShowPanel(1, {AssignmentJson("Gp", 5, 5)});
    const json three = json::array({{{"Type", "GP"}, {"Amount", 50}, {"Level", 4}},
                                    {{"Type", "GP"}, {"Amount", 60}, {"Level", 5}},
                                    {{"Type", "GP"}, {"Amount", 70}, {"Level", 6}}});
    auto shown = [this] { return banner->LevelUpText.Get()->GetText(); };
    auto message = [](int amount) {
        return engine::Format(UI::LevelUpReward::LevelUpTemplateForCurrency, amount);
    };
    // The second round shows that a new collection starts again from the first reward: the list
    // holds three entries and not six, and the index is back at the beginning.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Emptied so that a text left by the round before can't pass for a new one.
        banner->LevelUpText.Get()->SetText("");
        Card(0).CollectStandard();
        Succeed(CollectAnswer("Gp", three));
        EXPECT_EQ(panel->Rewards.size(), 3u);
        Frames(1);
        EXPECT_EQ(shown(), message(50)) << "the first one in the next frame";
        // Counted from the first reward, the second is due at 2.25 s: 2.2 s is just too early, and
        // 2.26 s just late enough. Another 2.25 s leads to 4.51 s, past the third at 4.5 s.
        RunFor(2.2f);
        EXPECT_EQ(shown(), message(50));
        RunFor(0.06f);
        EXPECT_EQ(shown(), message(60));
        RunFor(2.25f);
        EXPECT_EQ(shown(), message(70));
        // The index now stands one past the last reward, at which point the repeated call has to
        // stop.
        EXPECT_EQ(panel->rewardIndex, 3);
        RunFor(3);
        EXPECT_EQ(panel->rewardIndex, 3) << "no call beyond the rewards";
    }
}

TEST_F(DailyAssignmentManagerTest, FailedCollectionShowsTheErrorPageAndKeepsTheCardLoading) {
    struct Case {
        const char* name;
        bool requestFails;
        json answer;
        const char* shown;
    };
    // Covers the ways a collection can fail: the request itself fails, the backend refuses with a
    // reason, or it refuses without one and a general text takes the reason's place.
    const Case cases[] = {
        {"request error", true, nullptr, "Collect is down"},
        {"refused", false,
         ScriptResult({{"NewCurrency", 10},
                       {"Success", false},
                       {"DataName", "Gp"},
                       {"Error", {{"Message", "Already collected"}, {"Code", 1}}}}),
         "Already collected"},
        {"refused without a message", false,
         ScriptResult({{"NewCurrency", 10}, {"Success", false}, {"DataName", "Gp"}}), "Unknown error"},
    };
    ShowPanel(1, {AssignmentJson("Gp", 5, 5)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears both triggers first, so what the checks find was set by this case and not by the
        // opening or the case before.
        TakeTrigger(Loading(Card(0)), "FadeOut");
        TakeTrigger(Collected(Card(0)), "FadeIn");
        Card(0).CollectStandard();
        EXPECT_TRUE(TakeTrigger(Loading(Card(0)), "FadeIn"));
        if (c.requestFails)
            Fail("Collect is down");
        else
            Succeed(c.answer);
        ASSERT_EQ(Top(), menu->ErrorPage.Get());
        const std::string expected =
            engine::Format(Utility::Constants::ErrorMessages::CollectAssignment::MESSAGE, c.shown);
        EXPECT_EQ(menu->ErrorPage.Get()->Message.Get()->GetText(), expected);
        // The card stays in its loading state after an error, and it isn't marked as collected
        // either.
        EXPECT_FALSE(TakeTrigger(Loading(Card(0)), "FadeOut"));
        EXPECT_FALSE(TakeTrigger(Collected(Card(0)), "FadeIn"));
        // Takes the error page away, so that the next case has to bring it up again.
        menu->PopPage();
    }
}

TEST_F(DailyAssignmentManagerTest, AnswerForAnUnknownAssignmentIsLogged) {
    ShowPanel(1, {AssignmentJson("Gp", 5, 5)});
    Card(0).CollectStandard();
    // The answer names an assignment that no card shows. Cards are matched by the name in the
    // answer, so the card that sent the request isn't marked.
    Succeed(CollectAnswer("Elsewhere"));
    EXPECT_EQ(log.CountContaining(
                  engine::LogLevel::Error,
                  "Could not find Elsewhere Assignment in AssignmentUI list! Some errror from PlayFab?"),
              1);
    EXPECT_FALSE(TakeTrigger(Collected(Card(0)), "FadeIn"));
}

TEST_F(DailyAssignmentManagerTest, ANewListRebindsTheCardsOnce) {
    ShowPanel(1, {AssignmentJson("Gp", 5, 5)});
    Game().Currency = 100;
    panel->RefreshAssignments();
    Succeed(AssignmentsAnswer({AssignmentJson("Gp", 5, 5)}, 600));
    // The same card is filled twice here. Its handler must be replaced and not added, or one
    // collection would send two requests.
    EXPECT_EQ(Card(0).OnCollectReward.Count(), 1u);
    const std::size_t sent = Sent();
    Card(0).CollectStandard();
    EXPECT_EQ(Sent(), sent + 1);
}

TEST_F(DailyAssignmentManagerTest, LoggedOutPanelDoesNotFetch) {
    // Set before the panel is made, because the panel decides about its fetch when it starts.
    Game().IsLoggedIn = false;
    const std::size_t sent = Sent();
    MakePanel(1);
    Frames(2);
    EXPECT_EQ(Sent(), sent);
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
