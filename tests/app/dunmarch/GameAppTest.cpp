// A game run with menus (--headless without --bot), through GameApp itself: the online session the
// main menu logs in through, and the rewarded videos and the store it installs.
#include "app/dunmarch/GameApp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include <nlohmann/json.hpp>

#include "core/Constants.h"
#include "core/ConstantsErrorMessages.h"
#include "core/GlobalGameVariables.h"
#include "core/Settings.h"
#include "core/Utils.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "menus/MainMenu2.h"
#include "online/AppSession.h"
#include "online/PlayFabInterface.h"
#include "online/store/CurrencyStore.h"
#include "online/store/VideoAdPlayer.h"
#include "services/AppStoreProvider.h"
#include "services/BackendClient.h"
#include "services/RewardedVideoProvider.h"
#include "tests/support/TempDirectory.h"

namespace dunmarch_app::testing {
namespace {

using QuarnSoftware::Dunmarch::Social::Playfab::AppSession;
using QuarnSoftware::Dunmarch::Social::Playfab::PlayFabInterface;
using QuarnSoftware::Dunmarch::UI::MainMenu2;
using QuarnSoftware::Dunmarch::UI::IAP::CurrencyStore;
using QuarnSoftware::Dunmarch::UI::IAP::VideoAdPlayer;
using QuarnSoftware::Dunmarch::Utility::GlobalGameVariables;
using QuarnSoftware::Dunmarch::Utility::Utils;

const std::filesystem::path kAssets = std::filesystem::path(DUNMARCH_SOURCE_DIR) / "assets";

// Each test runs the whole app in this process. The game state and settings are process-wide
// singletons, so they are reset before and after each test to keep one run's login or balance out
// of the next.
class GameAppTest : public ::testing::Test {
protected:
    // The environment variable is cleared as well, so the shell that starts the tests cannot
    // influence the session.
    void SetUp() override {
        ::unsetenv(AppSession::STORE_KEY_VARIABLE);
        GlobalGameVariables::ResetInstance();
        QuarnSoftware::Dunmarch::Utility::Settings::ResetInstance();
    }
    void TearDown() override {
        GlobalGameVariables::ResetInstance();
        QuarnSoftware::Dunmarch::Utility::Settings::ResetInstance();
    }

    // Every call within one test names the same data directory, which is how a second run finds
    // the first run's account. The directory belongs to the fixture, so another test starts with
    // its own.
    AppOptions Options(std::string backend = "") const {
        AppOptions options;
        options.headless = true;
        options.dataDirectory = data.Path();
        options.assetDirectory = kAssets;
        // Bounds a run whose watch never answers true; the test then fails on the values it failed
        // to collect instead of hanging.
        options.maxFrames = 3000;
        options.backendUrl = std::move(backend);
        return options;
    }
    // Runs the game, showing every frame to `watch` until it answers true; the exit code.
    static int Run(AppOptions options, GameApp::FrameObserver watch) {
        // The app lives only for this call. What a test wants to check about the world or the
        // session must be copied into its own variables while the watch runs.
        GameApp app(std::move(options));
        app.ObserveFrames(std::move(watch));
        return app.Run();
    }
    // The main menu once it has heard that its login succeeded, else nullptr.
    MainMenu2* LoggedInMenu(engine::World& world) const {
        // The log keeps earlier runs' lines, so a test that runs the game twice has to clear it
        // first; otherwise an old success would pass for the new login.
        if (world.Scenes().ActiveScene().Name() != MainMenu2::MAIN_MENU_SCENE ||
            !log.Contains(engine::LogLevel::Info, "Login Success"))
            return nullptr;
        return world.FindObjectOfType<MainMenu2>();
    }
    // The menu's store once the app store has started for it.
    CurrencyStore* ReadyStore(engine::World& world) const {
        MainMenu2* menu = LoggedInMenu(world);
        CurrencyStore* store = menu ? menu->CurrencyStore.Get() : nullptr;
        // The store component exists before the app store has answered, so its controller, not the
        // component, tells that products can be read or bought.
        return store && store->StoreController ? store : nullptr;
    }
    // Expected values come from the same asset file that ships with the game, so a changed catalog
    // needs no change here.
    static nlohmann::json Catalog() {
        return nlohmann::json::parse(
            engine::testing::ReadText(kAssets / "backend" / "catalog.json"))["Catalog"];
    }

    engine::testing::TempDirectory data;
    engine::LogCapture log;
};

TEST_F(GameAppTest, TheMainMenuLogsInOnTheEmbeddedBackendAndTheNextRunIsTheSameAccount) {
    std::vector<std::string> accounts;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        log.Clear();
        // The second run must log in by itself; a state left over from the first would already say
        // it is logged in.
        GlobalGameVariables::ResetInstance();
        std::string account;
        const int code = Run(Options(), [&](engine::World& world) {
            if (!LoggedInMenu(world))
                return false;
            // The menus' login went through the session's client, and the game state holds its player.
            account = PlayFabInterface::Client()->PlayFabId();
            EXPECT_TRUE(GlobalGameVariables::Instance().IsLoggedIn);
            EXPECT_EQ(Utils::GetPlayFabPlayerId(), account);
            return true;
        });
        EXPECT_EQ(code, 0);
        ASSERT_FALSE(account.empty()) << "the menu never logged in";
        // This is also why the account is read inside the watch: after the run there is no client
        // left to ask.
        EXPECT_EQ(PlayFabInterface::Client(), nullptr) << "the session ends with the run";
        EXPECT_EQ(log.Count(engine::LogLevel::Info, "Login Success"), 1u);
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "Login Error"), 0u);
        accounts.push_back(account);
    }
    // Only the shared data directory connects the two runs, so equal ids mean the account was
    // stored there and found again.
    EXPECT_EQ(accounts[0], accounts[1]);
}

TEST_F(GameAppTest, TheStoreStartsWithTheCatalogAndTheVideosAreReady) {
    std::vector<std::string> products;
    bool videosReady = false;
    std::string gameId;
    Run(Options(), [&](engine::World& world) {
        CurrencyStore* store = ReadyStore(world);
        if (!store)
            return false;
        // The watch ends the run in this same frame, so the products are collected once and
        // without duplicates.
        for (const services::StoreProduct& product : store->StoreController->Products())
            products.push_back(product.id);
        const auto* videos = world.GetSystem<services::RewardedVideoProvider>();
        videosReady = videos && videos->IsReady(
                                    QuarnSoftware::Dunmarch::Utility::Constants::REWARDED_VIDEO_PLACEMENT_ID);
        // A missing video provider leaves the flag false and the id blank, so the checks below
        // fail instead of a null pointer being followed.
        gameId = videos ? videos->GameId() : "";
        return true;
    });
    std::vector<std::string> catalog;
    for (const nlohmann::json& item : Catalog())
        catalog.push_back(item["ItemId"].get<std::string>());
    // Comparing the vectors demands the catalog's order too, not just the same products.
    EXPECT_EQ(products, catalog);
    EXPECT_TRUE(videosReady);
    EXPECT_EQ(gameId, QuarnSoftware::Dunmarch::Utility::Constants::ADS_APP_ID);
}

TEST_F(GameAppTest, APlayerBuysGoldAndTheEmbeddedBackendValidatesTheReceipt) {
    nlohmann::json pack;
    // Takes the first catalog entry that bundles no items, so the purchase can be judged by the
    // currency balance alone.
    for (const nlohmann::json& item : Catalog())
        if (pack.is_null() && item["Bundle"]["BundledItems"].empty())
            pack = item;
    ASSERT_TRUE(pack.is_object());
    const int gold = pack["Bundle"]["BundledVirtualCurrencies"]["GP"].get<int>();
    std::optional<int> before;
    bool bought = false;
    Run(Options(), [&](engine::World& world) {
        CurrencyStore* store = ReadyStore(world);
        // The recorded balance doubles as the mark that the purchase has begun. It is taken just
        // before buying, and later frames skip this block, so exactly one purchase is made.
        if (store && !before) {
            before = GlobalGameVariables::Instance().Currency;
            store->InitializePurchase(pack["ItemId"].get<std::string>());
        }
        // Checked every frame, since the receipt is validated some frames later. With 100 gold and
        // a pack of 500, the run ends at exactly 600.
        bought = before && GlobalGameVariables::Instance().Currency == *before + gold;
        return bought;
    });
    // Has to stop the test here, because the next message dereferences the balance.
    ASSERT_TRUE(before) << "the store never started";
    EXPECT_TRUE(bought) << "balance " << GlobalGameVariables::Instance().Currency << ", before " << *before;
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Successfully completed IAP"), 1u);
}

TEST_F(GameAppTest, APlayerWatchesAVideoForAChallengeToken) {
    engine::Handle<VideoAdPlayer> player;
    int tokensBefore = 0;
    std::optional<bool> completed;
    Run(Options(), [&](engine::World& world) {
        // Answers false while the login is pending and true once the video has closed, which ends
        // the run.
        if (!LoggedInMenu(world) || completed)
            return completed.has_value();
        GlobalGameVariables& game = GlobalGameVariables::Instance();
        // The work is spread over frames: one creates the player and subscribes, a later one asks
        // for the video. A watch type still at GENERIC is taken to mean that no video has been
        // asked for yet.
        if (!player) {
            player = engine::Handle<VideoAdPlayer>(
                &world.CreateGameObject("Video Ads").AddComponent<VideoAdPlayer>());
            player->OnAdClosed.Subscribe([&](VideoAdPlayer::AdType, bool done) { completed = done; });
        } else if (player->watchType == VideoAdPlayer::AdType::GENERIC) {
            game.FreeVideoAllowance = 0;  // a real video, not the daily free one
            // Read right before the video, so tokens that came with the login do not count as the
            // reward.
            tokensBefore = game.ChallengeTokens;
            player->ShowAd(VideoAdPlayer::AdType::CHALLENGE_TOKEN);
        }
        return false;
    });
    ASSERT_TRUE(completed) << "the video never closed";
    EXPECT_TRUE(*completed);
    EXPECT_EQ(GlobalGameVariables::Instance().ChallengeTokens, tokensBefore + 1);
}

TEST_F(GameAppTest, AnUnusableBackendEndsOnTheMenusLoginErrorPage) {
    struct Case {
        const char* url;
        const char* logged;
    };
    // Port 1 on the loopback is closed on any ordinary machine: the connection is refused at once.
    const Case cases[] = {{"http://127.0.0.1:1", "Could not reach the backend at http://127.0.0.1:1"},
                          {"ftp://nowhere", "Backend address refused"}};
    // The first address is well formed but nobody answers; the second is turned down for its
    // scheme. Both must reach the player in the same way.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        log.Clear();
        GlobalGameVariables::ResetInstance();
        std::string shown;
        AppOptions options = Options(c.url);
        options.maxFrames = 100000;  // an HTTP answer takes real time; the watch stops at the page
        const int code = Run(options, [&](engine::World& world) {
            auto* menu = world.FindObjectOfType<MainMenu2>();
            if (!menu || !menu->ErrorPage)
                return false;
            // The page object exists before anything goes wrong; only its place on the page stack
            // shows that the player is looking at it.
            for (const auto& page : menu->PageStack)
                if (page.Get() == menu->ErrorPage.Get() && menu->ErrorPage->Message)
                    shown = menu->ErrorPage->Message->GetText();
            return !shown.empty();
        });
        // A failed login is a normal outcome for the app, so the exit code stays 0.
        EXPECT_EQ(code, 0);
        // The cause may be logged more than once, but the menu must report the failed login
        // exactly once.
        EXPECT_GE(log.CountContaining(engine::LogLevel::Error, c.logged), 1u);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "Login Error"), 1u);
        EXPECT_NE(shown.find(QuarnSoftware::Dunmarch::Utility::Constants::ErrorMessages::Login::SUFFIX),
                  std::string::npos)
            << shown;
        EXPECT_FALSE(GlobalGameVariables::Instance().IsLoggedIn);
    }
}

}  // namespace
}  // namespace dunmarch_app::testing
