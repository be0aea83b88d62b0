/*
 * Drives the map's touch handling by passing hand-made fingers to its handlers, with no real input
 * involved. Dragging is tested with a point where nothing lies, and tapping with boxes placed in
 * front of the camera at the centre of the screen. Taps travel from the touch controller to the
 * selection controller, so the results are read from the locations, the pending scene load and the
 * turned object's yaw.
 */
#include "menus/LevelSelectTouchController.h"

#include "LevelMapFixture.h"
#include "engine/core/Layers.h"
#include "engine/input/Finger.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

// The screen's centre: the camera looks along +z through it.
const engine::Vec2 kCentre{500, 400};
// Near a corner, well away from the boxes at the centre, so a touch here meets nothing tappable.
const engine::Vec2 kEmpty{20, 20};

class LevelSelectTouchControllerTest : public LevelMapFixture {
protected:
    void SetUp() override {
        LevelMapFixture::SetUp();
        // The player is at level 20, so Chicago at 30 stays locked while Grapevine is open.
        BuildMap(20, {{"Grapevine", 1}, {"Chicago", 30}});
        engine::GameObject& cameraObject = world.CreateGameObject("Map Camera");
        engine::GameObject& map = world.CreateGameObject("Map");
        map.GetTransform().SetLocalEulerAngles({10, 90, 0});
        touch = &map.AddComponent<UI::LevelSelectTouchController>();
        touch->Camera = &cameraObject.AddComponent<engine::Camera>();
        touch->SelectionController = controller;
        Frames(1);
    }
    // Makes object a tappable box 10 units ahead, which a tap through the screen's centre meets.
    void Tappable(engine::GameObject& object) {
        // Sets the world position, so the box ends up in front of the camera wherever its parent
        // stands. Two objects made tappable this way overlap, and one must be switched off before
        // the other can be tapped reliably.
        object.GetTransform().SetPosition({0, 0, 10});
        object.SetLayer(engine::Layers::NameToLayer("Enemies"));
        object.AddComponent<engine::BoxCollider>(engine::Vec3{2, 2, 2});
        object.AddComponent<UI::MapSelectable>();
        Frames(1);
    }
    // A marker box under a location, as the map's markers are.
    void Marker(UI::Location& location) {
        Tappable(world.CreateGameObject("Marker Box", &location.GetGameObject().GetTransform()));
    }
    static engine::Finger At(engine::Vec2 position, int index = 0) {
        engine::Finger finger;
        finger.Index = index;
        finger.ScreenPosition = position;
        return finger;
    }
    float Yaw() const { return touch->GetGameObject().GetTransform().LocalEulerAngles().y; }

    UI::LevelSelectTouchController* touch = nullptr;
};

TEST_F(LevelSelectTouchControllerTest, DraggingSidewaysTurnsTheWorldWithinItsRange) {
    struct Case {
        float dragX;
        float yaw;
    };
    // Yaw starts at 90 and falls by one degree for each unit dragged to the right, held between 60
    // and 100. A drag of 30 gives 60 and one of -5 gives 95, while 45 would give 45 and stops at
    // 60, and -30 would give 120 and stops at 100.
    for (const Case& c : {Case{30, 60}, Case{-5, 95}, Case{45, 60}, Case{-30, 100}}) {
        SCOPED_TRACE(c.dragX);
        touch->GetGameObject().GetTransform().SetLocalEulerAngles({10, 90, 0});
        // The first call only starts the tracking; the turn comes from the distance to the second
        // position. Its 7 units of vertical movement must have no effect.
        touch->HandleFingerSet(At(kEmpty));
        touch->HandleFingerSet(At(kEmpty + engine::Vec2{c.dragX, 7}));
        EXPECT_NEAR(Yaw(), c.yaw, 1e-3);
        EXPECT_NEAR(touch->GetGameObject().GetTransform().LocalEulerAngles().x, 10, 1e-3) << "pitch is kept";
        touch->HandleFingerUp(At(kEmpty));
        EXPECT_FALSE(touch->Finger);
    }
}

TEST_F(LevelSelectTouchControllerTest, ASecondFingerAndADragStartedOnAMarkerDoNotTurn) {
    touch->HandleFingerSet(At(kEmpty, 1));
    touch->HandleFingerSet(At(kEmpty + engine::Vec2{20, 0}, 2));
    EXPECT_NEAR(Yaw(), 90, 1e-3) << "another finger is ignored while one is tracked";
    // Releases the tracked finger, so the result below is due to the marker and not to a finger
    // still held.
    touch->HandleFingerUp(At(kEmpty, 1));

    Marker(*locations[0]);
    touch->HandleFingerSet(At(kCentre));
    EXPECT_FALSE(touch->Finger) << "the drag began on a tappable marker";
    touch->HandleFingerSet(At(kCentre + engine::Vec2{20, 0}));
    EXPECT_NEAR(Yaw(), 90, 1e-3);
}

TEST_F(LevelSelectTouchControllerTest, TappingAMarkerOpensItsLocation) {
    Marker(*locations[0]);
    touch->HandleFingerTap(At(kCentre));
    EXPECT_TRUE(locations[0]->IsOpen());
    touch->HandleFingerTap(At(kEmpty));
    EXPECT_TRUE(locations[0]->IsOpen()) << "a tap on nothing changes nothing";
}

TEST_F(LevelSelectTouchControllerTest, OnlyAnUnlockedOptionPlaysAndAfterThatNoTouchCounts) {
    engine::GameObject& locked = locations[1]->LevelSelectOptions[0]->GetGameObject();
    Tappable(locked);
    touch->HandleFingerTap(At(kCentre));
    EXPECT_FALSE(world.Scenes().HasPendingLoad()) << "the option unlocks at level 30";
    // Clears the way for the second option, which is placed at the same spot.
    locked.SetActive(false);
    Frames(1);

    Tappable(locations[0]->LevelSelectOptions[0]->GetGameObject());
    touch->HandleFingerTap(At(kCentre));
    EXPECT_TRUE(world.Scenes().HasPendingLoad());
    EXPECT_FALSE(touch->Enabled());
    // The first load is dropped so that a pending load after the next tap could only come from
    // that tap.
    controller->CancelLoading();
    touch->HandleFingerTap(At(kCentre));
    EXPECT_FALSE(world.Scenes().HasPendingLoad()) << "a second tap does nothing";
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
