#pragma once
// The client library of the game's backend: sends requests through a transport and delivers every
// answer on the main thread, inside the service pump (engine::MainThreadQueue::Drain, which
// engine::World::Step runs at the start of each frame).
//
//   services::BackendClient client(services::MakeTransport("", db, seeds, "DUNMARCH"), world.MainThread());
//   client.SetTitleId("DUNMARCH");
//   client.Call("LoginWithCustomID", {{"CustomId", id}, {"CreateAccount", true}},
//               [](const services::BackendResult& result) { ... });
//
// Requests: "TitleId" is added to a body that has none while a title id is configured. A login
// ("LoginWith..." operations) goes without a session ticket; any other request carries the ticket
// of the client's own session (the last successful login), unless its body holds
// "AuthenticationContext": {"ClientSessionTicket": ticket}, which names the ticket to use instead
// (an empty one sends none). That member stays on the client; it is not sent.
//
// Answers: each callback runs once, in the frame its answer arrived, in arrival order (not sending
// order). A refused request (operation name not 1-64 letters and digits, a body that is not a JSON
// object, no transport) is answered as an error in the next pump, never inside Call. A request the
// transport never answers is never answered. Destroying the client drops every answer still to
// come: their callbacks do not run (they and their custom data are released on the thread that
// answers, or with the transport when it never does).
//
// A successful login records the answered "SessionTicket" and "PlayFabId" and the title id it was
// sent with, and adds "AuthenticationContext": {"ClientSessionTicket", "PlayFabId"} to its data; a
// login answer without a ticket is answered as an "InvalidResponse" error.
//
// Request bodies may carry passwords: nothing here logs them. Logs name at most the operation and
// the error.
//
// Main thread only, except that the transport may answer on any thread. The queue must outlive
// the client.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "services/BackendError.h"
#include "services/BackendTransport.h"

namespace engine {
class MainThreadQueue;
}

namespace services {

struct BackendResult {
    bool ok = false;
    nlohmann::json data;  // the envelope's "data" on success (an object)
    BackendError error;   // set when !ok
    std::shared_ptr<void> customData;
};

class BackendClient {
public:
    using Callback = std::function<void(const BackendResult&)>;

    static constexpr const char* AUTHENTICATION_CONTEXT = "AuthenticationContext";
    static constexpr const char* CLIENT_SESSION_TICKET = "ClientSessionTicket";

    // A null transport answers every request with a "ServiceUnavailable" error.
    BackendClient(std::shared_ptr<BackendTransport> transport, engine::MainThreadQueue& mainThread);
    ~BackendClient();
    BackendClient(const BackendClient&) = delete;
    BackendClient& operator=(const BackendClient&) = delete;

    // An empty callback is skipped (the answer still updates the session). customData comes back
    // in the result.
    void Call(std::string operation, nlohmann::json body, Callback callback,
              std::shared_ptr<void> customData = {});

    bool IsClientLoggedIn() const { return !m_SessionTicket.empty(); }
    const std::string& SessionTicket() const { return m_SessionTicket; }
    const std::string& PlayFabId() const { return m_PlayFabId; }
    const std::string& TitleId() const { return m_TitleId; }
    void SetTitleId(std::string titleId) { m_TitleId = std::move(titleId); }
    // Forgets the session of the last login; the title id stays.
    void ForgetAllCredentials();

    // Requests sent whose answer has not been delivered yet.
    std::size_t PendingCount() const { return m_PendingCount; }

    static bool IsLoginOperation(std::string_view operation);

private:
    struct Request;
    struct Gate;

    BackendTransport::Done MakeDone(std::shared_ptr<Request> request);
    std::string PrepareBody(Request& request, nlohmann::json& body) const;
    void Deliver(Request& request, int httpStatus, const nlohmann::json& envelope);
    void RecordLogin(const Request& request, BackendResult& result);

    std::shared_ptr<BackendTransport> m_Transport;
    std::shared_ptr<Gate> m_Gate;
    std::string m_TitleId;
    std::string m_SessionTicket;
    std::string m_PlayFabId;
    std::size_t m_PendingCount = 0;
};

}  // namespace services
