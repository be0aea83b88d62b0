/*
 * Checks how the daily reward modal presents a login answer, and how its sound and its row of
 * circles run over time. The fixture builds the modal's objects in code and wires its fields, so
 * no template is needed. Tests then feed it an answer through Setup or start one sound or
 * animation directly, advance the world by known times and look at texts, active flags, the audio
 * source and the animator triggers.
 */
#include "online/DailyLoginRewardModal.h"

#include "tests/ui_toolkit/ToolkitWorld.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab::Testing {
namespace {

using Models::DailyRewardResponse;

class DailyLoginRewardModalTest : public QuarnSoftware::Testing::ToolkitWorld {
protected:
    // The modal with its reward container (hidden), message, toast and circles.
    DailyLoginRewardModal& MakeModal(int circles) {
        return MakePage<DailyLoginRewardModal>("Daily Login", 0, [&](DailyLoginRewardModal& modal) {
            engine::GameObject& container = Make("Reward", {0, 0}, {400, 200}, &modal.GetGameObject());
            // The container starts hidden, so finding it active later proves that Setup showed it.
            container.SetActive(false);
            modal.RewardContainer = container;
            modal.RewardText = &Make("Message", {0, 50}, {400, 60}, &container).AddComponent<engine::Text>();
            engine::GameObject& toast = Make("Toast", {0, -50}, {200, 40}, &container);
            AddAnimator(toast);
            auto& notification = toast.AddComponent<DailyLoginRewardNotification>();
            notification.Text = &Make("Amount", {0, 0}, {200, 40}, &toast).AddComponent<engine::Text>();
            modal.DailyLoginRewardNotification = notification;
            // The number of circles is chosen by the test, which lets a streak be longer than the
            // row or the row be empty.
            for (int i = 0; i < circles; ++i)
                modal.OrderedCircles.push_back(
                    &AddAnimator(Make("Circle " + std::to_string(i), {40.0f * i, -100})));
            // The clip lengths matter: the sound test computes from them when the audio source
            // must switch off.
            modal.RewardClip = Clip("Reward", 1.0f);
            modal.IncrementalClip = Clip("Tick", 0.2f);
        });
    }

    static DailyRewardResponse Rewarded(int reward, int streak) {
        DailyRewardResponse response;
        response.IsRewardedLogin = true;
        response.Reward = reward;
        response.Streak = streak;
        return response;
    }

    // Which circles were zoomed in since the last call.
    std::vector<bool> TakeCircles(DailyLoginRewardModal& modal) {
        std::vector<bool> zoomed;
        // Taking a trigger also clears it, so each circle is reported only in the step in which it
        // was zoomed.
        for (const auto& circle : modal.OrderedCircles)
            zoomed.push_back(TakeTrigger(*circle, "ZoomIn"));
        return zoomed;
    }
};

TEST_F(DailyLoginRewardModalTest, RewardedLoginShowsTheStreakMessageAndTheAmount) {
    struct Case {
        int streak;
        const char* message;
    };
    // A streak of one gets the plain thanks, a longer one names its days. The line break is a
    // carriage return and a line feed, compared exactly.
    const Case cases[] = {
        {1, "Thanks for playing!\r\nHere's your reward!"},
        {5, "Congratulations on your 5 day streak!\r\nHere's your reward!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.streak);
        DailyLoginRewardModal& modal = MakeModal(3);
        modal.Setup(Rewarded(75, c.streak));
        EXPECT_TRUE(modal.RewardContainer->ActiveSelf());
        EXPECT_EQ(modal.RewardText->GetText(), c.message);
        EXPECT_EQ(modal.DailyLoginRewardNotification->Text->GetText(), "75 GP!");
        EXPECT_EQ(modal.Streak, c.streak);
        EXPECT_TRUE(AudioOf(modal).Enabled()) << "the reward sound plays";
    }
}

TEST_F(DailyLoginRewardModalTest, LoginWithoutRewardOnlyWarnsAndKeepsTheStreak) {
    DailyLoginRewardModal& modal = MakeModal(3);
    // The rewarded flag is left at its default, so Setup must take the path that warns. The streak
    // is still copied, while container, text and sound stay untouched.
    DailyRewardResponse response;
    response.Streak = 4;
    modal.Setup(response);
    EXPECT_FALSE(modal.RewardContainer->ActiveSelf());
    EXPECT_EQ(modal.RewardText->GetText(), "");
    EXPECT_EQ(modal.Streak, 4);
    EXPECT_EQ(
        log.CountContaining(engine::LogLevel::Warning, "Y u showing this when it's not rewarded login??"), 1);
    EXPECT_FALSE(AudioOf(modal).Enabled());
}

// The source goes off 0.1 s after its clip ends. The second clip starts at 0.6 s, so the
// switch-off moves to 0.6 + 0.2 + 0.1 = 0.9 s. At 0.8 s the source is still on, and at 1.0 s it is
// off although the first clip's time of 1.1 s has not come, which proves that the earlier
// switch-off was replaced.
TEST_F(DailyLoginRewardModalTest, SoundKeepsTheSourceOnForItsLengthAndALaterSoundExtendsIt) {
    DailyLoginRewardModal& modal = MakeModal(0);
    modal.PlayRewardSound();  // 1 s
    RunFor(0.6f);
    modal.PlayIncrementalSound();  // 0.2 s: replaces the switch-off due at 1.1 s
    RunFor(0.2f);
    EXPECT_TRUE(AudioOf(modal).Enabled());
    RunFor(0.2f);
    EXPECT_FALSE(AudioOf(modal).Enabled()) << "off 0.1 s after the later clip";
}

TEST_F(DailyLoginRewardModalTest, CirclesZoomInOneByOneAndStopAtTheLast) {
    struct Case {
        int streak;
        std::vector<std::vector<bool>> steps;  // circles zoomed after each AnimationDuration
    };
    // With three circles, a streak of 2 stops after the second circle, a streak of 5 stops at the
    // third because the row ends, and a streak of 0 zooms none.
    const Case cases[] = {
        {2, {{true, false, false}, {false, true, false}, {false, false, false}}},
        {5, {{true, false, false}, {false, true, false}, {false, false, true}, {false, false, false}}},
        {0, {{false, false, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.streak);
        DailyLoginRewardModal& modal = MakeModal(3);
        modal.Streak = c.streak;
        // The method is called by name through the type information, with the streak set by hand,
        // so Setup and its reward sound do not disturb the audio check.
        modal.Type().CallMethod(&modal, "AnimateCircles");
        // With a positive streak the source must still be off here, as the first circle comes only
        // after one AnimationDuration.
        EXPECT_EQ(AudioOf(modal).Enabled(), c.streak <= 0) << "an empty streak ticks at once";
        for (const std::vector<bool>& expected : c.steps) {
            RunFor(modal.AnimationDuration);
            EXPECT_EQ(TakeCircles(modal), expected);
        }
    }
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Social::Playfab::Testing
