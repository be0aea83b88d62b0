/*
 * Steps the clock to the last frame before the expected disable time and then exactly to it, after
 * re-enabling the object and after calling Reset.
 */
#include "core/SimpleTimedDisable.h"

#include "RuntimeFixture.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

class SimpleTimedDisableTest : public RuntimeFixture {};

TEST_F(SimpleTimedDisableTest, EachEnableCountsFromTheStart) {
    engine::GameObject& banner = world.CreateGameObject("Banner");
    banner.AddComponent<Utility::SimpleTimedDisable>().DisableTime = 3;
    StepTo(2);
    banner.SetActive(false);
    // Enabling again at 2 restarts the full 3 s, so the banner goes at 5 instead of 3.
    banner.SetActive(true);
    StepTo(4.75f);
    EXPECT_TRUE(banner.ActiveSelf());
    StepTo(5);
    EXPECT_FALSE(banner.ActiveSelf());
}

TEST_F(SimpleTimedDisableTest, ResetPostponesTheDisable) {
    engine::GameObject& banner = world.CreateGameObject("Banner");
    auto& timer = banner.AddComponent<Utility::SimpleTimedDisable>();
    StepTo(9);
    // DisableTime keeps its default of 10 here: restarted at 9, the countdown ends at 19.
    timer.Reset();
    StepTo(18.75f);
    EXPECT_TRUE(banner.ActiveSelf());
    StepTo(19);
    EXPECT_FALSE(banner.ActiveSelf());
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
