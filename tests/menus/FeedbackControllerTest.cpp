// The feedback page: the store page after a first positive answer, the feedback mail otherwise.
#include "core/Constants.h"
#include "engine/render/Application.h"
#include "engine/ui/InputField.h"
#include "menus/FeedbackController.h"
#include "online/AuthenticationContext.h"
#include "tests/menus/MenuFixture.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using Social::ReviewPrompter;
using Utility::Constants;

// Wires a feedback controller, a review prompter and a page on the menu's stack. Next() is called
// twice in a round: the first call opens the submit page, the second sends. A yes in the prompter
// leads to the store as long as no review is stored in the preferences; otherwise a mail is
// opened. The application records the opened addresses, which is what the tests read.
class FeedbackControllerTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        StartMenu();
        application = &engine::Application::Of(world);
        // Fixed values, because the model ends the mail and the identifier ends the store address.
        application->SetDeviceModel("Pixel 7");
        application->SetIdentifier("com.quarn.dunmarch");
        // Loading the menu scene removed the toolkit's own canvas: everything goes under the menu.
        engine::GameObject& root = menu->GetGameObject();
        feedbackPage = &Make("Feedback Page", {}, {800, 600}, &root).AddComponent<UI::MainMenu2::Page>();
        engine::GameObject& object = Make("Feedback", {}, {800, 600}, &root);
        // Held inactive while the fields are filled in, so that the components start with all
        // their references set.
        object.SetActive(false);
        prompter = &object.AddComponent<ReviewPrompter>();
        promptInput = &Make("Prompt Input", {}, {1, 1}, &object);
        prompter->InputField = engine::Handle<engine::GameObject>(promptInput);
        prompter->YesText =
            engine::Handle<engine::Text>(&Make("Yes", {}, {1, 1}, &object).AddComponent<engine::Text>());
        feedback = &object.AddComponent<UI::FeedbackController>();
        feedback->MainMenu = engine::Handle<UI::MainMenu2>(menu);
        feedback->ReviewPrompter = engine::Handle<ReviewPrompter>(prompter);
        input = &Make("Feedback Text", {}, {200, 40}, &object).AddComponent<engine::InputField>();
        feedback->FeedbackText = engine::Handle<engine::InputField>(input);
        feedback->ContentAnimator = engine::Handle<engine::Animator>(&MakeContentAnimator(object));
        object.SetActive(true);
        Frames(1);
        // Pushed last, so the feedback page is on top and a test can see whether a submission
        // closed it.
        menu->PushPage(*feedbackPage);
    }
    // An animator that knows the content's two triggers and keeps them until read.
    engine::Animator& MakeContentAnimator(engine::GameObject& parent) {
        auto controller = std::make_shared<engine::AnimatorController>();
        for (const char* trigger : {"SlideIn", "SlideOut"})
            controller->Parameters.push_back({trigger, "Trigger", nullptr});
        engine::ControllerLayer layer;
        layer.Name = "Base";
        layer.States.push_back({"Idle", 1, true, 1, {}});
        controller->Layers.push_back(layer);
        auto& animator = Make("Content", {}, {1, 1}, &parent).AddComponent<engine::Animator>();
        animator.SetController(controller);
        return animator;
    }
    // Writes the feedback and presses the submit page's button.
    void SubmitFeedback(const std::string& text) {
        // The order matters: this first call empties the text field, so words written before it
        // would be lost. The second call then submits what was typed in between.
        feedback->Next();
        input->SetText(text);
        feedback->Next();
    }
    std::size_t Opened() const { return application->OpenedUrls().size(); }
    const std::string& LastUrl() const { return application->OpenedUrls().back(); }

    engine::Application* application = nullptr;
    UI::MainMenu2::Page* feedbackPage = nullptr;
    ReviewPrompter* prompter = nullptr;
    engine::GameObject* promptInput = nullptr;
    UI::FeedbackController* feedback = nullptr;
    engine::InputField* input = nullptr;
};

TEST_F(FeedbackControllerTest, NextOpensTheSubmitPageWithAnEmptyText) {
    input->SetText("old words");
    int changes = 0;
    // Subscribed after the old words were set, so the count stays 0 only if Next() clears the
    // field silently.
    input->OnValueChanged.Subscribe([&](const std::string&) { ++changes; });
    feedback->Next();
    EXPECT_EQ(input->GetText(), "");
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(TakeTrigger(*feedback->ContentAnimator.Get(), "SlideIn"));
    EXPECT_TRUE(feedback->ShowingSubmitPage);
    EXPECT_EQ(Opened(), 0u);
}

TEST_F(FeedbackControllerTest, SubmitSendsTheMailWithTheIdsAndClosesThePage) {
    prompter->ClickedYes = false;
    // Switched on so that the check further down can see the submission hide it again.
    promptInput->SetActive(true);
    SubmitFeedback("More maps + guns please");
    ASSERT_EQ(Opened(), 1u);
    // Blanks become %20 and the plus sign %2B, since some readers take a bare plus for a blank.
    // %0D%0A is a line break: two of them leave an empty line after the player's words, then the
    // player id and the device model follow on lines of their own.
    EXPECT_EQ(LastUrl(), std::string("mailto:") + feedback->SupportAddress +
                             "?subject=Quarn%20Dunmarch%20Feedback&body=More%20maps%20%2B%20guns%20please"
                             "%0D%0A%0D%0A" +
                             PLAYER_ID + "%0D%0APixel%207");
    EXPECT_FALSE(feedback->ShowingSubmitPage);
    EXPECT_TRUE(TakeTrigger(*feedback->ContentAnimator.Get(), "SlideOut"));
    EXPECT_FALSE(promptInput->ActiveSelf());
    EXPECT_EQ(prompter->YesText.Get()->GetText(), "Yes");
    EXPECT_NE(Top(), feedbackPage);
}

TEST_F(FeedbackControllerTest, FeedbackWithoutALoginNamesNoPlayer) {
    // Without a login there is no player id. The mail must still open, with a fixed sentence in
    // the place of the id.
    Game().AuthenticationContext.reset();
    SubmitFeedback("hi");
    ASSERT_EQ(Opened(), 1u);
    EXPECT_NE(LastUrl().find("body=hi%0D%0A%0D%0AUnknown%20PFID.%20Not%20logged%20in.%0D%0APixel%207"),
              std::string::npos)
        << LastUrl();
}

TEST_F(FeedbackControllerTest, FirstYesOpensTheStoreInsteadOfTheMail) {
    prompter->ClickedYes = true;
    // Empty text will do, because the store branch sends no mail.
    SubmitFeedback("");
    ASSERT_EQ(Opened(), 1u);
    EXPECT_EQ(LastUrl(), "https://play.google.com/store/apps/details?id=com.quarn.dunmarch");
    // Stored as the string "True", the same value the next test writes to stand for an earlier
    // review. It is what turns a later yes into a mail.
    EXPECT_EQ(preferences.GetString(Constants::REVIEWED_APPLICATION, ""), "True");
    EXPECT_EQ(Top(), feedbackPage) << "the page stays";
    EXPECT_TRUE(feedback->ShowingSubmitPage);
}

TEST_F(FeedbackControllerTest, YesAfterAReviewSendsTheMail) {
    preferences.SetString(Constants::REVIEWED_APPLICATION, "True");
    prompter->ClickedYes = true;
    SubmitFeedback("great");
    ASSERT_EQ(Opened(), 1u);
    // rfind with position 0 can match only at the very start, so this is a prefix test.
    EXPECT_EQ(LastUrl().rfind("mailto:", 0), 0u);
    // The submission resets the answer, so the next round doesn't start with the old yes.
    EXPECT_FALSE(prompter->ClickedYes);
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
