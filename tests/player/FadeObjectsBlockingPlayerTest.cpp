// Fading the scenery between the camera and the player, and bringing it back.
#include "player/FadeObjectsBlockingPlayer.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/core/FadeDrawingExpectations.h"
#include "tests/player/FadeViewWorld.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

// Alpha at which a blocker's fade-out ends, whatever alpha it started from.
constexpr float kFaded = 0.33f;

// Moves the player in and out of the camera's line of sight and watches the fader's list, its
// running fades and the blockers' materials.
class FadeObjectsBlockingPlayerTest : public FadeViewWorld {
protected:
    // The fader's first check runs in its start, before blockers made after it have started.
    FadeObjectsBlockingPlayer& MakeFader() {
        engine::GameObject& object = world.CreateGameObject("View Fader");
        // Kept inactive so that StartFader can fill in the fields before the component starts.
        object.SetActive(false);
        fader = &object.AddComponent<FadeObjectsBlockingPlayer>();
        return *fader;
    }

    FadeObjectsBlockingPlayer& StartFader(int fadeFps = 30, int checksPerSecond = 10) {
        // A fader made earlier is reused. Tests that need it to start before their blockers call
        // MakeFader first, then create the blockers, then come here.
        if (!fader)
            MakeFader();
        engine::GameObject& object = fader->GetGameObject();
        fader->LayerMask = engine::Layers::GetMask({"ViewBlocker"});
        fader->Player = &playerObject;
        fader->Camera = camera;
        fader->FadeFPS = fadeFps;
        fader->ChecksPerSecond = checksPerSecond;
        object.SetActive(true);
        // This one frame starts the fader and runs its first view check, so the list can be tested
        // right after the call.
        world.Step(kFrame);
        return *fader;
    }

    bool IsListed(engine::GameObject& blocker) const {
        for (const auto& listed : fader->ObjectsBlockingView) {
            // An entry may refer to an object destroyed since the last check, so it is tested
            // before it is followed.
            if (listed && &listed->GetGameObject() == &blocker)
                return true;
        }
        return false;
    }

    void ExpectTransparentDrawing(engine::GameObject& blocker, bool transparent) {
        ExpectFadeDrawing(MaterialOf(blocker), transparent);
    }

    // Frames until the next view check has listed or unlisted the blocker.
    void RunUntilListed(engine::GameObject& blocker, bool listed) {
        // 200 frames of 1 ms span two check intervals at 10 checks per second. The bound keeps a
        // fader that never reacts from hanging the test.
        for (int frame = 0; frame < 200 && IsListed(blocker) != listed; ++frame)
            world.Step(kFrame);
        ASSERT_EQ(IsListed(blocker), listed);
    }

    FadeObjectsBlockingPlayer* fader = nullptr;
};

TEST_F(FadeObjectsBlockingPlayerTest, AWallFadesWhileItHidesThePlayerAndComesBackAfter) {
    engine::GameObject& wall = MakeBlocker("Wall", {0, 0, -5}, {2, 4, 0.2f});
    StartFader();
    EXPECT_TRUE(IsListed(wall)) << "the check runs from the start";
    ExpectTransparentDrawing(wall, true);
    EXPECT_EQ(fader->RunningCoroutines.size(), 1u);
    // A fade takes ten steps of 1/30 s, about 0.333 s; 0.37 s leaves room for each step ending on
    // a whole frame.
    RunFor(0.37f);
    EXPECT_NEAR(AlphaOf(wall), kFaded, 1e-5f);
    EXPECT_TRUE(fader->RunningCoroutines.empty()) << "the fade-out has ended";
    EXPECT_FLOAT_EQ(MaterialOf(wall).MainColor().r, 0.5f) << "only the alpha changes";

    // The line from the camera to (10, 0, 0) crosses the wall's depth at x 5, well outside the
    // wall, which ends at x 1.
    playerObject.GetTransform().SetPosition({10, 0, 0});
    // Up to 0.1 s until the next check, then about 0.333 s of fading in.
    RunFor(0.44f);
    EXPECT_FALSE(IsListed(wall));
    EXPECT_FLOAT_EQ(AlphaOf(wall), 1.0f);
    ExpectTransparentDrawing(wall, false);
    EXPECT_TRUE(fader->RunningCoroutines.empty());
}

TEST_F(FadeObjectsBlockingPlayerTest, BlockersThatHaveNotStartedYetFadeAllTheSame) {
    // Made before the walls, so the fader's first check meets blockers that have not started.
    MakeFader();
    engine::GameObject& near = MakeBlocker("Near", {0, 0, -5}, {2, 4, 0.2f});
    engine::GameObject& far = MakeBlocker("Far", {0, 0, -3}, {2, 4, 0.2f});
    StartFader();
    EXPECT_EQ(fader->ObjectsBlockingView.size(), 2u) << "told apart by their positions from the first check";
    RunFor(0.37f);
    EXPECT_NEAR(AlphaOf(near), kFaded, 1e-5f);
    EXPECT_NEAR(AlphaOf(far), kFaded, 1e-5f);
}

TEST_F(FadeObjectsBlockingPlayerTest, OfTwoWallsOnlyTheOneNoLongerInTheWayComesBack) {
    engine::GameObject& narrow = MakeBlocker("Narrow", {0, 0, -5}, {2, 4, 0.2f});
    engine::GameObject& wide = MakeBlocker("Wide", {0, 0, -3}, {12, 4, 0.2f});
    StartFader();
    RunFor(0.4f);
    EXPECT_NEAR(AlphaOf(narrow), kFaded, 1e-5f);
    EXPECT_NEAR(AlphaOf(wide), kFaded, 1e-5f);
    // The ray to (3, 0, 0) passes the narrow wall at x 1.5 and the wide one at x 2.1.
    playerObject.GetTransform().SetPosition({3, 0, 0});
    // The narrow wall ends at x 1 and is missed at 1.5; the wide one reaches x 6 and is still hit
    // at 2.1. The time covers one check interval and a full fade-in.
    RunFor(0.5f);
    EXPECT_FALSE(IsListed(narrow));
    EXPECT_FLOAT_EQ(AlphaOf(narrow), 1.0f);
    EXPECT_TRUE(IsListed(wide));
    EXPECT_NEAR(AlphaOf(wide), kFaded, 1e-5f);
    ExpectTransparentDrawing(wide, true);
    EXPECT_EQ(fader->ObjectsBlockingView.size(), 1u);
}

TEST_F(FadeObjectsBlockingPlayerTest, BlockersWithoutAFadingObjectOrOutsideTheMaskAreLeftAlone) {
    // Each blocker fails one condition only: this one is on the right layer without a
    // FadingObject, the next has one but is on a layer outside the mask.
    engine::GameObject& plain = MakeBlocker("Plain", {0, 0, -6}, {2, 4, 0.2f}, false);
    engine::GameObject& otherLayer = MakeBlocker("Other Layer", {0, 0, -4}, {2, 4, 0.2f}, true, "Default");
    StartFader();
    RunFor(0.5f);
    EXPECT_TRUE(fader->ObjectsBlockingView.empty());
    EXPECT_FLOAT_EQ(AlphaOf(plain), 1.0f);
    EXPECT_FLOAT_EQ(AlphaOf(otherLayer), 1.0f);
    // Alpha alone would not reveal a material switched to transparent drawing, so the render queue
    // is checked as well.
    EXPECT_EQ(MaterialOf(otherLayer).StoredRenderQueue(), engine::Material::kShaderQueue);
}

TEST_F(FadeObjectsBlockingPlayerTest, OnlyTheTenNearestBlockersOfACheckFade) {
    std::vector<engine::GameObject*> walls;
    // The walls stand 0.7 apart from z -9 to z -1.3, all between the camera at -10 and the player
    // at 0. The last two are therefore left out by the limit of ten and not by their position.
    for (int i = 0; i < 12; ++i)
        walls.push_back(&MakeBlocker("Wall " + std::to_string(i), {0, 0, -9 + 0.7f * static_cast<float>(i)},
                                     {2, 2, 0.1f}));
    StartFader();
    RunFor(0.5f);
    EXPECT_EQ(fader->ObjectsBlockingView.size(), 10u);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(IsListed(*walls[i]), i < 10);
        EXPECT_NEAR(AlphaOf(*walls[i]), i < 10 ? kFaded : 1.0f, 1e-5f);
    }
}

TEST_F(FadeObjectsBlockingPlayerTest, AReplacingFadeStartsFromItsOwnFirstStep) {
    engine::GameObject& wall = MakeBlocker("Wall", {0, 0, -5}, {2, 4, 0.2f});
    StartFader();
    RunFor(0.05f);
    ASSERT_GT(AlphaOf(wall), 0.5f) << "still fading out";
    playerObject.GetTransform().SetPosition({10, 0, 0});
    RunUntilListed(wall, false);
    // The fade-out had reached only about 0.8 by now, but the new fade does not go on from there:
    // its first step gives 0.33 + 0.1 * 0.67 = 0.397.
    EXPECT_NEAR(AlphaOf(wall), kFaded + 0.1f * (1 - kFaded), 1e-4f) << "a tenth of the way back in";

    RunFor(0.2f);
    ASSERT_LT(AlphaOf(wall), 1.0f) << "still fading in";
    playerObject.GetTransform().SetPosition({0, 0, 0});
    RunUntilListed(wall, true);
    // A fade-out step is 1/31 to 1/30 s: about a tenth of the way down.
    EXPECT_GE(AlphaOf(wall), 1 - (1 - kFaded) * 0.1f - 1e-4f);
    // The two bounds work out to about 0.933 and 0.935, so the fade-out too restarts near full
    // alpha instead of continuing from the half-finished fade-in.
    EXPECT_LE(AlphaOf(wall), 1 - (1 - kFaded) * 3.0f / 31 + 1e-4f);
    ExpectTransparentDrawing(wall, true);
}

TEST_F(FadeObjectsBlockingPlayerTest, AnObjectThatStartsSeeThroughFadesBackToItsOwnAlpha) {
    // Starts at alpha 0.8, so a fade-in that aimed for 1 would overshoot, and one that waited for
    // 1 while stopping at 0.8 would never end.
    engine::GameObject& glass = MakeBlocker("Glass", {0, 0, -5}, {2, 4, 0.2f}, true, "ViewBlocker", 0.8f);
    StartFader();
    RunFor(0.4f);
    EXPECT_NEAR(AlphaOf(glass), kFaded, 1e-5f);
    playerObject.GetTransform().SetPosition({10, 0, 0});
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(AlphaOf(glass), 0.8f);
    ExpectTransparentDrawing(glass, false);
    EXPECT_TRUE(fader->RunningCoroutines.empty()) << "the fade-in ended";
}

TEST_F(FadeObjectsBlockingPlayerTest, ADestroyedBlockerLeavesTheList) {
    engine::GameObject& wall = MakeBlocker("Wall", {0, 0, -5}, {2, 4, 0.2f});
    StartFader();
    RunFor(0.05f);
    // Destroyed in the middle of its fade-out, so both the list entry and the running fade have to
    // be dropped; 0.2 s gives the fader two check intervals to do it.
    world.Destroy(wall);
    RunFor(0.2f);
    EXPECT_TRUE(fader->ObjectsBlockingView.empty());
    EXPECT_TRUE(fader->RunningCoroutines.empty());
}

TEST_F(FadeObjectsBlockingPlayerTest, RatesBelowOneAreReportedAndTheDefaultsUsed) {
    engine::GameObject& wall = MakeBlocker("Wall", {0, 0, -5}, {2, 4, 0.2f});
    // Zero rates would give no usable step or check interval. The fade below still finishes within
    // the usual 0.37 s, which shows that the fallback rates are in effect.
    StartFader(0, 0);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "has FadeFPS 0"), 1u);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "has ChecksPerSecond 0"), 1u);
    RunFor(0.37f);
    EXPECT_NEAR(AlphaOf(wall), kFaded, 1e-5f);
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
