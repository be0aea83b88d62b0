// The end-of-match screen stays invisible and takes no pointer until the match ends.
#include <gtest/gtest.h>

#include "LevelWorld.h"
#include "engine/ui/CanvasGroup.h"
#include "match/hud/EndMatchController.h"

namespace levels_test {
namespace {

using QuarnSoftware::Dunmarch::UI::EndMatchController;

TEST(EndScreenVisibilityTest, TheEndScreenIsHiddenDuringTheMatchAndShownWhenItEnds) {
    for (const char* scene : {"Grapevine", "Chicago", "NewYorkCity"}) {
        SCOPED_TRACE(scene);
        // Each scene gets a fresh world, so ending the match in one cannot show the screen in the
        // next.
        LevelWorld level(scene);
        ASSERT_TRUE(level.loaded);
        level.Step(3);
        auto* screen = level.world.FindObjectOfType<EndMatchController>(true);
        ASSERT_NE(screen, nullptr);
        const engine::GameObject& object = screen->GetGameObject();
        EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(object), 0);
        // Alpha alone is not enough: an invisible screen that still accepted raycasts would
        // swallow clicks meant for the display beneath it.
        EXPECT_FALSE(engine::CanvasGroup::AllowsRaycasts(object));

        screen->EndGame(false);
        // A single Step(1) must be enough for the screen to reach full alpha and accept the
        // pointer.
        level.Step(1);
        EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(object), 1);
        EXPECT_TRUE(engine::CanvasGroup::AllowsRaycasts(object));
    }
}

}  // namespace
}  // namespace levels_test
