#pragma once
// The online side of a game run with menus (the window, or --headless without --bot), for the whole
// run: the backend session the menus log in through, and the two platform stand-ins the menus and
// matches find in the world, the rewarded-video provider and the app store.
//
// Construct it after the world's engine systems and before the first scene loads; keep it until the
// world stops stepping. The menus then log in with PlayFabInterface::Initialize as on any device.
//
// The store signs its receipts with a private key that is never part of the game's files. It is
// taken from the environment (STORE_KEY_VARIABLE), else from the owner-only file STORE_KEY_FILE in
// the data directory. With neither, a game on its embedded backend makes a key for this data
// directory and keeps it in that file; on another backend purchases fail until a key is given (that
// backend must have been seeded with its public half). The embedded backend runs on a copy of the
// seed data that names the public half of the key in use (EMBEDDED_SEED_DIRECTORY).

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "online/BackendSession.h"

namespace engine {
class World;
}
namespace services {
class AppStoreProvider;
class RewardedVideoProvider;
}  // namespace services

namespace QuarnSoftware::Dunmarch::Social::Playfab {

struct AppSessionConfig {
    // Empty: the backend embedded in the game; else "http://HOST:PORT" of a dunmarch-backend.
    std::string backendUrl;
    // The user's data directory.
    std::filesystem::path dataDirectory;
    services::InProcessTransport::Dispatch dispatch = services::InProcessTransport::Dispatch::Inline;
};

class AppSession {
public:
    static constexpr const char* STORE_KEY_VARIABLE = "DUNMARCH_STORE_KEY";
    static constexpr const char* STORE_KEY_FILE = "store-key.json";
    static constexpr const char* STORE_KEY_SECRET = "StorePrivateKey";
    static constexpr const char* EMBEDDED_SEED_DIRECTORY = "backend-seed";
    // Asset of the rewarded-video provider's settings (RewardedVideoSettings::FromJson).
    static constexpr const char* VIDEO_SETTINGS_ASSET = "settings/RewardedVideo";

    // The world (with its asset root, whose "backend" folder is the seed data) must outlive the session.
    AppSession(engine::World& world, AppSessionConfig config);
    ~AppSession();
    AppSession(const AppSession&) = delete;
    AppSession& operator=(const AppSession&) = delete;

    BackendSession& Backend() { return *m_Backend; }
    services::RewardedVideoProvider& Videos() { return *m_Videos; }
    services::AppStoreProvider& Store() { return *m_Store; }
    // The seed data the embedded backend runs on.
    const std::filesystem::path& SeedDirectory() const { return m_SeedDirectory; }

private:
    std::optional<std::string> ResolveStoreKey(bool mayCreate);
    void PrepareEmbeddedSeeds(const std::optional<std::string>& storeKey);
    void InstallVideos();
    void InstallStore(std::optional<std::string> storeKey);

    engine::World& m_World;
    AppSessionConfig m_Config;
    std::filesystem::path m_SeedDirectory;
    std::unique_ptr<BackendSession> m_Backend;
    services::RewardedVideoProvider* m_Videos = nullptr;
    services::AppStoreProvider* m_Store = nullptr;
};

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab
