// The profile page built from its template: the statistics and unlock lists, the account id, the
// copied popover, the social texts, the links and the name-change entry.
#include <algorithm>

#include "core/Constants.h"
#include "engine/ui/LayoutGroup.h"
#include "menus/BuyMoreCurrencyModal.h"
#include "tests/menus/ProfileFixture.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using UI::ProfilePage;
using Utility::Constants;

class ProfilePageTest : public ProfileFixture {};

TEST_F(ProfilePageTest, ReadableNamesSplitCamelCaseAndRenameItems) {
    struct Case {
        std::string item;
        std::string shown;
    };
    // The empty name must come back empty. The last item is UTF-8 text whose capital U+00DC (bytes
    // C3 9C) follows a lower-case letter, so the split has to recognise non-ASCII capitals as
    // letters and not cut between their two bytes. The literals are broken into pieces because a
    // hex escape swallows every hex digit after it: without the breaks, the "c" of "cole" and the
    // "b" of "ber" would become part of the escapes.
    const Case cases[] = {
        {"ZombiesKilled", "Zombies Killed"},
        {"DoubleDamagePowerupsUsed", "Damage Powerups Used"},
        {"InvulnerabilityPowerupsUsed", "Invlun Powerups Used"},
        {"M4A1Experience", "M4A1 Experience"},
        {"GatlingKills", "Minigun Kills"},
        {"RapidFire", "Rapid Fire"},
        {"Level", "Level"},
        // The first pattern splits before a capital followed by a lower-case letter after a
        // non-lower-case one, wherever that falls.
        {"AK74uExperience", "AK7 4u Experience"},
        {"SMAWKills", "SMAW Kills"},
        {"", ""},
        {"\xC3\x89"
         "cole\xC3\x9C"
         "ber",
         "\xC3\x89"
         "cole \xC3\x9C"
         "ber"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(ProfilePage::GetDisplayFriendlyName(c.item), c.shown);
    }
}

// The counters are set before Setup because the rows are compared with the values the game state
// holds when the lists are built.
TEST_F(ProfilePageTest, StatisticsListShowsEveryCounterButTheHiddenOnesInDeclaredOrder) {
    ProfilePage& page = BuildPage();
    auto& stats = Game().PlayerStats;
    stats.Level = 12;
    stats.ZombiesKilled = 1234567;
    stats.DoubleDamagePowerupsUsed = 3;
    stats.WeeklyScore = 99;
    page.Setup();

    std::vector<Row> rows = Rows(*page.StatScrollView);
    int counters = 0;
    // Counting the int fields by reflection keeps the expected row count in step with the model: a
    // new int counter raises it by one without an edit here. A new counter that the page hides
    // needs the 6 below raised as well.
    Social::Playfab::Models::PlayerStats::StaticType().ForEachField(
        &stats, [&](const engine::FieldRef& field) { counters += field.As<int>() ? 1 : 0; });
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(counters - 6));
    EXPECT_EQ(rows.front(), (Row{"Level", "12"}));
    // Six counters are looked for under their display names. The seventh entry is the unsplit
    // spelling of one of them, so the row is caught even if its name reached the list without the
    // space.
    for (const char* hidden : {"Round Duration", "Round Completed", "Weekly Score", "Daily Score",
                               "Challenge1 Score", "Challenge2 Score", "Challenge1Score"}) {
        SCOPED_TRACE(hidden);
        EXPECT_TRUE(
            std::none_of(rows.begin(), rows.end(), [&](const Row& row) { return row.name == hidden; }));
    }
    // Yields the row's index, which serves both to read a value and to compare the order of two
    // rows.
    auto position = [&](const std::string& name) {
        auto it = std::find_if(rows.begin(), rows.end(), [&](const Row& row) { return row.name == name; });
        EXPECT_NE(it, rows.end()) << name;
        return it - rows.begin();
    };
    EXPECT_EQ(rows[position("Zombies Killed")].value, "1,234,567");
    EXPECT_EQ(rows[position("Damage Powerups Used")].value, "3");
    // Two pairs of neighbours far enough apart stand in for the whole order. A list sorted by
    // display name would break the second pair, since "Invlun" sorts before "Zombies".
    EXPECT_LT(position("Experience"), position("Total Score"));
    EXPECT_LT(position("Zombies Killed"), position("Invlun Powerups Used"));
    // Rows are named after what they show.
    auto* first = page.StatScrollView->Content->GetTransform().Children().front();
    EXPECT_EQ(first->GetGameObject().Name(), "Level");

    const auto* layout =
        page.StatScrollView->Content->GetGameObject().GetComponent<engine::VerticalLayoutGroup>();
    ASSERT_NE(layout, nullptr);
    // The spacing is counted once per row, the last row included. With a padding sum of 20, a
    // spacing of 5, a row height of 50 and 10 rows, the content would be 20 + 10 * 55 = 570 high.
    const float expected =
        layout->Padding.Vertical() + rows.size() * (layout->Spacing + page.ProfileStatHeight);
    EXPECT_FLOAT_EQ(page.StatScrollView->Content->Height(), expected);
}

TEST_F(ProfilePageTest, UnlockListNamesTheRewardOfEachComingLevelUpToFifty) {
    struct Case {
        int level;
        std::vector<Row> firstRows;
        std::size_t count;
        bool noRemainingText;
    };
    // Below level 50 the row count is 50 minus the level: 48 leaves 2 rows, 21 leaves 29 and 26
    // leaves 24. A level without an unlock of its own shows gold pieces. From 50 on the list is
    // empty, yet the text about no remaining unlocks waits for MAX_LEVEL, so levels 50 and 120
    // show neither rows nor text.
    const Case cases[] = {
        {48, {{"Gold Pieces", "49"}, {"Gold Pieces", "50"}}, 2, false},
        {21, {{"SMAW", "22"}, {"Gold Pieces", "23"}, {"Rapid Fire", "24"}}, 29, false},
        {26, {{"Invlun", "27"}, {"Gold Pieces", "28"}, {"Gold Pieces", "29"}, {"Minigun", "30"}}, 24, false},
        {50, {}, 0, false},
        {120, {}, 0, false},
        {Constants::MAX_LEVEL, {}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        ResetGameState();
        // Each case gets its own page, so neither rows nor the no-remaining text can carry over
        // from the case before.
        ProfilePage& page = BuildPage();
        Game().PlayerStats.Level = c.level;
        page.Setup();
        std::vector<Row> rows = Rows(*page.UnlockScrollView);
        // This has to stop the test on a mismatch: std::equal below reads as many rows as
        // firstRows holds and does not check where the shown rows end.
        ASSERT_EQ(rows.size(), c.count);
        EXPECT_TRUE(std::equal(c.firstRows.begin(), c.firstRows.end(), rows.begin()));
        EXPECT_EQ(page.NoRemainingUnlocksText->ActiveSelf(), c.noRemainingText);
        // Each row adds the padding sum (not the spacing) to the content.
        const auto* layout =
            page.UnlockScrollView->Content->GetGameObject().GetComponent<engine::VerticalLayoutGroup>();
        const float margins = static_cast<float>(layout->Padding.Vertical());
        // The padding sum counts once for the content and once more for each row. With margins of
        // 10 and an unlock height of 40, two rows give 10 + 2 * (40 + 10) = 110, and an empty list
        // is still 10 high.
        EXPECT_FLOAT_EQ(page.UnlockScrollView->Content->Height(),
                        margins + c.count * (page.UnlockHeight + margins));
        world.Destroy(page.GetGameObject());
        Frames(1);
    }
}

// Both lists draw their rows from one pool, so its total count shows whether a rebuild reuses rows
// or creates new ones.
TEST_F(ProfilePageTest, RowsGoBackToTheSharedPoolWhenTheListsAreRebuilt) {
    ProfilePage& page = BuildPage();
    engine::ObjectPool* pool = page.ProfileStatPool.Get();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->PoolName(), "Profile Stat Pool");
    EXPECT_EQ(pool->TotalCount(), 100);
    Game().PlayerStats.Level = 10;
    page.Setup();
    const std::size_t stats = Rows(*page.StatScrollView).size();
    ASSERT_EQ(Rows(*page.UnlockScrollView).size(), 40u);
    const int grown = pool->TotalCount();
    // The pool starts with 100 rows and grows only when both lists together need more. Level 10
    // leaves 50 - 10 = 40 unlock rows, so 70 statistics would need 110 rows while 50 would stay
    // within the 100.
    EXPECT_EQ(grown, std::max<int>(100, static_cast<int>(stats + 40)));

    // The unlock list shrinks from 40 rows to 5 while the statistics keep their number. The second
    // Setup repeats the rebuild with nothing changed, which must neither duplicate rows nor
    // enlarge the pool.
    Game().PlayerStats.Level = 45;
    page.Setup();
    page.Setup();
    EXPECT_EQ(Rows(*page.StatScrollView).size(), stats);
    EXPECT_EQ(Rows(*page.UnlockScrollView).size(), 5u);
    EXPECT_EQ(pool->TotalCount(), grown) << "rebuilding takes the hidden rows again instead of growing";
}

TEST_F(ProfilePageTest, ListsAreScrolledToTheTopAQuarterSecondAfterSetupAndOffAfterPop) {
    ProfilePage& page = BuildPage();
    Game().PlayerStats.Level = 1;
    // Popping first leaves the views disabled, so that finding them enabled after Setup proves
    // that Setup did it.
    page.OnPop();
    for (auto* view : {page.AccountScrollView.Get(), page.StatScrollView.Get(), page.UnlockScrollView.Get()})
        EXPECT_FALSE(view->Enabled());
    page.Setup();
    EXPECT_TRUE(page.StatScrollView->Enabled());
    EXPECT_TRUE(page.UnlockScrollView->Enabled());
    // Position 0 is the bottom and 1 the top. Moving both lists to the bottom after Setup makes
    // the delayed scroll visible; otherwise they might already be at the top.
    page.StatScrollView->SetVerticalNormalizedPosition(0);
    page.UnlockScrollView->SetVerticalNormalizedPosition(0);
    // The two runs bracket the quarter second: at 0.2 s the list is still at the bottom, at 0.3 s
    // the scroll has happened.
    RunFor(0.2f);
    EXPECT_LT(page.StatScrollView->VerticalNormalizedPosition(), 0.01f);
    RunFor(0.1f);
    EXPECT_FLOAT_EQ(page.StatScrollView->VerticalNormalizedPosition(), 1.0f);
    EXPECT_FLOAT_EQ(page.UnlockScrollView->VerticalNormalizedPosition(), 1.0f);
    page.OnPop();
    for (auto* view : {page.AccountScrollView.Get(), page.StatScrollView.Get(), page.UnlockScrollView.Get()})
        EXPECT_FALSE(view->Enabled());
}

TEST_F(ProfilePageTest, AccountIdIsShownOrMaskedAndTheEyeFollows) {
    StoreAccountId(PLAYER_ID);
    Game().Username = "Zed";
    ProfilePage& page = BuildPage();
    // Two separate sprite objects are needed because the checks below compare pointers: with one
    // shared sprite, or none, the eye would pass whichever state it was in.
    page.AccountIdVisibleSprite = {"visible", std::make_shared<engine::Sprite>()};
    page.AccountIdMaskedSprite = {"masked", std::make_shared<engine::Sprite>()};
    page.Setup();
    EXPECT_EQ(page.AccountNameText->GetText(), "Zed");
    EXPECT_EQ(page.AccountIdText->GetText(), PLAYER_ID);
    EXPECT_EQ(page.AccountIdVisibilityImage->GetSprite().get(), page.AccountIdVisibleSprite.get());
    page.ToggleAccountIdVisibility();
    EXPECT_EQ(page.AccountIdText->GetText(), "XXXXXXXXXX");
    EXPECT_EQ(page.AccountIdVisibilityImage->GetSprite().get(), page.AccountIdMaskedSprite.get());
    page.ToggleAccountIdVisibility();
    EXPECT_EQ(page.AccountIdText->GetText(), PLAYER_ID);
}

// Counting from the first copy, its hide would fall at 1.5 s and the second copy's at 2.5 s. The
// checks at 2.0 s and 2.46 s must still find the popover, and the one at 2.56 s must not.
TEST_F(ProfilePageTest, CopyingTwiceKeepsThePopoverUpForOneAndAHalfSecondsAfterTheSecondCopy) {
    StoreAccountId(PLAYER_ID);
    ProfilePage& page = BuildPage();
    QuarnSoftware::UI::Popover& popover = *page.CopiedPopver;
    page.CopyAccountId();
    EXPECT_EQ(application->Clipboard(), PLAYER_ID);
    EXPECT_TRUE(popover.IsVisible);
    RunFor(1.0f);
    page.CopyAccountId();
    RunFor(1.0f);
    EXPECT_TRUE(popover.IsVisible) << "the first copy's hide was cancelled";
    RunFor(0.46f);
    EXPECT_TRUE(popover.IsVisible);
    RunFor(0.1f);
    EXPECT_FALSE(popover.IsVisible);
}

// No id is stored here, so the text shows the mask although nobody toggled the visibility. Copying
// must then leave the clipboard and the popover alone and only log.
TEST_F(ProfilePageTest, WithoutALoginThereIsNoAccountIdToShowOrCopy) {
    ProfilePage& page = BuildPage();
    page.Setup();
    EXPECT_EQ(page.AccountIdText->GetText(), "XXXXXXXXXX");
    page.CopyAccountId();
    EXPECT_EQ(application->Clipboard(), "");
    EXPECT_FALSE(page.CopiedPopver->IsVisible);
    EXPECT_TRUE(Logged("No account id to copy"));
}

TEST_F(ProfilePageTest, SocialTextsFollowTheStoredLinkFlag) {
    struct Case {
        const char* flag;
        const char* header;
        const char* button;
        const char* warning;
    };
    // The flag is stored as text, and a missing one counts as unlinked, just like "False".
    const Case cases[] = {
        {"True", "Facebook - Linked!", "Unlink Account", ProfilePage::UNLINK_ACCOUNT_WARNING_TEXT},
        {"False", "Facebook - Unlinked", "Link Account", ProfilePage::LINK_ACCOUNT_WARNING_TEXT},
        {nullptr, "Facebook - Unlinked", "Link Account", ProfilePage::LINK_ACCOUNT_WARNING_TEXT},
    };
    // One page serves all cases, so SetupFacebookInfo must overwrite the linked texts when the
    // flag changes, not merely fill in blank ones.
    ProfilePage& page = BuildPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag ? c.flag : "absent");
        // Clears the flag of the case before; without this the absent case would still read
        // "False" and prove nothing of its own.
        preferences.DeleteAll();
        if (c.flag)
            preferences.SetString(Constants::IS_FACEBOOK_USER, c.flag);
        page.SetupFacebookInfo();
        EXPECT_EQ(page.FacebookHeaderText->GetText(), c.header);
        EXPECT_EQ(page.LinkAccountButtonText->GetText(), c.button);
        EXPECT_EQ(page.FacebookWarningText->GetText(), c.warning);
    }
}

TEST_F(ProfilePageTest, PushedPageSetsItselfUpAndItsButtonsOpenTheLinks) {
    Game().Username = "Zed";
    preferences.SetString(Constants::IS_FACEBOOK_USER, "True");
    ProfilePage& page = BuildPage();
    auto& menu = Make("Menu").AddComponent<QuarnSoftware::UI::Utility::MenuController>();
    // Neither Setup nor SetupFacebookInfo is called by the test, so the texts and rows checked
    // below must come from the push itself.
    menu.PushPage(page);
    EXPECT_EQ(page.AccountNameText->GetText(), "Zed");
    EXPECT_EQ(page.FacebookHeaderText->GetText(), "Facebook - Linked!");
    EXPECT_FALSE(Rows(*page.StatScrollView).empty());
    ASSERT_TRUE(Click("TermsButton"));
    ASSERT_TRUE(Click("PrivacyButton"));
    EXPECT_EQ(application->OpenedUrls(),
              (std::vector<std::string>{Constants::TERMS_AND_CONDITIONS_URL, Constants::PRIVACY_POLICY_URL}));
}

TEST_F(ProfilePageTest, NameChangeOpensTheModalOrAsksForTheMissingGold) {
    StartMenu();
    // The page and the modal go under the menu's object because StartMenu has loaded a scene and
    // the test canvas no longer exists.
    ProfilePage& page = BuildPage(&Menu().GetGameObject());
    UI::PaidNameChanger& changer = BuildModal(&Menu().GetGameObject());
    auto& modal = *changer.GetGameObject().GetComponent<QuarnSoftware::UI::Utility::Page>();
    auto& buyMore = Find<UI::BuyMoreCurrencyModal>("Buy More Currency Modal");
    // The page comes from its template and not from the menu scene, so its links to the menu and
    // to both modals are set by hand before the name change uses them.
    page.MainMenu = &Menu();
    page.BuyMoreCurrencyModal = &buyMore;
    page.NameChangeModal = &modal;

    // A name change costs 500 here: 320 in hand leaves 500 - 320 = 180 to buy, and that figure
    // must appear in the prompt. Further down, exactly 500 is enough.
    Game().Currency = 320;
    page.HandleNameChange();
    EXPECT_EQ(Top(), &buyMore);
    EXPECT_EQ(buyMore.RequiredCurrency, 180);
    EXPECT_NE(buyMore.Prompt->GetText().find("180"), std::string::npos) << buyMore.Prompt->GetText();
    // Takes the purchase modal off the stack so that the next Top() can only show what the second
    // call opened.
    Menu().PopPage();

    Game().Currency = 500;
    page.HandleNameChange();
    EXPECT_EQ(Top(), &modal);
}

TEST_F(ProfilePageTest, TemplateBuildsWithoutErrors) {
    ProfilePage& page = BuildPage();
    // Both set-up paths run before the log is read, so an error logged by the build or by either
    // of them fails the test.
    page.Setup();
    page.SetupFacebookInfo();
    ExpectNoErrors();
    EXPECT_TRUE(page.CopiedPopver);
    EXPECT_TRUE(page.NameChangeButton);
    EXPECT_TRUE(page.AccountScrollView);
}

TEST_F(ProfilePageTest, APageBuiltAfterTheFirstIsGoneFillsItsListsFromTheKeptPool) {
    // The pool is kept across scene loads; the rows under the first page's lists go with it.
    Game().PlayerStats.Level = 40;
    ProfilePage& first = BuildPage();
    first.Setup();
    engine::ObjectPool* pool = first.ProfileStatPool.Get();
    // The page is destroyed with its rows still in the lists, without a pop. The pool therefore
    // has to cope with rows that no longer exist when the second page asks for some.
    world.Destroy(first.GetGameObject());
    Frames(1);

    ProfilePage& second = BuildPage();
    EXPECT_EQ(second.ProfileStatPool.Get(), pool);
    second.Setup();
    // Level 40 leaves 50 - 40 = 10 unlock rows, the full number despite the rows lost with the
    // first page.
    EXPECT_EQ(Rows(*second.UnlockScrollView).size(), 10u);
    EXPECT_FALSE(Rows(*second.StatScrollView).empty());
    ExpectNoErrors();
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
