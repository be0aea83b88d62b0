/*
 * Checks that a popover sets the fade trigger of its animator once per change of visibility and
 * stays silent on a repeated call. The fixture puts both components on one object and steps a
 * frame before the test body starts. Triggers are read through TakeTrigger, so each read also
 * clears the way for the next.
 */
#include "ui_toolkit/Popover.h"

#include "ToolkitWorld.h"

namespace QuarnSoftware::Testing {
namespace {

using UI::Popover;

class PopoverTest : public ToolkitWorld {
protected:
    PopoverTest() {
        engine::GameObject& object = Make("Tooltip");
        animator = &AddAnimator(object);
        popover = &object.AddComponent<Popover>();
        Frames(1);
    }
    Popover* popover = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(PopoverTest, ShowAndHideSetTheirTriggerOnlyOnAChange) {
    EXPECT_FALSE(popover->IsVisible);
    popover->Show();
    EXPECT_TRUE(TakeTrigger(*animator, "FadeIn"));
    popover->Show();
    // The read above cleared the trigger, so false here means the second Show set nothing.
    EXPECT_FALSE(TakeTrigger(*animator, "FadeIn")) << "already shown";
    popover->Hide();
    EXPECT_TRUE(TakeTrigger(*animator, "FadeOut"));
    popover->Hide();
    EXPECT_FALSE(TakeTrigger(*animator, "FadeOut"));
    EXPECT_FALSE(popover->IsVisible);
}

TEST_F(PopoverTest, ToggleFlipsTheVisibility) {
    popover->Toggle();
    EXPECT_TRUE(popover->IsVisible);
    EXPECT_TRUE(TakeTrigger(*animator, "FadeIn"));
    popover->Toggle();
    EXPECT_FALSE(popover->IsVisible);
    EXPECT_TRUE(TakeTrigger(*animator, "FadeOut"));
}

TEST_F(PopoverTest, APopoverWithoutAnimatorStillTracksItsVisibility) {
    auto& bare = Make("Bare").AddComponent<Popover>();
    Frames(1);
    bare.Show();
    EXPECT_TRUE(bare.IsVisible);
    // An empty log shows that the missing animator is not reported either.
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
}  // namespace QuarnSoftware::Testing
