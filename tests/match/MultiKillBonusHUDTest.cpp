// The multi-kill banner: flavour texts, showing and refreshing a streak, the draining bar and the
// close that credits the bonus.
#include "MatchFixture.h"

#include "AnimatorProbe.h"
#include "match/MultiKillBonusHUD.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

// Drives a banner alone on the stepped clock and checks what a streak shows, how its bar drains
// and when it closes. SetUp fills in the animator probe, the labels, the bar and the texts before
// it activates the object. Each SetScore then sets triggers on the probe and writes the labels,
// and closes collects the time of every OnClose.
class MultiKillBonusHUDTest : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        banner = &Prepare<UI::MultiKillBonusHUD>("Banner");
        engine::GameObject& object = banner->GetGameObject();
        banner->Animator = &AddAnimatorProbe(object, {"ZoomIn", "Flash", "ZoomOut"});
        banner->FlavorTextDisplay = &MakeLabel("Flavor", object);
        banner->ScoreTextDisplay = &MakeLabel("Score", object);
        banner->ProgressBar = &MakeBar("Countdown", object);
        banner->ProgressBar->AnimationTime = 0.5f;
        banner->FlavorText = {{2, "Double Kill"}, {3, "Triple Kill"}, {5, "Rampage"}, {10, "Unstoppable"}};
        banner->OnClose.AddListener([this] { closes.push_back(Now()); });
        object.SetActive(true);
        Step();
    }
    bool Triggered(const char* name) const { return banner->Animator->IsTriggerSet(name); }
    // Triggers stay set on the probe, so a test clears them between two SetScore calls to see what
    // the second one set.
    void ResetTriggers() {
        for (const char* name : {"ZoomIn", "Flash", "ZoomOut"})
            banner->Animator->ResetTrigger(name);
    }

    UI::MultiKillBonusHUD* banner = nullptr;
    std::vector<float> closes;
};

TEST_F(MultiKillBonusHUDTest, FlavorTextIsTheLastStairReached) {
    struct Case {
        int kills;
        const char* text;
    };
    // Between two stairs the lower one counts, so 4 kills give the text of 3. Below the first
    // stair, as with 1 or 0, the first text is still used.
    const Case cases[] = {{12, "Unstoppable"}, {10, "Unstoppable"}, {4, "Triple Kill"},
                          {2, "Double Kill"},  {1, "Double Kill"},  {0, "Double Kill"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kills);
        EXPECT_EQ(banner->GetFlavorText(c.kills), c.text);
    }
    banner->FlavorText.clear();
    EXPECT_EQ(banner->GetFlavorText(3), "");
    EXPECT_EQ(CountLogs(engine::LogLevel::Error, "has no flavor texts"), 1);
}

TEST_F(MultiKillBonusHUDTest, SecondStreakKillFlashesAndRestartsTheCountdown) {
    const float first = Now();
    banner->SetScore(1500, 2);
    EXPECT_TRUE(Triggered("ZoomIn"));
    EXPECT_FALSE(Triggered("Flash"));
    EXPECT_EQ(banner->FlavorTextDisplay->GetText(), "Double Kill");
    EXPECT_EQ(banner->ScoreTextDisplay->GetText(), "1,500");
    EXPECT_FLOAT_EQ(banner->ProgressBar->Fill(), 1.0f);
    ResetTriggers();

    StepTo(first + 1.0f);
    const float second = Now();
    banner->SetScore(3000, 3);
    EXPECT_TRUE(Triggered("Flash"));
    EXPECT_FALSE(Triggered("ZoomIn"));
    EXPECT_EQ(banner->FlavorTextDisplay->GetText(), "Triple Kill");
    EXPECT_FLOAT_EQ(banner->ProgressBar->Fill(), 1.0f) << "the bar starts full again";
    // The first close was due at first + 1.75 s, so 1.8 s is just past it, while the new one is
    // due about a second later.
    StepTo(first + 1.8f);
    EXPECT_TRUE(closes.empty()) << "the first close was cancelled";

    // The bar drains during the last half second of the window.
    StepTo(second + 1.5f);
    // The bar starts to drain at 1.25 s and is empty at 1.75 s, so at 1.5 s it is half full.
    EXPECT_NEAR(banner->ProgressBar->Fill(), 0.5f, 0.1f);
    ASSERT_TRUE(StepUntil([this] { return !closes.empty(); }, 1));
    EXPECT_NEAR(closes.front() - second, 1.75f, kFrame);
    EXPECT_NEAR(banner->ProgressBar->Fill(), 0.0f, 1e-5f);
    EXPECT_TRUE(Triggered("ZoomOut"));
    // Closing resets the score but keeps the kill count of the streak.
    EXPECT_EQ(banner->LastScore, 0);
    EXPECT_EQ(banner->LastKills, 3);
}

TEST_F(MultiKillBonusHUDTest, ScoreOfZeroShowsNothingAndSchedulesNoClose) {
    banner->SetScore(0, 1);
    EXPECT_FALSE(Triggered("ZoomIn"));
    EXPECT_EQ(banner->ScoreTextDisplay->GetText(), "");
    // Three seconds is well past the 1.75 s after which a shown banner closes.
    StepFor(3);
    EXPECT_TRUE(closes.empty());
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
