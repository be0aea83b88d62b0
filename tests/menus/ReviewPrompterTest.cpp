// The review prompt: when it shows, what its buttons store, and the answer page it sets up.
#include "core/Constants.h"
#include "menus/ReviewPrompter.h"
#include "tests/menus/MenuFixture.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using Social::ReviewPrompter;
using Utility::Constants;

class ReviewPrompterTest : public MenuFixture {
protected:
    // Builds the prompter on an inactive object, wires its popover, texts and input, and only then
    // activates it, so that it wakes with its references in place. The frame that follows lets it
    // start before a test uses it.
    ReviewPrompter& MakePrompter() {
        engine::GameObject& object = Make("Review");
        object.SetActive(false);
        auto& prompter = object.AddComponent<ReviewPrompter>();
        engine::GameObject& popover = Make("Review Popover", {}, {100, 100}, &object);
        AddAnimator(popover);
        prompter.PromptForReviewObject =
            engine::Handle<QuarnSoftware::UI::Popover>(&popover.AddComponent<QuarnSoftware::UI::Popover>());
        prompter.MessageText =
            engine::Handle<engine::Text>(&Make("Message", {}, {1, 1}, &object).AddComponent<engine::Text>());
        prompter.YesText =
            engine::Handle<engine::Text>(&Make("Yes", {}, {1, 1}, &object).AddComponent<engine::Text>());
        input = &Make("Feedback Input", {}, {1, 1}, &object);
        prompter.InputField = engine::Handle<engine::GameObject>(input);
        object.SetActive(true);
        Frames(1);
        return prompter;
    }
    bool PromptShown(ReviewPrompter& prompter) { return prompter.PromptForReviewObject.Get()->IsVisible; }

    // Belongs to the prompter made last: each MakePrompter call overwrites it, so a looping test
    // must make the prompter before touching the input.
    engine::GameObject* input = nullptr;
};

TEST_F(ReviewPrompterTest, PromptComesForLevelFiveEveryFifthRun) {
    struct Case {
        const char* name;
        int level;
        int runs;  // 0: never counted (reads 1)
        const char* reviewed;
        const char* dontRemind;
        bool shown;
    };
    // The prompt needs a level of at least 5, a run count divisible by 5 and neither flag set to
    // "True". Level 9 at run 15 passes, run 11 fails, and an uncounted run reads 1 and fails too.
    // A stored "False" counts like a missing flag, so the flags must be compared as text and not
    // merely looked for. Each of the last two cases sets one flag, which shows that either is
    // enough to block.
    const Case cases[] = {
        {"level 4 at run 5", 4, 5, nullptr, nullptr, false},
        {"level 5 at run 5", 5, 5, nullptr, nullptr, true},
        {"level 5 at run 10", 5, 10, "False", "False", true},
        {"level 9 at run 15", 9, 15, nullptr, nullptr, true},
        {"level 5 at run 11", 5, 11, nullptr, nullptr, false},
        {"level 5, never counted", 5, 0, nullptr, nullptr, false},
        {"already reviewed", 5, 10, "True", nullptr, false},
        {"do not remind", 5, 10, nullptr, "True", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetGameState();
        Game().PlayerStats.Level = c.level;
        // Zero leaves the key unwritten instead of storing 0. The difference matters, because a
        // stored 0 would be divisible by 5.
        if (c.runs > 0)
            preferences.SetInt(Constants::APPLICATION_RUNS, c.runs);
        if (c.reviewed)
            preferences.SetString(Constants::REVIEWED_APPLICATION, c.reviewed);
        if (c.dontRemind)
            preferences.SetString(Constants::DO_NOT_PROMPT_AGAIN, c.dontRemind);
        ReviewPrompter& prompter = MakePrompter();
        prompter.CheckIfShouldShowReviewPrompt();
        EXPECT_EQ(PromptShown(prompter), c.shown);
    }
}

TEST_F(ReviewPrompterTest, MaybeLaterCountsOneRunMoreAndHides) {
    Game().PlayerStats.Level = 5;
    preferences.SetInt(Constants::APPLICATION_RUNS, 10);
    ReviewPrompter& prompter = MakePrompter();
    prompter.CheckIfShouldShowReviewPrompt();
    // Stops the test if the prompt never came, since the check that MaybeLater hides it would then
    // pass for nothing.
    ASSERT_TRUE(PromptShown(prompter));
    prompter.MaybeLater();
    EXPECT_FALSE(PromptShown(prompter));
    // Moving from 10 to 11 is what postpones the prompt: 11 is not divisible by 5, so the check
    // below stays silent, and the next count that qualifies is 15.
    EXPECT_EQ(preferences.GetInt(Constants::APPLICATION_RUNS, 0), 11);
    prompter.CheckIfShouldShowReviewPrompt();
    EXPECT_FALSE(PromptShown(prompter));
}

TEST_F(ReviewPrompterTest, DontShowAgainIsStoredAndHides) {
    Game().PlayerStats.Level = 5;
    // Level 5 at run 5 meets the conditions, so the first check shows the prompt and DontShowAgain
    // has something to hide.
    preferences.SetInt(Constants::APPLICATION_RUNS, 5);
    ReviewPrompter& prompter = MakePrompter();
    prompter.CheckIfShouldShowReviewPrompt();
    prompter.DontShowAgain();
    EXPECT_FALSE(PromptShown(prompter));
    EXPECT_EQ(preferences.GetString(Constants::DO_NOT_PROMPT_AGAIN, ""), "True");
    // Asks again after the flag is stored: the prompt must now stay away even for a player who has
    // reached the level.
    prompter.CheckIfShouldShowReviewPrompt();
    EXPECT_FALSE(PromptShown(prompter));
}

TEST_F(ReviewPrompterTest, AnswersSetUpTheFollowingPage) {
    struct Case {
        const char* name;
        bool yes;
        const char* reviewed;
        const char* message;
        const char* yesText;
        bool inputShown;
    };
    // An earlier review changes only the "yes" answer: without one the player is asked to go on
    // with "Yes" and sees no input, with one the page takes feedback under "Submit". The "no"
    // answer leads to the same feedback page in both cases.
    const Case cases[] = {
        {"yes, not reviewed yet", true, nullptr, ReviewPrompter::YES_TEXT_NOT_REVIEWED, "Yes", false},
        {"yes, reviewed before", true, "True", ReviewPrompter::YES_TEXT_REVIEWED, "Submit", true},
        {"no", false, nullptr, ReviewPrompter::NO_TEXT, "Submit", true},
        {"no, reviewed before", false, "True", ReviewPrompter::NO_TEXT, "Submit", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetGameState();
        if (c.reviewed)
            preferences.SetString(Constants::REVIEWED_APPLICATION, c.reviewed);
        ReviewPrompter& prompter = MakePrompter();
        // The input and ClickedYes start as the opposite of what is expected, so a set-up method
        // that forgot either would fail. In the first case the input starts shown and ClickedYes
        // false, and SetupYesMessage has to turn both around.
        input->SetActive(!c.inputShown);
        prompter.ClickedYes = !c.yes;
        if (c.yes)
            prompter.SetupYesMessage();
        else
            prompter.SetupNoMessage();
        EXPECT_EQ(prompter.MessageText.Get()->GetText(), c.message);
        EXPECT_EQ(prompter.YesText.Get()->GetText(), c.yesText);
        EXPECT_EQ(input->ActiveSelf(), c.inputShown);
        EXPECT_EQ(prompter.ClickedYes, c.yes);
    }
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
