/*
 * Builds the online services in a fixed order: find the store's signing key, prepare seed data
 * that names its public half, start the backend session on that data, then add the video provider
 * and the store to the world. The seed step must precede the backend, which is given
 * m_SeedDirectory when it is constructed. A missing key, failed seed copy or refused address is
 * logged and construction goes on, so a session can exist whose logins or purchases fail.
 */
#include "online/AppSession.h"

#include <cstdlib>

#include "core/Constants.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/storage/SecureStorage.h"
#include "services/AppStoreProvider.h"
#include "services/LocalStoreSetup.h"
#include "services/ReceiptSigner.h"
#include "services/RewardedVideoProvider.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab {
namespace {

using services::LocalStoreSetup;

// A text counts as a key when a public half can be derived from it. Keys from the environment and
// the file pass this test first, and PrepareEmbeddedSeeds relies on that when it dereferences
// PublicKeyOf.
bool IsStoreKey(const std::string& text) {
    return LocalStoreSetup::PublicKeyOf(text).has_value();
}

}  // namespace

AppSession::AppSession(engine::World& world, AppSessionConfig config)
    : m_World(world), m_Config(std::move(config)), m_SeedDirectory(world.Assets().Root() / "backend") {
    const bool embedded = m_Config.backendUrl.empty();
    // A new key helps only a backend whose seed data can be written here, so creating one is
    // allowed just for the embedded backend.
    std::optional<std::string> storeKey = ResolveStoreKey(embedded);
    if (embedded)
        PrepareEmbeddedSeeds(storeKey);
    m_Backend = std::make_unique<BackendSession>(
        m_World, BackendSessionConfig{m_Config.backendUrl, m_Config.dataDirectory, m_SeedDirectory,
                                      m_Config.dispatch});
    if (m_Backend->HasTransport())
        engine::Log::Info("Online session on " + m_Backend->Describe());
    else
        engine::Log::Error(
            "The game has no backend to log in to: every login fails until it is started "
            "with a usable --backend address (or none, for the embedded backend)");
    InstallVideos();
    // The key is moved away here, so this has to come after the seed step, which still reads it.
    InstallStore(std::move(storeKey));
}

// Destroying m_Backend takes its client and credentials out of PlayFabInterface. The video
// provider and the store are held by plain pointers and are not removed from the world here.
AppSession::~AppSession() = default;

std::optional<std::string> AppSession::ResolveStoreKey(bool mayCreate) {
    // A variable that is set but empty counts as unset and logs nothing. One with an unusable
    // value is reported by name, without the value, and the search goes on to the stored key.
    if (const char* variable = std::getenv(STORE_KEY_VARIABLE); variable && *variable) {
        if (IsStoreKey(variable))
            return std::string(variable);
        engine::Log::Error(std::string(STORE_KEY_VARIABLE) +
                           " is not a base64 Ed25519 private key; it is ignored");
    }
    engine::SecureStorage keys(m_Config.dataDirectory / STORE_KEY_FILE);
    // A stored text that fails the test does not end the search: if mayCreate is true, a new pair
    // is made below and saved under the same name.
    if (std::optional<std::string> stored = keys.Get(STORE_KEY_SECRET)) {
        if (IsStoreKey(*stored))
            return stored;
        engine::Log::Error("The store key in " + keys.File().string() +
                           " is not a base64 Ed25519 private key");
    }
    if (!mayCreate) {
        engine::Log::Warning("The app store has no signing key (set " + std::string(STORE_KEY_VARIABLE) +
                             " or " + STORE_KEY_SECRET + " in " + keys.File().string() +
                             "); purchases will fail");
        return std::nullopt;
    }
    std::optional<services::ReceiptSigner::KeyPair> pair = services::ReceiptSigner::GenerateKeyPair();
    if (!pair) {
        engine::Log::Error("Could not make a store key; purchases will fail");
        return std::nullopt;
    }
    // A failed write is not fatal, as the key is still returned and serves this run.
    if (keys.Set(STORE_KEY_SECRET, pair->privateKey))
        engine::Log::Info("Made a store key for this data directory in " + keys.File().string());
    else
        engine::Log::Warning(
            "The new store key could not be kept; purchases left pending in this run will "
            "fail their validation in the next");
    return pair->privateKey;
}

// Without a key the embedded backend keeps the game's own seed data; its purchases fail anyway.
void AppSession::PrepareEmbeddedSeeds(const std::optional<std::string>& storeKey) {
    if (!storeKey)
        return;
    const std::filesystem::path target = m_Config.dataDirectory / EMBEDDED_SEED_DIRECTORY;
    // m_SeedDirectory switches to the copy only after the write succeeds, so a failure leaves it
    // on the asset folder and the backend still gets seed data.
    if (LocalStoreSetup::WriteSeedsTrustingKey(m_SeedDirectory, target,
                                               *LocalStoreSetup::PublicKeyOf(*storeKey)))
        m_SeedDirectory = target;
    else
        engine::Log::Error(
            "The embedded backend runs on the game's own seed data and refuses this store's receipts");
}

void AppSession::InstallVideos() {
    services::RewardedVideoSettings settings;
    if (std::shared_ptr<const nlohmann::json> document = m_World.Assets().LoadDocument(VIDEO_SETTINGS_ASSET))
        settings = services::RewardedVideoSettings::FromJson(*document);
    else
        engine::Log::Warning(std::string("No rewarded-video settings at ") + VIDEO_SETTINGS_ASSET +
                             "; every video finishes after 1 s");
    m_Videos = &m_World.AddSystem<services::RewardedVideoProvider>(m_World.Time(), std::move(settings));
    // Once per run, before any screen can ask for a video; test mode is off.
    m_Videos->Initialize(Utility::Constants::ADS_APP_ID, false);
}

void AppSession::InstallStore(std::optional<std::string> storeKey) {
    // The catalog is read from the asset folder and not through m_SeedDirectory, which may already
    // name the copy.
    const std::filesystem::path catalog = m_World.Assets().Root() / "backend" / "catalog.json";
    services::AppStoreSettings settings = LocalStoreSetup::FromCatalogFile(catalog);
    // The store is installed with or without a key, so Store() has an object to return either way.
    settings.privateKey = storeKey.value_or("");
    engine::Log::Info("App store: " + std::to_string(settings.listings.size()) + " products from " +
                      catalog.string());
    m_Store = &m_World.AddSystem<services::AppStoreProvider>(m_World, std::move(settings));
}

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab
