// The online session of a game run with menus: where the store's signing key comes from, the
// embedded backend's trust in it, and what it installs in the world and in PlayFabInterface.
#include "online/AppSession.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "core/Constants.h"
#include "core/GlobalGameVariables.h"
#include "core/PlatformServices.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SecureStorage.h"
#include "online/PlayFabInterface.h"
#include "services/AppStoreProvider.h"
#include "services/BackendClient.h"
#include "services/LocalStoreSetup.h"
#include "services/ReceiptSigner.h"
#include "services/RewardedVideoProvider.h"
#include "tests/support/TempDirectory.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab {
namespace {

using services::LocalStoreSetup;

// The members are initialised in the order they are declared, so the temporary directory exists
// before the preferences file is placed in it. Each test makes its sessions as locals, so they end
// before TearDown and before the world they were installed in is destroyed.
class AppSessionTest : public ::testing::Test {
protected:
    // A signing key left in the shell's environment would win over the stored or generated one and
    // change what most of these tests see, so it is cleared first. The preferences and the game
    // state are process-wide and must be set again for each test.
    void SetUp() override {
        ::unsetenv(AppSession::STORE_KEY_VARIABLE);
        Utility::PlatformServices::SetPreferences(&preferences);
        Utility::GlobalGameVariables::ResetInstance();
    }
    void TearDown() override {
        ::unsetenv(AppSession::STORE_KEY_VARIABLE);
        Utility::GlobalGameVariables::ResetInstance();
        // The platform services were given a pointer to the fixture's preferences. TearDown runs
        // while that member still exists, so the reset comes before the pointer could dangle.
        Utility::PlatformServices::Reset();
    }

    // An empty address selects the embedded backend, which keeps its key file and seed copy under
    // the temporary directory.
    AppSessionConfig Config(std::string url = "") { return {std::move(url), data.Path()}; }
    // Opens the key file afresh instead of asking the session, so a test sees what really reached
    // the disk. The result is empty when no key was stored.
    std::optional<std::string> StoredKey() {
        return engine::SecureStorage(data / AppSession::STORE_KEY_FILE).Get(AppSession::STORE_KEY_SECRET);
    }
    // The store key a session's backend trusts, read from the seed data it runs on.
    static std::string TrustedKey(const AppSession& session) {
        // The object is not const, so a missing Store entry reads as null and the conversion to a
        // string throws, which fails the test instead of returning an empty key.
        nlohmann::json catalog =
            nlohmann::json::parse(engine::testing::ReadText(session.SeedDirectory() / "catalog.json"));
        return catalog["Store"]["PublicKey"].get<std::string>();
    }
    // The facade's login through what the session installed; nothing when no answer came.
    static std::optional<PlayFabInterface::Response> LogIn(engine::World& world) {
        std::optional<PlayFabInterface::Response> login;
        PlayFabInterface::Initialize([&](const PlayFabInterface::Response& r) { login = r; });
        // At most five steps of 1/60 s, about 83 ms of world time, and the loop ends with the
        // first answer. An empty result therefore means silence, which callers must tell apart
        // from a login that was answered with a failure.
        for (int frame = 0; frame < 5 && !login; ++frame)
            world.Step(1.0f / 60);
        return login;
    }
    // Searches the entries of every level, so a secret leaked in a plain information message is
    // found as well as one in an error.
    bool LogMentions(const std::string& text) const {
        for (const engine::LogEntry& entry : log.Entries())
            if (entry.message.find(text) != std::string::npos)
                return true;
        return false;
    }

    engine::testing::TempDirectory data;
    engine::Preferences preferences{data / "prefs.json"};
    // Static, because the world member is initialised from it. The absolute source path makes the
    // assets load from any working directory.
    static engine::WorldConfig GameAssets() {
        engine::WorldConfig config;
        config.assetRoot = std::filesystem::path(DUNMARCH_SOURCE_DIR) / "assets";
        return config;
    }

    engine::World world{GameAssets()};
    engine::LogCapture log;
};

// The inner scope ends the session while the world lives on, so the checks after it see only what
// the session's destructor undid.
TEST_F(AppSessionTest, InstallsTheBackendAndBothProvidersForItsLifetime) {
    {
        AppSession session(world, Config());
        // These four checks compare addresses, which proves that the facade and the world use the
        // session's own objects and not equal copies.
        EXPECT_EQ(PlayFabInterface::Client(), &session.Backend().Client());
        EXPECT_EQ(PlayFabInterface::SecureStorage(), &session.Backend().Credentials());
        EXPECT_EQ(world.GetSystem<services::RewardedVideoProvider>(), &session.Videos());
        EXPECT_EQ(world.GetSystem<services::AppStoreProvider>(), &session.Store());
        EXPECT_TRUE(session.Videos().IsInitialized());
        EXPECT_EQ(session.Videos().GameId(), Utility::Constants::ADS_APP_ID);

        std::optional<PlayFabInterface::Response> login = LogIn(world);
        ASSERT_TRUE(login);
        EXPECT_TRUE(login->IsSuccess) << login->ErrorMessage.Message;
    }
    // Both pointers must be cleared with the session, because the client and the credentials they
    // pointed to are gone with it.
    EXPECT_EQ(PlayFabInterface::Client(), nullptr);
    EXPECT_EQ(PlayFabInterface::SecureStorage(), nullptr);
}

TEST_F(AppSessionTest, TheVideoSettingsComeFromTheirAsset) {
    AppSession session(world, Config());
    // The expected values are read from the asset itself, so tuning the durations or placements
    // does not break the test.
    const nlohmann::json asset = nlohmann::json::parse(
        engine::testing::ReadText(std::filesystem::path(DUNMARCH_SOURCE_DIR) / "assets" /
                                  (std::string(AppSession::VIDEO_SETTINGS_ASSET) + ".json")));
    EXPECT_FLOAT_EQ(session.Videos().Settings().durationSeconds, asset["durationSeconds"].get<float>());
    EXPECT_EQ(session.Videos().Settings().placements, asset["placements"].get<std::vector<std::string>>());
}

// Two sessions run one after the other on the same data directory. The first must create and store
// the key, the second must find it again.
TEST_F(AppSessionTest, OnTheEmbeddedBackendAKeyIsMadeOnceKeptPrivateAndTrusted) {
    std::string first;
    {
        AppSession session(world, Config());
        std::optional<std::string> stored = StoredKey();
        ASSERT_TRUE(stored);
        first = *stored;
        EXPECT_EQ(session.Store().Settings().privateKey, first);
        EXPECT_EQ(session.SeedDirectory(), data / AppSession::EMBEDDED_SEED_DIRECTORY);
        // The seed copy has to carry the public half of the stored private key, otherwise the
        // backend would refuse receipts signed by this store.
        EXPECT_EQ(TrustedKey(session), LocalStoreSetup::PublicKeyOf(first));
    }
    struct stat info {};
    ASSERT_EQ(::stat((data / AppSession::STORE_KEY_FILE).c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: 0600 lets only the owner read
    // and write the key file.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // A second world stands for the next run of the game, while the data directory and the key
    // file in it stay.
    engine::World next(GameAssets());
    AppSession again(next, Config());
    EXPECT_EQ(again.Store().Settings().privateKey, first) << "the next run signs with the same key";
    EXPECT_FALSE(LogMentions(first)) << "the private key is never logged";
}

// The variable is set twice: first to a freshly generated pair, which must be used as it is, then
// to a value that must be reported and passed over.
TEST_F(AppSessionTest, AKeyFromTheEnvironmentWinsAndABadOneIsIgnored) {
    std::optional<services::ReceiptSigner::KeyPair> keys = services::ReceiptSigner::GenerateKeyPair();
    ASSERT_TRUE(keys);
    ::setenv(AppSession::STORE_KEY_VARIABLE, keys->privateKey.c_str(), 1);
    {
        AppSession session(world, Config());
        EXPECT_EQ(session.Store().Settings().privateKey, keys->privateKey);
        EXPECT_EQ(TrustedKey(session), keys->publicKey);
        EXPECT_FALSE(StoredKey()) << "a key given from outside is not copied into the data directory";
    }
    // Twelve base64 characters carry nine bytes, so the text decodes without error and only the
    // length check can refuse it.
    const std::string bad = "bm90IGEga2V5";  // base64, but not 32 bytes
    ::setenv(AppSession::STORE_KEY_VARIABLE, bad.c_str(), 1);
    engine::World other(GameAssets());
    AppSession session(other, Config());
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error,
                                  std::string(AppSession::STORE_KEY_VARIABLE) + " is not a base64 Ed25519"),
              1u);
    EXPECT_NE(session.Store().Settings().privateKey, bad);
    // A public key can be derived from the replacement, so the session fell back to a usable key
    // and did not end up with an empty one.
    EXPECT_TRUE(LocalStoreSetup::PublicKeyOf(session.Store().Settings().privateKey));
    // The error names the variable but must not repeat its value, since a mistyped key may still
    // be most of a real secret.
    EXPECT_FALSE(LogMentions(bad));
    EXPECT_FALSE(LogMentions(keys->privateKey));
}

TEST_F(AppSessionTest, ACorruptKeyFileIsReplacedOnTheEmbeddedBackend) {
    // The bad value is written through the same storage class the session reads with, so the file
    // itself is well formed and only the key inside it is wrong.
    ASSERT_TRUE(
        engine::SecureStorage(data / AppSession::STORE_KEY_FILE).Set(AppSession::STORE_KEY_SECRET, "oops"));
    AppSession session(world, Config());
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "is not a base64 Ed25519 private key"), 1u);
    std::optional<std::string> stored = StoredKey();
    ASSERT_TRUE(stored);
    // Store, key file and backend must all have moved to the same new key; if one kept another
    // key, signing and checking would no longer match.
    EXPECT_EQ(session.Store().Settings().privateKey, *stored);
    EXPECT_EQ(TrustedKey(session), LocalStoreSetup::PublicKeyOf(*stored));
}

// A key generated here would be unknown to a backend run elsewhere, so the session leaves the key
// empty, warns once and writes neither key file nor seed copy.
TEST_F(AppSessionTest, AnotherBackendGetsNoMadeUpKeyAndTheGameSeedsStayAsTheyAre) {
    // Nothing has to listen at this address, because the test never logs in.
    AppSession session(world, Config("http://127.0.0.1:1"));
    EXPECT_TRUE(session.Store().Settings().privateKey.empty());
    EXPECT_FALSE(StoredKey());
    EXPECT_FALSE(std::filesystem::exists(data / AppSession::EMBEDDED_SEED_DIRECTORY));
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "The app store has no signing key"), 1u);
    EXPECT_EQ(
        log.CountContaining(engine::LogLevel::Info, "Online session on the backend at http://127.0.0.1:1"),
        1u);
}

TEST_F(AppSessionTest, ARefusedBackendAddressIsReportedAndEveryLoginFails) {
    // The address has a scheme the session does not accept, so no transport is made, yet the
    // session object itself is still constructed.
    AppSession session(world, Config("ftp://somewhere"));
    EXPECT_FALSE(session.Backend().HasTransport());
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "The game has no backend to log in to"), 1u);
    std::optional<PlayFabInterface::Response> login = LogIn(world);
    // An answer must arrive even without a transport: a caller waiting for the login gets a
    // failure, not silence.
    ASSERT_TRUE(login);
    EXPECT_FALSE(login->IsSuccess);
}

TEST_F(AppSessionTest, ABrokenCatalogIsLoggedTheStoreSellsNothingAndTheLoginStillWorks) {
    // Game assets whose catalog is cut short, and without video settings.
    engine::testing::TempDirectory assets;
    const std::filesystem::path gameSeeds = std::filesystem::path(DUNMARCH_SOURCE_DIR) / "assets" / "backend";
    std::filesystem::create_directories(assets / "backend");
    // The seeds are copied so that one of them can be damaged without touching the files in the
    // source tree.
    for (const auto& entry : std::filesystem::directory_iterator(gameSeeds))
        std::filesystem::copy_file(entry.path(), assets / "backend" / entry.path().filename());
    // Overwrites the copied catalog with JSON that stops in the middle of an object, so parsing
    // must fail.
    engine::testing::WriteText(assets / "backend" / "catalog.json", R"({"Catalog": [{"ItemId": )");
    engine::WorldConfig config;
    config.assetRoot = assets.Path();
    engine::World broken(config);

    AppSession session(broken, Config());
    EXPECT_TRUE(session.Store().Settings().listings.empty());
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "/backend/catalog.json is unusable"), 2u)
        << "once for the store, once for the backend's seed copy";
    // With an unreadable catalog the trusted key cannot be written into a copy, so the backend
    // runs on the game's own seed directory.
    EXPECT_EQ(session.SeedDirectory(), assets / "backend");
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "No rewarded-video settings"), 1u);
    EXPECT_TRUE(session.Videos().IsInitialized());

    std::optional<PlayFabInterface::Response> login = LogIn(broken);
    ASSERT_TRUE(login);
    EXPECT_TRUE(login->IsSuccess) << login->ErrorMessage.Message;
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Social::Playfab
