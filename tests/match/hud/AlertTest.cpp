// The alert banner and its feeder: queueing, kind colours, round events and power-up alerts.
#include "match/hud/Alert.h"

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/ui/Text.h"
#include "match/hud/AlertManager.h"
#include "powerups/PowerupManager.h"
#include "tests/core/RuntimeFixture.h"
#include "tests/match/AnimatorProbe.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using AlertType = UI::Alert::AlertType;
using EventType = RoundSpawner::RoundEventType;

// Three clearly different colours, so that a label's colour tells which kind of alert set it.
const engine::Color kInfo{0, 0, 1, 1};
const engine::Color kWarning{1, 1, 0, 1};
const engine::Color kDeath{1, 0, 0, 1};

class AlertTest : public RuntimeFixture {
protected:
    // The animator, the label and the colour table are attached before the object is activated, so
    // the banner finds them in place when it starts.
    void SetUp() override {
        RuntimeFixture::SetUp();
        alert = &Prepare<UI::Alert>("Alert");
        engine::GameObject& object = alert->GetGameObject();
        animator = &AddAnimatorProbe(object, {"Appear", "Disappear"});
        label = &object.AddComponent<engine::Text>();
        alert->Text = label;
        alert->MessageTypes = {
            {AlertType::INFO, kInfo}, {AlertType::WARNING, kWarning}, {AlertType::DEATH, kDeath}};
        object.SetActive(true);
    }

    // What the banner's disappear animation does when it has played.
    void FinishDisappearing() {
        // The trigger is cleared by hand because the probe does not play the animation. If it
        // stayed set, the next message would seem to disappear too early. OnFinishDisappear is
        // then what brings up the next message in the queue.
        ASSERT_TRUE(animator->IsTriggerSet("Disappear"));
        animator->ResetTrigger("Disappear");
        alert->OnFinishDisappear();
    }

    UI::Alert* alert = nullptr;
    engine::Animator* animator = nullptr;
    engine::Text* label = nullptr;
};

// The first alert is shown at once and the other two wait in the queue. Each one leaves only when
// the disappear animation reports that it has finished, so the queue advances by that callback and
// not by the timer alone.
TEST_F(AlertTest, MessagesOfOneFrameFollowOneAnotherInOrder) {
    alert->ShowAlert(AlertType::WARNING, "Starting Level 1");
    alert->ShowAlert(AlertType::INFO, "Activated Grenade!");
    alert->ShowAlert(AlertType::DEATH, "Oh no! You died!");
    struct Shown {
        const char* text;
        engine::Color color;
    };
    float shownAt = 0;
    for (const Shown& expected : {Shown{"Starting Level 1", kWarning}, Shown{"Activated Grenade!", kInfo},
                                  Shown{"Oh no! You died!", kDeath}}) {
        SCOPED_TRACE(expected.text);
        EXPECT_EQ(label->GetText(), expected.text);
        EXPECT_EQ(label->GetColor(), expected.color);
        EXPECT_TRUE(animator->IsTriggerSet("Appear"));
        // Cleared so that the next turn of the loop sees a trigger raised by its own message.
        animator->ResetTrigger("Appear");
        // Hidden after MessageTime seconds, not before.
        StepTo(shownAt + 4.75f);
        EXPECT_FALSE(animator->IsTriggerSet("Disappear"));
        // The message time is 5 s, and the checks at 4.75 and 5.25 s enclose it.
        StepTo(shownAt + 5.25f);
        FinishDisappearing();
        // Each message's time counts from when it came up, which is the end of the previous one's
        // disappearance, so delays do not shorten later messages.
        shownAt = Now();
    }
    // After the third message the banner is idle: nothing is queued, and finishing did not trigger
    // another appearance.
    EXPECT_FALSE(alert->IsAlertDisplayed);
    EXPECT_TRUE(alert->MessageQueue.empty());
    EXPECT_FALSE(animator->IsTriggerSet("Appear"));
}

TEST_F(AlertTest, KindWithoutColourKeepsThePreviousColourAndWarns) {
    // Leaves DEATH without an entry. The text must still be shown, while the colour and the stored
    // messageType stay those of the INFO alert before it.
    alert->MessageTypes = {{AlertType::INFO, kInfo}};
    alert->ShowAlert(AlertType::INFO, "Level 1 Completed");
    StepTo(5.25f);
    FinishDisappearing();
    alert->ShowAlert(AlertType::DEATH, "Oh no! You died!");
    EXPECT_EQ(label->GetText(), "Oh no! You died!");
    EXPECT_EQ(label->GetColor(), kInfo);
    EXPECT_EQ(alert->messageType.AlertType, AlertType::INFO);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "No MessageType mapped for : DEATH. Retaining previous colors and sprite"),
              1);
}

class AlertManagerTest : public AlertTest {
protected:
    void SetUp() override {
        AlertTest::SetUp();
        // The round controller and the power-up manager stay inactive; they serve only as the
        // owners of the events that the alert manager listens to. That keeps rounds and power-ups
        // from raising alerts of their own.
        round = &Prepare<RoundSpawner>("Round (never created)");
        powerups = &Prepare<Powerups::PowerupManager>("Powerups (never created)");
        manager = &Prepare<UI::AlertManager>("Alerts");
        manager->Alert = alert;
        manager->RoundSpawner = round;
        manager->PowerupManager = powerups;
        // Activated after its three references are set, since it needs them to subscribe. After
        // the step that follows, events raised by a test reach the banner.
        manager->GetGameObject().SetActive(true);
        world.Step(kFrame);
    }

    // Shows the event's alert alone and answers the text and colour it got.
    std::pair<std::string, engine::Color> Shown(const std::function<void()>& raise) {
        // ShowAlert queues a message while another is displayed. Resetting the flag and the queue
        // makes the raised event's alert appear immediately, so the label can be read without
        // stepping the time.
        alert->IsAlertDisplayed = false;
        alert->MessageQueue.clear();
        raise();
        return {label->GetText(), label->GetColor()};
    }

    RoundSpawner* round = nullptr;
    Powerups::PowerupManager* powerups = nullptr;
    UI::AlertManager* manager = nullptr;
};

TEST_F(AlertManagerTest, RoundEventsShowTheirTextInTheirKind) {
    struct Case {
        EventType type;
        const char* message;
        engine::Color color;
    };
    // Five event types map to three kinds: the start of a round and a boss are warnings, a cleared
    // round and a dead boss are information, and the player's death has its own colour.
    for (const Case& c :
         {Case{EventType::START, "Starting Level 2", kWarning},
          Case{EventType::BOSS_SPAWN, "BOSS LEVEL!", kWarning},
          Case{EventType::END, "Level 2 Completed", kInfo}, Case{EventType::BOSS_DIE, "Boss down", kInfo},
          Case{EventType::PLAYER_DIE, "Oh no! You died!", kDeath}}) {
        SCOPED_TRACE(c.message);
        const auto [text, color] = Shown([&] { round->OnRoundEvent.Invoke(c.type, c.message); });
        EXPECT_EQ(text, c.message);
        EXPECT_EQ(color, c.color);
    }
}

TEST_F(AlertManagerTest, UsedPowerupShowsAnInfoAlert) {
    // The event carries just the power-up's name; the manager builds the sentence around it.
    const auto [text, color] = Shown([&] { powerups->OnSpawnPowerup.Invoke("DoubleDamage"); });
    EXPECT_EQ(text, "Activated DoubleDamage!");
    EXPECT_EQ(color, kInfo);
}

TEST_F(AlertManagerTest, NoBannerIsHarmless) {
    // Emptied after the manager has subscribed, so the event still arrives and the manager has to
    // cope with the missing banner. The label keeps its initial empty text.
    manager->Alert = {};
    round->OnRoundEvent.Invoke(EventType::START, "Starting Level 1");
    EXPECT_EQ(label->GetText(), "");
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
