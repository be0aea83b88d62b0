/*
 * Opens the credential store, builds a backend client on a transport chosen from the URL, and
 * lends plain pointers to both to PlayFabInterface. The session owns the two objects, so its
 * destructor withdraws the pointers before the members are freed.
 */
#include "online/BackendSession.h"

#include "core/Constants.h"
#include "engine/core/World.h"
#include "engine/storage/SecureStorage.h"
#include "online/PlayFabInterface.h"
#include "services/BackendClient.h"
#include "services/BackendTransportFactory.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab {

BackendSession::BackendSession(engine::World& world, BackendSessionConfig config)
    : m_Config(std::move(config)) {
    m_Credentials = std::make_unique<engine::SecureStorage>(m_Config.dataDirectory / "credentials.json");
    auto transport = services::MakeTransport(m_Config.backendUrl, m_Config.dataDirectory / "backend.db",
                                             m_Config.seedDirectory, Utility::Constants::PLAYFAB_GAME_NAME,
                                             m_Config.dispatch);
    // Must be read before the move below gives the transport away.
    m_HasTransport = transport != nullptr;
    m_Client = std::make_unique<services::BackendClient>(std::move(transport), world.MainThread());
    PlayFabInterface::SetClient(m_Client.get());
    PlayFabInterface::SetSecureStorage(m_Credentials.get());
}

BackendSession::~BackendSession() {
    // The client and the storage are checked separately, since either may have been replaced on
    // its own.
    if (PlayFabInterface::Client() == m_Client.get())
        PlayFabInterface::SetClient(nullptr);
    if (PlayFabInterface::SecureStorage() == m_Credentials.get())
        PlayFabInterface::SetSecureStorage(nullptr);
}

std::string BackendSession::Describe() const {
    // Tested first because IsEmbedded looks at the URL alone, and the last line would otherwise
    // name a refused address as the backend in use.
    if (!m_HasTransport)
        return "no backend (its address was refused)";
    if (IsEmbedded())
        return "the embedded backend (" + (m_Config.dataDirectory / "backend.db").string() + ")";
    return "the backend at " + m_Config.backendUrl;
}

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab
