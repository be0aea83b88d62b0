// The assignments, news and review page templates load quietly with every reference wired.
#include "menus/DailyAssignmentManager.h"
#include "menus/FeedbackController.h"
#include "menus/NewsDisplayer.h"
#include "menus/ReviewPrompter.h"
#include "menus/SceneButtonBindings.h"
#include "tests/menus/MenuFixture.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

// Each test builds one template, checks that its handles resolve, and ends with OnlyInformation,
// since a template may have every checked handle set and still have logged a problem.
class MenuPageTemplatesTest : public MenuFixture {
protected:
    // Stops at the first entry that is not information and puts its message in the test output. It
    // takes no starting index, so entries logged before the template was built count too.
    bool OnlyInformation() const {
        for (const engine::LogEntry& entry : log.Entries())
            if (entry.level != engine::LogLevel::Info) {
                ADD_FAILURE() << entry.message;
                return false;
            }
        return true;
    }
};

TEST_F(MenuPageTemplatesTest, AssignmentsPanelHasThreeWiredCards) {
    // GetComponent looks at the instance's root, so the manager has to sit on the template's top
    // object.
    auto* panel = BuildTemplate("Templates/Menus/Assignments").GetComponent<UI::DailyAssignmentManager>();
    ASSERT_NE(panel, nullptr);
    // One missing handle fails the whole condition, and the output does not say which one.
    EXPECT_TRUE(panel->SubtitleText.Get() && panel->AssignmentsImage.Get() && panel->AdPlayer.Get() &&
                panel->RefreshAssignmentsButton.Get());
    ASSERT_EQ(panel->Assignments.size(), 3u);
    for (const auto& handle : panel->Assignments) {
        UI::AssignmentUI* card = handle.Get();
        // Fatal, because the lines below dereference the card.
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(card->Title.Get() && card->Description.Get() && card->ProgressBar.Get() &&
                    card->RewardAmountText.Get() && card->ProgressText.Get() && card->LoadingAnimator.Get() &&
                    card->CollectButton.Get() && card->CollectAdButton.Get() &&
                    card->CollectedAnimator.Get());
        EXPECT_TRUE(card->ProgressBar->ProgressBarImage.Get());
    }
    EXPECT_TRUE(OnlyInformation());
}

TEST_F(MenuPageTemplatesTest, NewsPageIsWired) {
    auto* news = BuildTemplate("Templates/Menus/News").GetComponent<UI::NewsDisplayer>();
    ASSERT_NE(news, nullptr);
    EXPECT_TRUE(news->ScrollView.Get() && news->Text.Get() && news->LoadingIndicator.Get() &&
                news->NotificationPopover.Get() && news->NewNewsImage.Get());
    EXPECT_TRUE(OnlyInformation());
}

TEST_F(MenuPageTemplatesTest, ReviewPageIsWired) {
    engine::GameObject& page = BuildTemplate("Templates/Menus/Review");
    auto* prompter = page.GetComponent<Social::ReviewPrompter>();
    auto* feedback = page.GetComponentInChildren<UI::FeedbackController>(true);
    ASSERT_TRUE(prompter && feedback);
    // The prompt lives outside the feedback page (whose widgets are off until it is pushed), and its
    // answers push that page.
    auto* feedbackPage = feedback->GetGameObject().GetComponent<QuarnSoftware::UI::Utility::Page>();
    ASSERT_NE(feedbackPage, nullptr);
    // A null result means that the search upwards from the prompt meets no page, so the prompt
    // does not depend on one being pushed.
    EXPECT_EQ(prompter->PromptForReviewObject->GetGameObject()
                  .GetComponentInParent<QuarnSoftware::UI::Utility::Page>(),
              nullptr);
    auto* pusher = page.GetComponent<UI::PagePusher>();
    ASSERT_NE(pusher, nullptr);
    // Compares with the page found through the feedback controller, so a pusher wired to some
    // other page fails even though its handle is set.
    EXPECT_EQ(pusher->Page.Get(), feedbackPage);
    EXPECT_TRUE(prompter->MessageText.Get() && prompter->InputField.Get() &&
                prompter->PromptForReviewObject.Get() && prompter->YesText.Get());
    // The link back must lead to the prompter of this same instance; being set is not enough.
    EXPECT_EQ(feedback->ReviewPrompter.Get(), prompter);
    EXPECT_TRUE(feedback->FeedbackText.Get() && feedback->ContentAnimator.Get());
    // ActiveSelf reads the object's own flag, so the input field must be switched off itself and
    // not merely sit under an inactive parent.
    EXPECT_FALSE(prompter->InputField->ActiveSelf());
    EXPECT_TRUE(OnlyInformation());
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
