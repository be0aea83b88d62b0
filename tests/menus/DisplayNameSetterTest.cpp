// The paid name change (on its modal's template) and the free tutorial name setter: local length
// check, the trimmed request, the busy state and both answers.
#include "core/Constants.h"
#include "tests/menus/ProfileFixture.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using UI::PaidNameChanger;
using UI::TutorialNameSetter;

// Starts each test logged in as OldName with 1000 gold, so a charge of 500 and a changed name both
// show up in Game(). The helpers take the common DisplayNameSetter type, which lets the paid and
// the free setter run through the same steps.
class DisplayNameSetterTest : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        GiveSession();
        Game().Username = "OldName";
        Game().Currency = 1000;
    }

    // Types the name and clicks apply as the user would; false when the click did nothing.
    static bool Apply(UI::DisplayNameSetter& setter, const std::string& typed) {
        setter.NameInputField->SetText(typed);
        return setter.ApplyButton->Raise(engine::EventTriggerType::PointerClick);
    }
    // Both signs must hold at once, so a false result means only that one of them is gone. Tests
    // that need the form fully usable again check the apply control on its own as well.
    static bool Busy(const UI::DisplayNameSetter& setter) {
        return setter.LoadingImage->GetGameObject().ActiveSelf() && !setter.ApplyButton->Enabled();
    }
    static bool ErrorShown(const UI::DisplayNameSetter& setter) {
        return setter.ErrorText->GetGameObject().ActiveSelf();
    }
    void CountSuccesses(UI::DisplayNameSetter& setter) {
        // The counter belongs to the fixture, not to the setter, so successes of several setters
        // in one test add up unless it is reset between them.
        setter.OnSetNameSuccess.AddListener([this] { ++successes; });
    }
    // Answers the second request of a paid rename. The checks come first so that the reply can't
    // go to another request by mistake; a failed ASSERT leaves only this helper, and the calling
    // test goes on.
    void AnswerChangeName(bool success) {
        ASSERT_EQ(Last().operation, "ExecuteCloudScript");
        ASSERT_EQ(Last().body["FunctionName"], "ChangeName");
        Succeed({{"FunctionName", "ChangeName"}, {"FunctionResult", {{"Success", success}}}});
    }

    int successes = 0;
};

TEST_F(DisplayNameSetterTest, PaidNamesOfTwoUnitsOrFewerAreRefusedLocallyAndLongerOnesSentTrimmed) {
    struct Case {
        std::string typed;
        bool sent;
        std::string name;  // as sent
    };
    // The limit lies between two and three units. The emoji case pins down what is counted: "a"
    // plus the emoji is 1 + 2 = 3 units and passes, while counting whole characters would give 2
    // and refuse it.
    const Case cases[] = {
        {"", false, ""},
        {"ab", false, ""},
        {"abc", true, "abc"},
        {"  Bob  ", true, "Bob"},
        // Counted as typed: one letter and two blanks are long enough.
        {" x ", true, "x"},
        // An emoji is two UTF-16 units.
        {"a\xF0\x9F\x98\x80", true, "a\xF0\x9F\x98\x80"},
    };
    PaidNameChanger& changer = BuildModal();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        changer.Setup();
        // A sent case gets no answer in this loop, so its click leaves the control off. Without
        // turning it on by hand, the next Apply would return false and stop the test.
        changer.ApplyButton->SetEnabled(true);
        // One modal serves all the cases and their requests pile up, so each case compares with
        // the count taken just before its own click.
        const std::size_t before = Sent();
        // True for refused names too: the click reaches the handler, and the length check happens
        // inside it.
        ASSERT_TRUE(Apply(changer, c.typed));
        if (!c.sent) {
            EXPECT_EQ(Sent(), before);
            EXPECT_TRUE(ErrorShown(changer));
            EXPECT_EQ(changer.ErrorText->GetText(), PaidNameChanger::VALIDATION_ERROR);
            // A local refusal must leave the form as it was, with no loading image and the apply
            // control on, because no answer will come to restore it.
            EXPECT_FALSE(changer.LoadingImage->GetGameObject().ActiveSelf());
            EXPECT_TRUE(changer.ApplyButton->Enabled());
            continue;
        }
        ASSERT_EQ(Sent(), before + 1);
        EXPECT_EQ(Last().operation, "UpdateUserTitleDisplayName");
        // For "  Bob  " the check sees 7 units but the request carries the 3 that remain after
        // trimming.
        EXPECT_EQ(Last().body["DisplayName"], c.name);
        EXPECT_TRUE(Busy(changer));
        EXPECT_FALSE(ErrorShown(changer));
    }
}

// A paid rename takes two requests in a row: the display name first, then the ChangeName script
// that charges for it. Success, gold and name are checked only after the second answer.
TEST_F(DisplayNameSetterTest, PaidRenameChargesOnceAndRaisesSuccessAfterTheServerConfirms) {
    PaidNameChanger& changer = BuildModal();
    CountSuccesses(changer);
    changer.Setup();
    ASSERT_TRUE(Apply(changer, "NewName"));
    EXPECT_FALSE(Apply(changer, "Other")) << "the apply control is off while the request runs";
    Succeed({{"DisplayName", "NewName"}});
    // The name has been accepted at this point, but the ChangeName request is still open.
    EXPECT_EQ(successes, 0) << "not before the server charged";
    AnswerChangeName(true);
    EXPECT_EQ(successes, 1);
    // 1000 - 500: charged once, although apply was clicked twice.
    EXPECT_EQ(Game().Currency, 500);
    EXPECT_EQ(Game().Username, "NewName");
    EXPECT_FALSE(Busy(changer));
    EXPECT_TRUE(changer.ApplyButton->Enabled());
    EXPECT_FALSE(ErrorShown(changer));
}

// The refusal can come at either request. In the first case the name itself is rejected and
// ChangeName is never answered; in the second the name is accepted and the charge is turned down.
TEST_F(DisplayNameSetterTest, APaidRenameTheBackendRefusesShowsItsMessageAndKeepsTheGold) {
    struct Case {
        const char* stage;
        bool refusedAtName;
    };
    for (const Case c : {Case{"display name", true}, Case{"ChangeName", false}}) {
        SCOPED_TRACE(c.stage);
        PaidNameChanger& changer = BuildModal();
        // Each round adds a listener on a new modal to the same counter, so both the counter and
        // the gold start afresh.
        successes = 0;
        CountSuccesses(changer);
        Game().Currency = 1000;
        ASSERT_TRUE(Apply(changer, "Taken"));
        if (c.refusedAtName) {
            Fail("Name not available");
        } else {
            Succeed({{"DisplayName", "Taken"}});
            // This refusal is not a failed call: the script request succeeds and its result holds
            // Success = false, so the setter has to look inside the result.
            AnswerChangeName(false);
        }
        EXPECT_TRUE(ErrorShown(changer));
        // The name refusal shows the text passed to Fail. The ChangeName reply holds nothing but
        // the flag, so the sentence with the price is put together on the client.
        EXPECT_EQ(changer.ErrorText->GetText(),
                  c.refusedAtName ? "Name not available" : "Not enough currency. Need 500");
        EXPECT_TRUE(changer.ApplyButton->Enabled());
        EXPECT_FALSE(changer.LoadingImage->GetGameObject().ActiveSelf());
        EXPECT_EQ(Game().Currency, 1000);
        EXPECT_EQ(successes, 0);
        // The old modal goes, and a frame runs, before the next round builds its own.
        world.Destroy(changer.GetGameObject());
        Frames(1);
    }
}

TEST_F(DisplayNameSetterTest, SetupEmptiesTheInputWithoutItsChangeEventAndHidesErrorAndLoading) {
    PaidNameChanger& changer = BuildModal();
    // Two units are refused locally, which leaves the error visible and gives Setup something to
    // hide. The loading image is switched on by hand below, since a local refusal doesn't show it.
    ASSERT_TRUE(Apply(changer, "ab"));
    changer.NameInputField->SetText("typed");
    changer.LoadingImage->GetGameObject().SetActive(true);
    int changes = 0;
    // Subscribed after the text was typed, so only a change event raised by Setup itself could be
    // counted.
    changer.NameInputField->OnValueChanged.Subscribe([&](const std::string&) { ++changes; });
    changer.Setup();
    EXPECT_EQ(changer.NameInputField->GetText(), "");
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(ErrorShown(changer));
    EXPECT_FALSE(changer.LoadingImage->GetGameObject().ActiveSelf());
}

TEST_F(DisplayNameSetterTest, TheChargeIsMirroredEvenWhenTheModalIsGoneBeforeTheAnswer) {
    PaidNameChanger& changer = BuildModal();
    ASSERT_TRUE(Apply(changer, "NewName"));
    // The modal disappears while the first request is open, so both answers arrive without it. The
    // ChangeName request must still go out, which AnswerChangeName checks, and the gold must still
    // drop from 1000 to 500.
    world.Destroy(changer.GetGameObject());
    Frames(1);
    Succeed({{"DisplayName", "NewName"}});
    AnswerChangeName(true);
    EXPECT_EQ(Game().Currency, 500);
}

// Keeps the session, the 1000 gold and the helpers of the base fixture and adds only the form. The
// paid tests do not run again for this class, because TEST_F binds each test to the one fixture it
// names.
class TutorialNameSetterTest : public DisplayNameSetterTest {
protected:
    // The tutorial's form, built like the scene builds it (its error text is the scene's).
    TutorialNameSetter& MakeSetter() {
        engine::GameObject& root = Make("Name Form", {0, 0}, {600, 300});
        // Inactive until all references are assigned, so the setter does not come to life with
        // empty fields.
        root.SetActive(false);
        auto& input = Make("Input", {0, 50}, {400, 60}, &root).AddComponent<engine::InputField>();
        auto& error = Make("Error", {0, -20}, {500, 60}, &root).AddComponent<engine::Text>();
        // The text is in place before the setter exists. Tests compare with it later to prove that
        // the setter shows the error without rewriting it.
        error.SetText(kSceneError);
        error.GetGameObject().SetActive(false);
        auto& apply = Make("Apply", {0, -100}, {200, 60}, &root).AddComponent<engine::EventTrigger>();
        auto& loading = Make("Loading", {150, -100}, {60, 60}, &root).AddComponent<engine::Image>();
        loading.GetGameObject().SetActive(false);
        auto& setter = root.AddComponent<TutorialNameSetter>();
        setter.NameInputField = &input;
        setter.ErrorText = &error;
        setter.ApplyButton = &apply;
        setter.LoadingImage = &loading;
        root.SetActive(true);
        CountSuccesses(setter);
        return setter;
    }
    static constexpr const char* kSceneError = "Pick a longer name";
};

TEST_F(TutorialNameSetterTest, ShortNamesShowTheScenesErrorAndSendNothing) {
    TutorialNameSetter& setter = MakeSetter();
    ASSERT_TRUE(Apply(setter, "ab"));
    EXPECT_EQ(Sent(), 0u);
    EXPECT_TRUE(ErrorShown(setter));
    EXPECT_EQ(setter.ErrorText->GetText(), kSceneError);
}

TEST_F(TutorialNameSetterTest, TheFreeNameIsSetWithoutChangingTheGold) {
    TutorialNameSetter& setter = MakeSetter();
    ASSERT_TRUE(Apply(setter, " Ann Lee "));
    EXPECT_EQ(Last().operation, "UpdateUserTitleDisplayName");
    // The blank inside the name is removed too, not just those at the ends: the 9 typed characters
    // become 6.
    EXPECT_EQ(Last().body["DisplayName"], "AnnLee");
    EXPECT_TRUE(Busy(setter));
    Succeed({{"DisplayName", "AnnLee"}});
    // One answer is enough here, as there is no charge to wait for.
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(Sent(), 1u) << "no paid confirmation follows";
    EXPECT_EQ(Game().Currency, 1000);
    EXPECT_EQ(Game().Username, "AnnLee");
    EXPECT_FALSE(Busy(setter));
}

TEST_F(TutorialNameSetterTest, ARefusedFreeNameShowsTheScenesErrorAndCanBeRetried) {
    TutorialNameSetter& setter = MakeSetter();
    ASSERT_TRUE(Apply(setter, "Taken"));
    Fail("Name not available");
    EXPECT_TRUE(ErrorShown(setter));
    // The backend's own text is not shown, unlike in the paid change; the wording of the scene
    // stays.
    EXPECT_EQ(setter.ErrorText->GetText(), kSceneError);
    EXPECT_EQ(successes, 0);
    // A true result proves that the refusal turned the apply control back on, and the next line
    // that a second request really went out.
    EXPECT_TRUE(Apply(setter, "Free"));
    EXPECT_EQ(Last().body["DisplayName"], "Free");
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
