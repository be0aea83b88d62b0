// The news page: the new-build badge, the fetch of the newest news item and its fall-backs.
#include "core/Constants.h"
#include "core/Utils.h"
#include "menus/NewsDisplayer.h"
#include "online/AuthenticationContext.h"
#include "tests/menus/MenuFixture.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using Utility::Constants;

// Runs each test as build 797 with a logged-in player, because the page sends its request only
// after login. Tests build the page with MakeNews, call Setup and then answer the pending request
// themselves with Succeed or Fail.
class NewsDisplayerTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // The version is text here but is compared with an integer in the preferences, so it has
        // to read as a number.
        Constants::BUILD_VERSION = "797";
        Game().IsLoggedIn = true;
        Game().AuthenticationContext = std::make_shared<services::AuthenticationContext>("ticket", PLAYER_ID);
    }

    // A news page; it starts (and checks the badge) in the next frame.
    UI::NewsDisplayer& MakeNews() {
        engine::GameObject& object = Make("News");
        // Stays inactive until the fields are filled: the start-up check shows or hides the badge
        // and needs NewNewsImage by then.
        object.SetActive(false);
        auto& news = object.AddComponent<UI::NewsDisplayer>();
        news.Text = engine::Handle<engine::Text>(
            &Make("News Text", {}, {100, 100}, &object).AddComponent<engine::Text>());
        news.LoadingIndicator =
            engine::Handle<engine::Animator>(&AddAnimator(Make("News Loading", {}, {1, 1}, &object)));
        // Each call points badge at the newest page, so a test that builds several pages checks
        // the last one.
        badge = &Make("New News", {}, {10, 10}, &object);
        news.NewNewsImage = engine::Handle<engine::Image>(&badge->AddComponent<engine::Image>());
        object.SetActive(true);
        Frames(1);
        return news;
    }
    // Wraps one item in the list shape that the page expects under "News"; the outer braces build
    // the answer object and json::array keeps the single item a list.
    static json News(const std::string& title, const std::string& body) {
        return {{"News",
                 json::array({{{"NewsId", "n1"}, {"Title", title}, {"Body", body}, {"Timestamp", "x"}}})}};
    }

    engine::GameObject* badge = nullptr;
};

TEST_F(NewsDisplayerTest, BadgeShowsOnTheFirstStartOfANewBuild) {
    struct Case {
        const char* name;
        int storedVersion;  // -1: never stored
        bool shown;
        int storedAfter;
    };
    // The stored number only moves up: 796 is raised to 797, while 900 is kept and shows no badge,
    // as when an older build runs after a newer one.
    const Case cases[] = {
        {"first run", -1, true, 797},
        {"older build", 796, true, 797},
        {"same build", 797, false, 797},
        {"newer build stored", 900, false, 900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetGameState();
        if (c.storedVersion >= 0)
            preferences.SetInt(Constants::LAST_VERSION_NUMBER, c.storedVersion);
        MakeNews();
        EXPECT_EQ(badge->ActiveSelf(), c.shown);
        EXPECT_EQ(preferences.GetInt(Constants::LAST_VERSION_NUMBER, 0), c.storedAfter);
    }
    MakeNews();
    EXPECT_FALSE(badge->ActiveSelf()) << "second start of the same build";
}

TEST_F(NewsDisplayerTest, StartClearsTheNewsPopoverFlag) {
    preferences.SetString(Constants::SHOW_NEWS_POPOVER, "True");
    MakeNews();
    EXPECT_EQ(preferences.GetString(Constants::SHOW_NEWS_POPOVER, ""), "False");
}

TEST_F(NewsDisplayerTest, OpeningHidesTheBadge) {
    UI::NewsDisplayer& news = MakeNews();
    ASSERT_TRUE(badge->ActiveSelf());
    news.OnPostPush();
    EXPECT_FALSE(badge->ActiveSelf());
}

TEST_F(NewsDisplayerTest, NewsIsFetchedOnceAndShownWithItsTitle) {
    UI::NewsDisplayer& news = MakeNews();
    news.Setup();
    // TakeTrigger has to use up the trigger it finds; otherwise this first "FadeIn" would still be
    // there for the last check, which expects none.
    EXPECT_TRUE(TakeTrigger(*news.LoadingIndicator.Get(), "FadeIn"));
    ASSERT_EQ(Last().operation, "GetTitleNews");
    EXPECT_EQ(Last().body["Count"], 1);
    Succeed(News("Patch 3", "Spiders are faster."));
    EXPECT_TRUE(TakeTrigger(*news.LoadingIndicator.Get(), "FadeOut"));
    EXPECT_EQ(news.Text.Get()->GetText(), "<size=64>Patch 3</size>\r\n\r\nSpiders are faster.");
    // After a successful fetch the page keeps its text, so a second Setup neither sends a request
    // nor shows the loading animation again.
    const std::size_t sent = Sent();
    news.Setup();
    EXPECT_EQ(Sent(), sent);
    EXPECT_FALSE(TakeTrigger(*news.LoadingIndicator.Get(), "FadeIn"));
}

TEST_F(NewsDisplayerTest, NoNewsShowsTheFallBackAndFetchesAgainNextTime) {
    struct Case {
        const char* name;
        bool fails;
        json answer;
    };
    // The three ways to get no news must look alike to the player. In the last one "News" holds a
    // string instead of a list, which has to be handled without an exception.
    const Case cases[] = {
        {"request error", true, nullptr},
        {"empty list", false, {{"News", json::array()}}},
        {"malformed list", false, {{"News", "none"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI::NewsDisplayer& news = MakeNews();
        news.Setup();
        if (c.fails)
            Fail("news is down");
        else
            Succeed(c.answer);
        EXPECT_EQ(news.Text.Get()->GetText(), "Unable to retrieve news.");
        EXPECT_TRUE(Logged("No News retrieved!"));
        // A failed fetch must not count as done. The next Setup sends exactly one more request,
        // and its answer replaces the fall-back text.
        const std::size_t sent = Sent();
        news.Setup();
        EXPECT_EQ(Sent(), sent + 1);
        Succeed(News("Back", "again"));
        EXPECT_EQ(news.Text.Get()->GetText(), "<size=64>Back</size>\r\n\r\nagain");
        // Removes this case's page and lets a frame pass before the next case builds its own.
        world.Destroy(news.GetGameObject());
        Frames(1);
    }
}

TEST_F(NewsDisplayerTest, NewsBeforeTheLoginFallsBackAtOnce) {
    // Only the flag is cleared; the authentication context from SetUp is still there, so the flag
    // alone decides. The fall-back text must appear inside Setup, as no request is sent that could
    // be answered later.
    Game().IsLoggedIn = false;
    UI::NewsDisplayer& news = MakeNews();
    const std::size_t sent = Sent();
    news.Setup();
    EXPECT_EQ(Sent(), sent);
    EXPECT_EQ(news.Text.Get()->GetText(), "Unable to retrieve news.");
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
