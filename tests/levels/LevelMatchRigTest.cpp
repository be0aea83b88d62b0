// The match rig of each arena as shipped: the round controller reaches the end-of-match screen, the
// extra-life offer, the power-ups, the pickups and the bosses, and the screen comes up at a defeat.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LevelWorld.h"
#include "core/Constants.h"
#include "core/GlobalGameVariables.h"
#include "core/Pauser.h"
#include "core/SimpleProgressBar.h"
#include "enemies/AliveEnemyManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Text.h"
#include "match/InGameUI.h"
#include "match/NavMeshAgentSpawner.h"
#include "match/RoundSpawner.h"
#include "match/hud/AlertManager.h"
#include "match/hud/EndMatchController.h"
#include "match/hud/EndScreenRoles.h"
#include "match/hud/LevelUpReward.h"
#include "match/hud/UsePowerupUI.h"
#include "online/store/OptInAdModal.h"
#include "player/Player.h"
#include "player/SimpleCameraFollow.h"
#include "powerups/PlayerPowerupManager.h"
#include "powerups/PowerupManager.h"
#include "powerups/PowerupRoundSource.h"
#include "ui_toolkit/Page.h"

namespace levels_test {
namespace {

using Constants = QuarnSoftware::Dunmarch::Utility::Constants;
using QuarnSoftware::Dunmarch::RoundSpawner;
using QuarnSoftware::Dunmarch::Utility::GlobalGameVariables;
namespace UI = QuarnSoftware::Dunmarch::UI;

class LevelMatchRigTest : public ::testing::TestWithParam<const char*> {
protected:
    // The user data must be in place before the level is built, since the match picks its
    // power-ups from it. A fatal failure in here makes the test body be skipped, so the tests may
    // use round without checking it again.
    void SetUp() override {
        GlobalGameVariables::ResetInstance();
        // A loadout of two power-ups: only theirs may reach the match.
        GlobalGameVariables::Instance().UserData.Grenade_Equipped = true;
        GlobalGameVariables::Instance().UserData.Health_Equipped = true;
        level = std::make_unique<LevelWorld>(GetParam());
        ASSERT_TRUE(level->loaded);
        level->Step(2);
        round = level->world.FindObjectOfType<RoundSpawner>();
        ASSERT_NE(round, nullptr);
    }
    // The world goes first, while the global variables it was loaded with still exist. The reset
    // then keeps the loadout and the paused state from leaking into the next test.
    void TearDown() override {
        level.reset();
        GlobalGameVariables::ResetInstance();
    }

    // The round controller holds the screen under a more general type. The result is null both for
    // an empty reference and for an object of another class, so callers assert it before use.
    UI::EndMatchController* Screen() const {
        return dynamic_cast<UI::EndMatchController*>(round->EndMatchController.Get());
    }

    std::unique_ptr<LevelWorld> level;
    // Owned by the world inside level, so it is valid only until TearDown destroys that world.
    RoundSpawner* round = nullptr;
};

TEST_P(LevelMatchRigTest, TheRoundControllerReachesEveryPieceOfTheMatch) {
    UI::EndMatchController* screen = Screen();
    ASSERT_NE(screen, nullptr);
    // The links must run both ways: the screen has to point back at the very round controller that
    // leads to it.
    EXPECT_EQ(screen->Spawner.Get(), round);
    EXPECT_NE(screen->Pauser.Get(), nullptr);
    // Screen and round controller must share one pauser, not merely have one each.
    EXPECT_EQ(screen->Pauser.Get(), round->Pauser.Get());
    EXPECT_NE(screen->ProgressIndicator.Get(), nullptr);
    EXPECT_NE(screen->RewardsNotification.Get(), nullptr);
    EXPECT_NE(screen->Services.Get(), nullptr);
    // The cast makes this fail for a modal of the wrong class as well as for a missing one.
    EXPECT_NE(dynamic_cast<UI::AroundPlayerLeaderboard*>(screen->LeaderboardModal.Get()), nullptr);

    auto* offer = dynamic_cast<UI::IAP::OptInAdModal*>(round->OptInAdModal.Get());
    ASSERT_NE(offer, nullptr);
    EXPECT_NE(offer->VideoAdPlayer.Get(), nullptr);
    EXPECT_NE(round->HealthSpawner.Get(), nullptr);
    // Fatal, because the next line reads through this reference.
    ASSERT_NE(round->Spawner.Get(), nullptr);
    EXPECT_NE(round->Spawner->BossSpawner.Get(), nullptr);

    auto* player = level->world.FindObjectOfType<QuarnSoftware::Dunmarch::Player>();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->PowerupManager.Get(), nullptr);
    EXPECT_NE(player->PowerupManager->RoundSpawner.Get(), nullptr);
}

TEST_P(LevelMatchRigTest, OnlyTheLoadoutsPowerupsGetPoolsAndButtons) {
    QuarnSoftware::Dunmarch::Powerups::PowerupManager* manager = round->PowerupManager.Get();
    ASSERT_NE(manager, nullptr);
    std::vector<std::string> kept;
    for (const auto& holder : manager->Powerups)
        kept.push_back(holder.Powerup ? holder.Powerup->Name : "(none)");
    // Compared unsorted, so the manager's own order counts: Health comes before Grenade, although
    // SetUp equips them the other way round. An entry without a power-up shows as "(none)" and
    // fails the comparison instead of being dereferenced.
    EXPECT_EQ(kept, (std::vector<std::string>{"Health", "Grenade"}));
    EXPECT_EQ(manager->Pools.size(), 2u);
    std::vector<std::string> buttons;
    for (UI::UsePowerupUI* button : level->world.FindObjectsOfType<UI::UsePowerupUI>())
        buttons.push_back(button->PowerupName);
    // The order in which the world lists its objects is not part of this check, so the button
    // names are sorted first.
    std::sort(buttons.begin(), buttons.end());
    EXPECT_EQ(buttons, (std::vector<std::string>{"Grenade", "Health"}));
    for (UI::AlertManager* alerts : level->world.FindObjectsOfType<UI::AlertManager>())
        EXPECT_EQ(alerts->PowerupManager.Get(), manager);
}

// Without a backend session every upload attempt is refused: the screen still comes up, titled,
// and ends with the failure of its last attempt.
TEST_P(LevelMatchRigTest, ADefeatBringsUpTheEndScreen) {
    UI::EndMatchController* screen = Screen();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->Canvas.Get(), nullptr);
    // Establishes that the canvas starts switched off; otherwise the later check for an enabled
    // canvas would prove nothing.
    EXPECT_FALSE(screen->Canvas->Enabled());
    round->EndGame();
    level->Step(2);
    EXPECT_TRUE(screen->GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(screen->Canvas->Enabled());
    ASSERT_NE(screen->TitleText.Get(), nullptr);
    EXPECT_EQ(screen->TitleText->GetText(), "Game Over");
    EXPECT_TRUE(GlobalGameVariables::Instance().IsPaused);
    // A null answer would mean that the upload attempts have not finished within the two steps,
    // which is a different failure from a refused upload.
    ASSERT_NE(screen->FinalUploadAnswer(), nullptr);
    EXPECT_FALSE(screen->FinalUploadAnswer()->IsSuccess);
}

// The outermost canvas above a graphic (itself included), enabled or not: the end-of-match screen's
// canvas is switched on only when the screen comes up.
const engine::Canvas* OutermostCanvas(const engine::GameObject& object) {
    // Walks from the object up to the root and overwrites the result at each canvas, so the last
    // one found wins. For a graphic under an inner canvas under a root canvas this gives the root
    // canvas; with no canvas on the way it stays null.
    const engine::Canvas* outermost = nullptr;
    for (const engine::Transform* at = &object.GetTransform(); at; at = at->Parent()) {
        if (const auto* canvas = at->GetGameObject().GetComponent<engine::Canvas>())
            outermost = canvas;
    }
    return outermost;
}

TEST_P(LevelMatchRigTest, EveryMatchScreenIsDrawnAndClickableOnTheScreen) {
    auto* hud = level->world.FindObjectOfType<UI::InGameUI>(true);
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(round->OptInAdModal.Get(), nullptr);
    ASSERT_NE(Screen(), nullptr);
    // The entries hold references, so each object must be asserted non-null before this point. The
    // offer is reached through a type that is not itself a Component, hence the cast; it throws if
    // the object behind it is none.
    const struct {
        const char* name;
        const engine::GameObject& root;
    } screens[] = {
        {"display", hud->GetGameObject()},
        {"extra-life offer", dynamic_cast<engine::Component&>(*round->OptInAdModal).GetGameObject()},
        {"end screen and leaderboard", Screen()->GetGameObject()}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.name);
        std::vector<engine::Graphic*> graphics;
        screen.root.GetComponentsInChildren(graphics, true);
        // Without this, a screen with no graphics would pass the loop below unchecked.
        ASSERT_FALSE(graphics.empty());
        for (const engine::Graphic* graphic : graphics) {
            SCOPED_TRACE(graphic->GetGameObject().Name());
            const engine::Canvas* canvas = OutermostCanvas(graphic->GetGameObject());
            ASSERT_NE(canvas, nullptr) << "drawn by no canvas";
            // A canvas below a plain parent object would also be the outermost one found, so being
            // outermost does not yet prove that it is a root.
            EXPECT_EQ(canvas->GetGameObject().GetTransform().Parent(), nullptr) << "not a root canvas";
            EXPECT_EQ(canvas->RenderMode, engine::CanvasRenderMode::ScreenSpaceOverlay);
            EXPECT_NE(canvas->GetGameObject().GetComponent<engine::GraphicRaycaster>(), nullptr)
                << "its clicks would reach nothing";
        }
    }
    const engine::Canvas* display = OutermostCanvas(hud->GetGameObject());
    ASSERT_NE(display, nullptr);
    EXPECT_TRUE(display->Enabled() && display->IsScreenSpaceRoot()) << "the display shows from the start";
    const engine::Canvas* offer =
        OutermostCanvas(dynamic_cast<engine::Component&>(*round->OptInAdModal).GetGameObject());
    ASSERT_NE(offer, nullptr);
    // Strictly greater, because equal sorting orders would not settle which of the two is in
    // front.
    EXPECT_GT(offer->SortingOrder, display->SortingOrder) << "the offer covers the display";
}

// Runs each test of the suite once per arena, and each run loads its own world.
INSTANTIATE_TEST_SUITE_P(Arenas, LevelMatchRigTest,
                         ::testing::Values(Constants::LEVEL_GRAPEVINE, Constants::LEVEL_NEW_YORK_CITY,
                                           Constants::LEVEL_CHICAGO));

}  // namespace
}  // namespace levels_test

namespace levels_test {
namespace {

// Where the main camera is with each camera setting: carried by the player's body (turning with it)
// when the camera rotates with the player, at the follow offset in world axes with the fixed camera.
class LevelCameraTest : public ::testing::TestWithParam<const char*> {
protected:
    // The camera setting is written before the level is built so that the scene starts with it. A
    // failed assertion leaves only this function, so callers must check HasFatalFailure before
    // touching the pointers. Calling it again replaces the world, which makes earlier camera and
    // body pointers invalid; both are looked up anew here.
    void Load(bool fixedCamera) {
        GlobalGameVariables::ResetInstance();
        GlobalGameVariables::Instance().IsFixedCamera = fixedCamera;
        level = std::make_unique<LevelWorld>(GetParam());
        ASSERT_TRUE(level->loaded);
        level->Step(2);
        camera = engine::Camera::Main(level->world);
        auto* player = level->world.FindObjectOfType<QuarnSoftware::Dunmarch::Player>();
        ASSERT_NE(player, nullptr);
        body = player->PlayerObject.Get();
        ASSERT_NE(camera, nullptr);
        ASSERT_NE(body, nullptr);
    }
    void TearDown() override {
        level.reset();
        GlobalGameVariables::ResetInstance();
    }
    engine::Vec3 CameraFromBody() const {
        return camera->GetTransform().Position() - body->GetTransform().Position();
    }
    // The camera's view direction on the ground plane.
    engine::Vec3 FlatView() const {
        // Dropping y and normalising leaves only the heading: (0, -0.6, 0.8) becomes (0, 0, 1).
        // The camera must not look straight down, since a zero vector has no direction to
        // normalise.
        engine::Vec3 view = camera->GetTransform().Forward();
        view.y = 0;
        return glm::normalize(view);
    }
    void TurnBody(float yawDegrees) {
        // Sets an absolute yaw instead of adding to the current one, then steps so that the camera
        // can react to the turn.
        body->GetTransform().SetRotation(engine::math::Euler(0, yawDegrees, 0));
        level->Step(2);
    }

    std::unique_ptr<LevelWorld> level;
    engine::Camera* camera = nullptr;
    engine::GameObject* body = nullptr;
};

TEST_P(LevelCameraTest, TheCameraFollowsTheBodyAsEachSettingWants) {
    struct Case {
        bool fixedCamera;
        bool carriedByBody;
    };
    // Exactly one mechanism may move the camera in each setting: the follow component with the
    // fixed camera, or the body's transform as its parent.
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.fixedCamera ? "fixed camera" : "camera turns with the player");
        Load(c.fixedCamera);
        if (HasFatalFailure())
            return;
        auto* follow = camera->GetGameObject().GetComponent<QuarnSoftware::Utility::SimpleCameraFollow>();
        ASSERT_NE(follow, nullptr);
        EXPECT_EQ(follow->Enabled(), c.fixedCamera);
        EXPECT_EQ(camera->GetTransform().IsChildOf(body->GetTransform()), c.carriedByBody);
        const engine::Vec3 offset = CameraFromBody();
        EXPECT_GT(offset.y, 5.0f) << "above the body";
        // The dot product measures the offset along the body's heading. With the body facing (0,
        // 0, 1), an offset of (0, 12, -8) gives -8, which is more than five units behind.
        EXPECT_LT(glm::dot(offset, body->GetTransform().Forward()), -5.0f) << "behind the body";
        EXPECT_LT(camera->GetTransform().Forward().y, -0.3f) << "looking down";
        if (c.fixedCamera) {
            EXPECT_NEAR(glm::distance(offset, follow->Offset), 0.0f, 0.05f);
        }
        // Positive z means in front of the camera; x and y are not tested here.
        EXPECT_GT(camera->WorldToViewportPoint(body->GetTransform().Position()).z, 0)
            << "the body is in view";
    }
}

TEST_P(LevelCameraTest, TheCameraTurnsWithTheBodyUnlessItIsFixed) {
    for (const bool fixedCamera : {false, true}) {
        SCOPED_TRACE(fixedCamera ? "fixed camera" : "camera turns with the player");
        Load(fixedCamera);
        if (HasFatalFailure())
            return;
        // Both values are copied before the turn, because the camera and the body move in place.
        const engine::Vec3 viewBefore = FlatView();
        const engine::Vec3 offsetBefore = CameraFromBody();
        TurnBody(90);
        const engine::Vec3 bodyForward = body->GetTransform().Forward();
        if (fixedCamera) {
            // Both vectors have unit length, so a dot product above 0.99 allows about 8 degrees of
            // deviation.
            EXPECT_GT(glm::dot(FlatView(), viewBefore), 0.99f) << "the fixed camera keeps its heading";
            EXPECT_NEAR(glm::distance(CameraFromBody(), offsetBefore), 0.0f, 0.05f);
        } else {
            EXPECT_GT(glm::dot(FlatView(), bodyForward), 0.99f) << "looking where the body faces";
            // A quarter turn brings the dot product near 0. As TurnBody sets yaw 90 outright, this
            // also relies on the view starting along yaw 0 or 180.
            EXPECT_LT(std::abs(glm::dot(FlatView(), viewBefore)), 0.05f) << "turned by a quarter";
            EXPECT_LT(glm::dot(CameraFromBody(), bodyForward), -5.0f) << "still behind the body";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Arenas, LevelCameraTest,
                         ::testing::Values(Constants::LEVEL_GRAPEVINE, Constants::LEVEL_NEW_YORK_CITY,
                                           Constants::LEVEL_CHICAGO));

}  // namespace
}  // namespace levels_test
