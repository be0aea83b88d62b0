// The store and the free videos against the real backend (embedded, answering inline): a purchase
// signed by the store stand-in is redeemed, and a free video spent for a challenge token grants the
// token.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "backend/Server.h"
#include "core/GlobalGameVariables.h"
#include "core/GunCatalog.h"
#include "core/PlatformServices.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SecureStorage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTypes.h"
#include "online/PlayFabInterface.h"
#include "online/store/CurrencyStore.h"
#include "online/store/PurchaseCard.h"
#include "online/store/StoreTypes.h"
#include "online/store/VideoAdPlayer.h"
#include "services/AppStoreProvider.h"
#include "services/BackendClient.h"
#include "services/InProcessTransport.h"
#include "services/ReceiptSigner.h"
#include "tests/online/store/RecordingMenu.h"
#include "tests/support/TempDirectory.h"

namespace QuarnSoftware::Dunmarch::UI::IAP::Testing {
namespace {

using nlohmann::json;
using Social::Playfab::PlayFabInterface;

class StoreBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterCoreTypes();
        engine::RegisterUiTypes();
        RegisterStoreTypes();
        keys = services::ReceiptSigner::GenerateKeyPair();
        ASSERT_TRUE(keys);
        // Must run after the keys exist and before the server is built, because it writes the seed
        // directory that the server is pointed to.
        json catalog = SeedWithStoreKey();
        server = std::make_shared<backend::Server>(
            backend::ServerConfig{directory / "backend.db", directory / "seed", "DUNMARCH", nullptr});
        client = std::make_unique<services::BackendClient>(
            std::make_shared<services::InProcessTransport>(server,
                                                           services::InProcessTransport::Dispatch::Inline),
            world.MainThread());
        Utility::PlatformServices::SetPreferences(&preferences);
        // The game variables are one shared instance, so balances left by another test would
        // otherwise be carried into this one.
        Utility::GlobalGameVariables::ResetInstance();
        Utility::GunCatalog::Install(nullptr);
        PlayFabInterface::SetClient(client.get());
        PlayFabInterface::SetSecureStorage(&credentials);

        services::AppStoreSettings settings = services::AppStoreSettings::FromCatalog(catalog);
        // The catalog holds the public key alone. Without the matching private key the receipts
        // signed here would not pass the backend's check.
        settings.privateKey = keys->privateKey;
        appStore = &world.AddSystem<services::AppStoreProvider>(world, settings);
        menu = &world.CreateGameObject("Menu").AddComponent<RecordingMenu>();
        // Comes last, as logging in needs both the client and the credential storage set above.
        LogIn();
    }
    // The facade and the platform services hold plain pointers to members of this fixture. They
    // are cleared here because those members are destroyed right after, and a later test would
    // otherwise reach dead objects.
    void TearDown() override {
        PlayFabInterface::SetClient(nullptr);
        PlayFabInterface::SetSecureStorage(nullptr);
        Utility::GlobalGameVariables::ResetInstance();
        Utility::PlatformServices::Reset();
    }
    // The game's seed data with the public half of this test's store key.
    json SeedWithStoreKey() {
        std::filesystem::path seeds = std::filesystem::path(DUNMARCH_SOURCE_DIR) / "assets" / "backend";
        std::filesystem::create_directories(directory / "seed");
        // Copies the full seed first; the catalog among the copies is then overwritten below with
        // the version that carries the key. The source directory stays untouched.
        for (const auto& entry : std::filesystem::directory_iterator(seeds))
            std::filesystem::copy_file(entry.path(), directory / "seed" / entry.path().filename());
        std::ifstream in(seeds / "catalog.json");
        json catalog = json::parse(in);
        catalog["Store"]["PublicKey"] = keys->publicKey;
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before the server opens it.
        std::ofstream(directory / "seed" / "catalog.json", std::ios::trunc) << catalog.dump(2);
        return catalog;
    }
    // The flag matters as much as the check inside the callback: if the callback did not run, that
    // check would be skipped without a failure.
    void LogIn() {
        bool done = false;
        PlayFabInterface::Initialize([&](const PlayFabInterface::Response& response) {
            EXPECT_TRUE(response.IsSuccess) << response.ErrorMessage.Message;
            done = true;
        });
        Frames(10);
        ASSERT_TRUE(done);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world.Step(0.02f);
    }
    CurrencyStore& MakeStore() {
        engine::GameObject& object = world.CreateGameObject("Store");
        // The object stays inactive while its fields are filled, so code that runs on activation
        // finds the definitions and the menu in place. Activating it earlier would expose a
        // half-wired store.
        object.SetActive(false);
        auto& store = object.AddComponent<CurrencyStore>();
        auto definitions = std::make_shared<IAPDefinitionsScriptableObject>();
        definitions->GoldIdentifiers = {"gold_600"};
        store.IAPDefinitions = {"", definitions};
        store.MainMenu = menu;
        object.SetActive(true);
        return store;
    }
    Utility::GlobalGameVariables& Game() { return Utility::GlobalGameVariables::Instance(); }

    engine::LogCapture log;
    // Members are built in this order and destroyed in reverse. The directory must therefore
    // precede the files opened in it, and the world must precede the client, which uses its main
    // thread.
    engine::testing::TempDirectory directory;
    engine::Preferences preferences{directory / "prefs.json"};
    engine::SecureStorage credentials{directory / "credentials.json"};
    engine::World world{[] {
        engine::WorldConfig config;
        // A fixed wall clock keeps anything that depends on the date the same on each run.
        config.wallClock =
            std::make_shared<engine::ManualWallClock>(*engine::ParseIso8601("2026-12-26T10:00:00Z"));
        return config;
    }()};
    std::optional<services::ReceiptSigner::KeyPair> keys;
    std::shared_ptr<backend::Server> server;
    std::unique_ptr<services::BackendClient> client;
    services::AppStoreProvider* appStore = nullptr;
    RecordingMenu* menu = nullptr;
};

TEST_F(StoreBackendTest, ASignedPurchaseIsRedeemedAndItsGoldRead) {
    int before = Game().Currency;
    CurrencyStore& store = MakeStore();
    store.Setup();
    // The store controller is not relied on until some frames have passed; the assertion below
    // guards the purchase, which depends on it.
    Frames(3);
    ASSERT_NE(store.StoreController, nullptr);
    store.InitializePurchase("gold_600");
    Frames(3);
    EXPECT_TRUE(appStore->PendingPurchases().empty()) << "validated and confirmed";
    // At 0.02 seconds a frame this is 3.2 seconds of game time, which leaves room for the balance
    // to be read after the purchase is confirmed.
    Frames(160);
    EXPECT_EQ(Game().Currency, before + 600);
    // The order is part of the check: the loading page appears first, is popped once the purchase
    // went through, and the currency text is refreshed last.
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"loading Purchasing", "powerups", "pop", "currency"}));
}

TEST_F(StoreBackendTest, AFreeVideoForAChallengeTokenGrantsTheToken) {
    CurrencyStore& store = MakeStore();
    store.Setup();
    Frames(3);
    // The purchase comes first because it is what unlocks free videos for this player.
    store.InitializePurchase("gold_600");
    Frames(3);
    // The daily check would announce the allowance the purchase unlocked.
    Game().FreeVideoAllowance = 2;
    // Read after the purchase, so the difference checked below comes from the video alone.
    int tokens = Game().ChallengeTokens;
    auto& player = world.CreateGameObject("Ads").AddComponent<VideoAdPlayer>();
    std::vector<bool> closed;
    player.OnAdClosed.Subscribe([&](VideoAdPlayer::AdType, bool completed) { closed.push_back(completed); });
    player.ShowAd(VideoAdPlayer::AdType::CHALLENGE_TOKEN);
    Frames(3);
    // Comparing the whole list proves that the player reported the end of the ad exactly once, and
    // as completed.
    EXPECT_EQ(closed, std::vector<bool>{true});
    EXPECT_EQ(Game().ChallengeTokens, tokens + 1);
    EXPECT_EQ(Game().FreeVideoAllowance, 1) << "the server's count";
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::UI::IAP::Testing
