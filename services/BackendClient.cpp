/*
 * Carries a request from the main thread to the transport and brings its answer back. Call keeps
 * the request in a shared record, and MakeDone turns that record into the function through which a
 * transport, a refusal or a caught exception answers. That function just posts to the main thread
 * queue; Deliver then decodes the envelope, records the session of a login and runs the callback.
 * The gate joins both halves: answers hold it weakly and the destructor empties it, so a late
 * answer finds no client to deliver to.
 */
#include "services/BackendClient.h"

#include <atomic>
#include <mutex>
#include <optional>

#include "engine/base/Log.h"
#include "engine/jobs/GuardedCall.h"
#include "engine/jobs/MainThreadQueue.h"

namespace services {

using nlohmann::json;

// Owned jointly by the answer function and the posted task, so it outlives a client that its own
// callback destroys.
struct BackendClient::Request {
    std::string operation;
    Callback callback;
    std::shared_ptr<void> customData;
    std::string titleId;  // as sent
    // Set by the first answer. The exchange in MakeDone is atomic, so of two answers racing on
    // different threads just one gets through.
    std::atomic<bool> answered{false};
};

// Shared between the client and the answers on their way: while the client lives it names the
// queue (read by any thread under the mutex) and the client (main thread only).
struct BackendClient::Gate {
    std::mutex mutex;
    engine::MainThreadQueue* queue = nullptr;
    BackendClient* client = nullptr;
};

namespace {

constexpr std::string_view LOGIN_PREFIX = "LoginWith";

// A null body passes, because PrepareBody turns it into an empty object; an array, text or number
// is refused. The transport is checked last, so a bad request is reported as such even without
// one.
std::optional<BackendError> RefusalOf(const std::string& operation, const json& body, bool hasTransport) {
    auto refuse = [&](std::string message) {
        return BackendError::Make(operation, 400, "InvalidRequest", BackendErrorCodes::INVALID_REQUEST,
                                  std::move(message));
    };
    if (!BackendTransport::IsValidOperationName(operation))
        return refuse("The operation name is not valid");
    if (!body.is_object() && !body.is_null())
        return refuse("The request body is not a JSON object");
    if (!hasTransport) {
        return BackendError::Make(operation, 503, "ServiceUnavailable",
                                  BackendErrorCodes::SERVICE_UNAVAILABLE,
                                  "No backend transport is configured");
    }
    return std::nullopt;
}

// The operation as a log may show it: never long, never a control character.
std::string LoggableName(std::string_view operation) {
    std::string name(operation.substr(0, 64));
    for (char& c : name) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and would be
        // replaced too.
        if (static_cast<unsigned char>(c) < 0x20)
            c = '?';
    }
    return name;
}

BackendResult SuccessOf(const std::string& operation, const json& envelope) {
    BackendResult result;
    result.ok = true;
    auto data = envelope.find("data");
    if (data != envelope.end() && data->is_object()) {
        result.data = *data;
    } else {
        engine::Log::Warning("Backend answer to " + operation + " carries no data object");
        // This still counts as a success, with an empty object as data; a login then fails in
        // RecordLogin for want of a ticket.
        result.data = json::object();
    }
    return result;
}

BackendResult Decode(const std::string& operation, int httpStatus, const json& envelope) {
    bool isEnvelope = envelope.is_object();
    if (!isEnvelope)
        engine::Log::Warning("Backend answer to " + operation + " is not an envelope");
    auto code = isEnvelope ? envelope.find("code") : envelope.end();
    // An envelope without a code leaves the decision to the HTTP status. HTTP 200 with code 400 is
    // a failure, and its error reports 400.
    bool codeOk = !isEnvelope || code == envelope.end() || *code == 200;
    bool succeeded =
        isEnvelope && httpStatus >= 200 && httpStatus < 300 && codeOk && !envelope.contains("error");
    if (succeeded)
        return SuccessOf(operation, envelope);
    BackendResult result;
    result.error = BackendError::FromEnvelope(operation, httpStatus, envelope);
    return result;
}

std::string TextOf(const json& object, const char* key) {
    auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

BackendClient::BackendClient(std::shared_ptr<BackendTransport> transport, engine::MainThreadQueue& mainThread)
    : m_Transport(std::move(transport)), m_Gate(std::make_shared<Gate>()) {
    m_Gate->queue = &mainThread;
    m_Gate->client = this;
}

BackendClient::~BackendClient() {
    // After this no answer touches the queue or the client, whichever thread it arrives on.
    std::lock_guard lock(m_Gate->mutex);
    m_Gate->queue = nullptr;
    m_Gate->client = nullptr;
}

// The name must go on after the prefix: "LoginWithCustomID" is a login, "LoginWith" alone is not.
// Case matters.
bool BackendClient::IsLoginOperation(std::string_view operation) {
    return operation.size() > LOGIN_PREFIX.size() && operation.substr(0, LOGIN_PREFIX.size()) == LOGIN_PREFIX;
}

// A login still on its way is not cancelled: if it succeeds later, it records its session again.
void BackendClient::ForgetAllCredentials() {
    m_SessionTicket.clear();
    m_PlayFabId.clear();
}

void BackendClient::Call(std::string operation, json body, Callback callback,
                         std::shared_ptr<void> customData) {
    auto request = std::make_shared<Request>();
    request->operation = std::move(operation);
    request->callback = std::move(callback);
    request->customData = std::move(customData);
    // Refused requests count too, since they also end in Deliver, which takes the count back down.
    ++m_PendingCount;
    BackendTransport::Done done = MakeDone(request);
    if (std::optional<BackendError> refusal = RefusalOf(request->operation, body, m_Transport != nullptr)) {
        engine::Log::Error("Backend request " + LoggableName(request->operation) +
                           " refused: " + refusal->errorMessage);
        done(refusal->httpStatus, refusal->ToEnvelope());
        return;
    }
    // Runs as its own statement before Send, because it edits the body that is then moved away.
    std::string ticket = PrepareBody(*request, body);
    try {
        // The answer function is copied, not moved, since the catch block still needs it. If the
        // transport answered before it threw, the second answer is dropped by the answered flag.
        m_Transport->Send(request->operation, std::move(body), std::move(ticket), done);
    } catch (const std::exception& failure) {
        engine::Log::Error("Backend request " + request->operation + " failed to send: " + failure.what());
        BackendError error = BackendError::Make(request->operation, 500, "InternalServerError",
                                                BackendErrorCodes::INTERNAL_ERROR, failure.what());
        done(error.httpStatus, error.ToEnvelope());
    }
}

// Fills the body in place and answers the session ticket to send.
std::string BackendClient::PrepareBody(Request& request, json& body) const {
    if (body.is_null())
        body = json::object();
    // A title id already in the body wins over the client's, whatever its type; one that is not
    // text is sent but not remembered after a login.
    if (!m_TitleId.empty() && !body.contains("TitleId"))
        body["TitleId"] = m_TitleId;
    request.titleId = TextOf(body, "TitleId");
    // Tells "no ticket named" from "an empty ticket named": the first falls back to the client's
    // session, the second sends none.
    std::optional<std::string> named;
    auto context = body.find(AUTHENTICATION_CONTEXT);
    if (context != body.end()) {
        if (context->is_object() && context->contains(CLIENT_SESSION_TICKET)) {
            named = TextOf(*context, CLIENT_SESSION_TICKET);
        } else if (!context->is_null()) {
            engine::Log::Warning("Backend request " + request.operation +
                                 " has a malformed AuthenticationContext; the client's session is used");
        }
        // Comes before the login check so that a login's body loses the member as well.
        body.erase(context);
    }
    if (IsLoginOperation(request.operation))
        return {};
    return named ? *named : m_SessionTicket;
}

BackendTransport::Done BackendClient::MakeDone(std::shared_ptr<Request> request) {
    // Weak, so that an answer function kept by a transport does not keep the gate alive after the
    // client.
    std::weak_ptr<Gate> weakGate = m_Gate;
    return [weakGate, request](int httpStatus, json envelope) {
        if (request->answered.exchange(true)) {
            engine::Log::Warning("Backend answer to " + request->operation +
                                 " arrived twice; the repeat is ignored");
            return;
        }
        std::shared_ptr<Gate> gate = weakGate.lock();
        if (!gate)
            return;
        // Held until Post returns, so the destructor cannot finish, and the queue cannot go after
        // it, while an answer is being posted.
        std::lock_guard lock(gate->mutex);
        if (!gate->queue)
            return;
        gate->queue->Post([weakGate, request, httpStatus, envelope = std::move(envelope)] {
            // Checked again because the client may be destroyed between the post and the pump. No
            // lock is needed: the client pointer is written and read on the main thread only. The
            // local pointer also keeps the gate alive during Deliver.
            std::shared_ptr<Gate> live = weakGate.lock();
            if (live && live->client)
                live->client->Deliver(*request, httpStatus, envelope);
        });
    };
}

void BackendClient::Deliver(Request& request, int httpStatus, const json& envelope) {
    BackendResult result = Decode(request.operation, httpStatus, envelope);
    // Taken out so that they are released here, on the main thread, whichever thread lets the
    // request go last.
    result.customData = std::move(request.customData);
    Callback callback = std::move(request.callback);
    // Runs before the callback so that it already sees the new session, or the error if the login
    // answer turns out unusable.
    if (result.ok && IsLoginOperation(request.operation))
        RecordLogin(request, result);
    // Lowered before the callback, which may destroy the client and should not find its own
    // request still pending.
    --m_PendingCount;
    if (!callback)
        return;
    // The callback may destroy the client: nothing after it touches this.
    engine::GuardedCall([&] { return "Backend callback of " + request.operation; },
                        [&] { callback(result); });
}

void BackendClient::RecordLogin(const Request& request, BackendResult& result) {
    std::string ticket = TextOf(result.data, "SessionTicket");
    std::string playerId = TextOf(result.data, "PlayFabId");
    // Both values are required. If either is missing, an earlier session stays as it was and the
    // result turns into an error, though its data is kept.
    if (ticket.empty() || playerId.empty()) {
        engine::Log::Warning("Backend answer to " + request.operation + " carries no session");
        result.ok = false;
        result.error =
            BackendError::Make(request.operation, 200, "InvalidResponse", BackendErrorCodes::INVALID_RESPONSE,
                               "The login answer carries no session ticket");
        return;
    }
    m_SessionTicket = ticket;
    m_PlayFabId = playerId;
    // Taken from the request, not from the client, because SetTitleId may have been called while
    // the login was on its way.
    if (!request.titleId.empty())
        m_TitleId = request.titleId;
    // The nested pairs become a JSON object, in the form PrepareBody accepts, so a caller can pass
    // it back in a later request.
    result.data[AUTHENTICATION_CONTEXT] = {{CLIENT_SESSION_TICKET, ticket}, {"PlayFabId", playerId}};
}

}  // namespace services
