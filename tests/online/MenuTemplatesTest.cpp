// The templates of the daily login reward modal and the account page in assets/Templates/Menus.
#include <gtest/gtest.h>

#include "core/PlatformServices.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/base/Log.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/World.h"
#include "engine/render/RenderTypes.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/UiTypes.h"
#include "online/DailyLoginRewardModal.h"
#include "online/OnlineTypes.h"
#include "online/PlayFabAccountRecovery.h"
#include "tests/support/TempDirectory.h"
#include "ui_toolkit/UiToolkitTypes.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab::Testing {
namespace {

// The templates are loaded from the real assets, so a renamed object or a lost reference in them
// fails here. The log is declared first and the world last, so the capture already runs while the
// world is constructed.
class MenuTemplatesTest : public ::testing::Test {
protected:
    static engine::WorldConfig Config() {
        engine::WorldConfig config;
        config.assetRoot = std::string(DUNMARCH_SOURCE_DIR) + "/assets";
        return config;
    }

    // The types from the engine, the toolkit and the online code are registered before a test
    // builds its template, since the templates are made of components from all of them.
    void SetUp() override {
        engine::RegisterCoreTypes();
        engine::RegisterAnimationTypes();
        engine::RegisterAudioTypes();
        engine::RegisterRenderTypes();
        engine::RegisterUiTypes();
        UI::RegisterUiToolkitTypes();
        RegisterOnlineTypes();
        Utility::PlatformServices::SetPreferences(&preferences);
    }
    void TearDown() override { Utility::PlatformServices::Reset(); }

    // Loads a template, puts it into the world and lets one frame pass before looking for the
    // component. Only the root object is searched, and the result is null when the template is
    // missing or the root has no such component, so callers assert it first.
    template <class T>
    T* Build(const std::string& path) {
        engine::Template source = world.Assets().LoadTemplate(path);
        EXPECT_TRUE(source) << path;
        engine::GameObject* root = source ? world.Instantiate(source) : nullptr;
        world.Step(0.02f);
        return root ? root->GetComponent<T>() : nullptr;
    }

    // Covers everything logged since the fixture was made, so problems met while loading the
    // template count as well as those from the calls after it.
    void ExpectNoErrors() const {
        for (const auto& entry : log.Entries())
            EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.message;
    }

    engine::LogCapture log;
    engine::testing::TempDirectory directory;
    engine::Preferences preferences{directory / "prefs.json"};
    engine::World world{Config()};
};

TEST_F(MenuTemplatesTest, DailyLoginRewardModalIsWired) {
    auto* modal = Build<DailyLoginRewardModal>("Templates/Menus/DailyLoginRewardModal");
    ASSERT_NE(modal, nullptr);
    // The references that are followed further down are asserted, not just expected, because the
    // test would otherwise go through an empty one.
    ASSERT_TRUE(modal->RewardContainer);
    EXPECT_FALSE(modal->RewardContainer->ActiveSelf());
    ASSERT_TRUE(modal->RewardText);
    ASSERT_TRUE(modal->DailyLoginRewardNotification);
    ASSERT_TRUE(modal->DailyLoginRewardNotification->Text);
    ASSERT_EQ(modal->OrderedCircles.size(), 7u) << "one per day of the login reward table";
    for (const auto& circle : modal->OrderedCircles)
        EXPECT_TRUE(circle);
    EXPECT_TRUE(modal->audioSource);

    // Setup is run on the loaded modal because set references alone do not show that they lead to
    // the right objects: the amount must appear in the notification's own text.
    Models::DailyRewardResponse response;
    response.IsRewardedLogin = true;
    response.Reward = 50;
    response.Streak = 1;
    modal->Setup(response);
    EXPECT_TRUE(modal->RewardContainer->ActiveSelf());
    EXPECT_EQ(modal->DailyLoginRewardNotification->Text->GetText(), "50 GP!");
    ExpectNoErrors();
}

TEST_F(MenuTemplatesTest, AccountPageIsWired) {
    auto* page = Build<PlayFabAccountRecovery>("Templates/Menus/AccountPage");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->Container);
    // The loops go over the addresses of the fields, so they look at the page's own references
    // without copying them, and fields of one type share one check.
    for (const auto* field : {&page->RegisterEmailAddressInputField, &page->RegisterPasswordInputField,
                              &page->RegisterPasswordInputField2, &page->RecoverEmailAddressInputField,
                              &page->RecoverPasswordInputField})
        EXPECT_TRUE(*field);
    for (const auto* text : {&page->RegisterErrorText, &page->AccountLinkingInfoText, &page->RecoverErrorText,
                             &page->AlreadyRegisteredText})
        EXPECT_TRUE(*text);
    for (const auto* button :
         {&page->RegisterButton, &page->StartRecoveryProcessButton, &page->RecoverButton})
        EXPECT_TRUE(*button);
    EXPECT_TRUE(page->RegisterLoadingIndicator);
    EXPECT_TRUE(page->RecoverLoadingIndicator);
    ASSERT_TRUE(page->RegisterPasswordInputField);
    EXPECT_EQ(page->RegisterPasswordInputField->ContentType, engine::InputContentType::Password);
    ASSERT_TRUE(page->AlreadyRegisteredText && page->RegisterErrorText);
    // The notice for registered players must start hidden, or a new player would see it on opening
    // the page.
    EXPECT_FALSE(page->AlreadyRegisteredText->GetGameObject().ActiveSelf());

    // The form is still empty, so the attempt stops at the first check, the e-mail address. This
    // shows that the error text is wired and gets switched on, and it needs no login or backend.
    page->TryCreateAccount();
    EXPECT_TRUE(page->RegisterErrorText->GetGameObject().ActiveSelf());
    EXPECT_EQ(page->RegisterErrorText->GetText(), "Email Address is required.");
    ExpectNoErrors();
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Social::Playfab::Testing
