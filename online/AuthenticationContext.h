#pragma once
// The backend session of the last login, as the game state holds it: the ticket that authenticates
// requests and the player it belongs to. The ticket is a secret: it goes into request bodies only,
// never into a log, an error text or the preferences.

#include <string>

#include <nlohmann/json.hpp>

namespace services {

class AuthenticationContext {
public:
    AuthenticationContext(std::string clientSessionTicket, std::string playFabId)
        : ClientSessionTicket(std::move(clientSessionTicket)), PlayFabId(std::move(playFabId)) {}

    // The request member that makes the backend client send this session's ticket.
    nlohmann::json ToRequestMember() const {
        return {{"ClientSessionTicket", ClientSessionTicket}, {"PlayFabId", PlayFabId}};
    }

    std::string ClientSessionTicket;
    std::string PlayFabId;
};

}  // namespace services
