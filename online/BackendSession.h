#pragma once
// The game's connection to its backend: the client library on the chosen transport and the secure
// credential store, installed in PlayFabInterface for the session's lifetime. Every online call of
// the game (the menus' login included) goes through what this installs.
//
//   BackendSession backend(world, {url, dataDirectory, seedDirectory, Dispatch::ThreadPool});
//   ... PlayFabInterface::Initialize(...) and the rest, from the menus or a bot ...
//   // the destructor uninstalls both, unless another session was installed meanwhile
//
// The world's main-thread queue must outlive the session (answers are delivered through it).

#include <filesystem>
#include <memory>
#include <string>

#include "services/InProcessTransport.h"

namespace engine {
class SecureStorage;
class World;
}  // namespace engine
namespace services {
class BackendClient;
}

namespace QuarnSoftware::Dunmarch::Social::Playfab {

struct BackendSessionConfig {
    // Empty: the backend embedded in the process; else "http://HOST:PORT" of a dunmarch-backend.
    std::string backendUrl;
    // Holds the embedded backend's database ("backend.db") and the credentials ("credentials.json").
    std::filesystem::path dataDirectory;
    // The embedded backend's seed data.
    std::filesystem::path seedDirectory;
    // Where the embedded backend runs its requests: Inline answers in the next service pump whatever
    // the machine's speed (headless runs); ThreadPool keeps the frames free of backend work.
    services::InProcessTransport::Dispatch dispatch = services::InProcessTransport::Dispatch::Inline;
};

class BackendSession {
public:
    BackendSession(engine::World& world, BackendSessionConfig config);
    ~BackendSession();
    BackendSession(const BackendSession&) = delete;
    BackendSession& operator=(const BackendSession&) = delete;

    services::BackendClient& Client() { return *m_Client; }
    engine::SecureStorage& Credentials() { return *m_Credentials; }
    bool IsEmbedded() const { return m_Config.backendUrl.empty(); }
    // False when the backend address was refused: every request then fails as "ServiceUnavailable".
    bool HasTransport() const { return m_HasTransport; }
    // "the embedded backend (<database>)" or "the backend at <url>", for log lines.
    std::string Describe() const;

private:
    BackendSessionConfig m_Config;
    std::unique_ptr<engine::SecureStorage> m_Credentials;
    std::unique_ptr<services::BackendClient> m_Client;
    bool m_HasTransport = false;
};

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab
