/*
 * Feeds scripted touches to the input system and checks the finger events and Finger state that
 * come out. Touches are queued on the source, a Step of 0.1 s polls them, and the fixture's
 * listeners write the resulting events as strings such as "Tap:3x1" into one shared list, so one
 * comparison covers both content and order. Within a step, downs come before updates, updates
 * before lifts, and a tap follows its lift.
 */
#include <gtest/gtest.h>

#include "InputTestSupport.h"

using namespace testing_support;
using engine::Finger;
using engine::Vec2;

namespace {

struct FingerTrackerTest : InputFixture {
    std::vector<std::string> events;
    // Declared after events and in the derived struct, so the callbacks are detached while the
    // list and the base's world still exist.
    std::vector<engine::ScopedSubscription<Finger&>> subscriptions;

    FingerTrackerTest() {
        Listen(input.OnFingerDown, "Down");
        Listen(input.OnFingerUpdate, "Update");
        Listen(input.OnFingerUp, "Up");
        Listen(input.OnFingerTap, "Tap");
    }
    void Listen(engine::Event<Finger&>& event, std::string name) {
        subscriptions.emplace_back(event, [this, name](Finger& finger) {
            std::string entry = name + ":" + std::to_string(finger.Index);
            if (name == "Tap")
                entry += "x" + std::to_string(finger.TapCount);
            events.push_back(entry);
        });
    }
    std::vector<std::string> StepEvents() {
        // Earlier steps leave entries behind, as Tap does; clearing first limits the result to
        // this step.
        events.clear();
        Step();
        return events;
    }
    void Tap(int id, Vec2 at) {
        source->TouchDown(id, at);
        Step();
        source->TouchUp(id);
        Step();
    }
};

using Events = std::vector<std::string>;

TEST_F(FingerTrackerTest, FingersGoDownUpdateAndLiftInOrder) {
    source->TouchDown(7, {100, 200});
    EXPECT_EQ(StepEvents(), (Events{"Down:7", "Update:7"}));
    // The pointer is kept across later steps, so the tracker has to leave a Finger at the same
    // address while other fingers join and lift.
    const Finger* first = input.FindFinger(7);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->WentDown);
    EXPECT_EQ(first->StartScreenPosition, Vec2(100, 200));
    EXPECT_EQ(first->LastScreenPosition, Vec2(100, 200));
    EXPECT_EQ(first->Age, 0);

    source->TouchMove(7, {110, 205});
    source->TouchDown(3, {1500, 300});
    EXPECT_EQ(StepEvents(), (Events{"Down:3", "Update:7", "Update:3"}));
    EXPECT_FALSE(first->WentDown);
    EXPECT_EQ(first->StartScreenPosition, Vec2(100, 200));
    EXPECT_EQ(first->LastScreenPosition, Vec2(100, 200));
    EXPECT_EQ(first->ScreenPosition, Vec2(110, 205));
    EXPECT_EQ(first->ScreenDelta(), Vec2(10, 5));
    EXPECT_NEAR(first->Age, 0.1f, 1e-5);
    ASSERT_EQ(input.Fingers().size(), 2u);
    EXPECT_EQ(input.Fingers()[0], first);

    source->TouchMove(7, {130, 210});
    source->TouchUp(3);
    EXPECT_EQ(StepEvents(), (Events{"Update:7", "Up:3", "Tap:3x1"}));
    EXPECT_EQ(first->LastScreenPosition, Vec2(110, 205));
    EXPECT_FALSE(input.FindFinger(3)->IsActive);  // readable for the rest of its last frame
    EXPECT_EQ(input.Fingers().size(), 1u);

    source->TouchUp(7);
    EXPECT_EQ(StepEvents(), (Events{"Up:7"}));  // held 0.3 s: no tap
    EXPECT_TRUE(input.FindFinger(7)->WentUp);
    Step();
    EXPECT_EQ(input.FindFinger(7), nullptr);
    EXPECT_EQ(input.FindFinger(3), nullptr);
}

TEST_F(FingerTrackerTest, TapCountsFollowTheRecentTaps) {
    std::vector<int> counts;
    input.OnFingerTap.Subscribe([&](Finger& finger) { counts.push_back(finger.TapCount); });
    // Different finger ids still extend one run: a single idle step between taps is short enough,
    // and offsets of at most 20 per axis are close enough, which gives 1, 2, 3.
    Tap(1, {500, 500});
    Step();
    Tap(2, {520, 490});
    Step();
    Tap(1, {510, 500});
    Step();
    Step();
    Step();
    Tap(4, {510, 500});   // 0.3 s after the last tap ended
    Tap(5, {1800, 100});  // at once, but far away
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 1, 1}));
}

TEST_F(FingerTrackerTest, SlowOrMovingFingerIsNoTap) {
    source->TouchDown(1, {100, 100});
    Step();
    source->TouchMove(1, {100, 250});  // a swipe
    Step();
    source->TouchUp(1);
    EXPECT_EQ(StepEvents(), (Events{"Up:1"}));
    source->TouchDown(2, {100, 100});
    for (int i = 0; i < 3; ++i)
        Step();
    source->TouchUp(2);
    EXPECT_EQ(StepEvents(), (Events{"Up:2"}));
}

// Both changes arrive in one poll. The finger is already lifted by then, so it gets no Update.
TEST_F(FingerTrackerTest, TouchShorterThanAFrameStillGoesDownLiftsAndTaps) {
    source->TouchDown(9, {40, 60});
    source->TouchUp(9);
    EXPECT_EQ(StepEvents(), (Events{"Down:9", "Up:9", "Tap:9x1"}));
}

TEST_F(FingerTrackerTest, ReusedIdAfterALiftIsANewFinger) {
    source->TouchDown(1, {10, 10});
    Step();
    source->TouchUp(1);
    source->TouchDown(1, {900, 400});
    // Two fingers share index 1 in this step: Down and Update belong to the new one, Up and Tap to
    // the old one, so the index alone does not tell them apart.
    EXPECT_EQ(StepEvents(), (Events{"Down:1", "Update:1", "Up:1", "Tap:1x1"}));
    ASSERT_EQ(input.Fingers().size(), 1u);
    EXPECT_EQ(input.Fingers()[0]->StartScreenPosition, Vec2(900, 400));
}

class ListedTouches : public engine::InputSource {
public:
    void Poll(engine::InputSnapshot& snapshot) override { snapshot.touches = touches; }
    std::vector<std::string> JoystickNames() const override { return {}; }
    std::vector<engine::TouchSnapshot> touches;
};

TEST_F(FingerTrackerTest, TouchTheSourceStopsReportingIsLifted) {
    auto listed = std::make_shared<ListedTouches>();
    input.SetSource(listed);
    listed->touches = {{5, {300, 300}, true}};
    Step();
    // No lift is sent here; an id missing from the poll ends the finger at its last known
    // position.
    listed->touches.clear();
    EXPECT_EQ(StepEvents(), (Events{"Up:5", "Tap:5x1"}));
    EXPECT_EQ(input.FindFinger(5)->ScreenPosition, Vec2(300, 300));
    EXPECT_EQ(input.ScreenSize(), Vec2(0));  // this source reports no screen
}

TEST_F(FingerTrackerTest, ListenerMayUnsubscribeWhileFingersAreReported) {
    // Captured by reference because the value is known only once Subscribe returns. Two fingers
    // over two steps would make four calls, so one call shows that removal already holds for the
    // second finger of the same step.
    engine::EventToken token = 0;
    int heard = 0;
    token = input.OnFingerUpdate.Subscribe([&](Finger&) {
        ++heard;
        input.OnFingerUpdate.Unsubscribe(token);
    });
    source->TouchDown(1, {0, 0});
    source->TouchDown(2, {5, 5});
    Step();
    Step();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(input.ScreenSize(), Vec2(1920, 1080));
}

}  // namespace
