// Answer delivery, guards, request forms and balances of the backend facade.
#include "online/PlayFabInterface.h"

#include "core/Constants.h"
#include "core/GlobalGameVariables.h"
#include "engine/base/Log.h"
#include "online/AuthenticationContext.h"
#include "services/BackendClient.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab {

using nlohmann::json;
using Utility::Constants;
using Utility::GlobalGameVariables;

namespace {

// Not owned. While it is null, Send answers every request with a 503 error and
// ForgetAllCredentials does nothing.
services::BackendClient* g_Client = nullptr;
engine::SecureStorage* g_SecureStorage = nullptr;

// Answers an error of our own at once: there is no client to deliver it later.
void AnswerWithoutClient(const std::string& operation,
                         const std::shared_ptr<PlayFabInterface::CallbackData>& data,
                         const PlayFabInterface::ResultHandler& onError) {
    services::BackendResult result;
    result.error = services::BackendError::Make(operation, 503, "ServiceUnavailable",
                                                services::BackendErrorCodes::SERVICE_UNAVAILABLE,
                                                "No backend client is configured");
    // The caller's callback travels in this record; without it SafeCallCallbackFromError would
    // find nothing to answer and the caller would wait forever.
    result.customData = data;
    if (onError) {
        // Runs before Send returns, so code placed after a Send call may run when the answer has
        // already been handled.
        onError(result);
    } else {
        PlayFabInterface::SafeCallCallbackFromError(result);
    }
}

}  // namespace

void PlayFabInterface::SetClient(services::BackendClient* client) {
    g_Client = client;
    // Runs on every call, also for null or the same client, so a match id credited earlier can be
    // credited again afterwards.
    ForgetCreditedMatches();
}

services::BackendClient* PlayFabInterface::Client() {
    return g_Client;
}

void PlayFabInterface::SetSecureStorage(engine::SecureStorage* storage) {
    g_SecureStorage = storage;
}

engine::SecureStorage* PlayFabInterface::SecureStorage() {
    return g_SecureStorage;
}

void PlayFabInterface::Answer(const Callback& callback, const Response& response) {
    // Invoking an empty std::function throws std::bad_function_call.
    if (callback)
        callback(response);
}

PlayFabInterface::Response PlayFabInterface::Failure(std::string message) {
    return Response(false, Response::Error(std::move(message)));
}

bool PlayFabInterface::RequireSession(const Callback& callback) {
    // Tests only that a session is present, not whether it has expired. On false the callback has
    // already run, so the caller must return without answering again.
    if (GlobalGameVariables::Instance().AuthenticationContext)
        return true;
    Answer(callback, Failure(NOT_LOGGED_INTO_PLAYFAB));
    return false;
}

bool PlayFabInterface::RequireLoggedIn(const Callback& callback) {
    // Reads the flag alone; the session that WithSession attaches is a separate value that this
    // guard does not test.
    if (GlobalGameVariables::Instance().IsLoggedIn)
        return true;
    Answer(callback, Failure(NOT_LOGGED_IN));
    return false;
}

json PlayFabInterface::WithSession(json body) {
    // Without a session nothing below would turn a null body into an object, and null would be
    // sent. A body that is an array or a text makes the keyed access throw.
    if (body.is_null())
        body = json::object();
    if (const auto& session = GlobalGameVariables::Instance().AuthenticationContext)
        body[services::BackendClient::AUTHENTICATION_CONTEXT] = session->ToRequestMember();
    return body;
}

json PlayFabInterface::GetCloudScriptRequest(const std::string& FunctionName) {
    json request = WithSession(json::object());
    request["FunctionName"] = FunctionName;
    request["GeneratePlayStreamEvent"] = true;
    request["RevisionSelection"] = "Specific";
    // Read when the request is built, so a request made before the revision pin arrives carries
    // the earlier value.
    request["SpecificRevision"] = GlobalGameVariables::Instance().CloudscriptVersion;
    return request;
}

json PlayFabInterface::GetCloudScriptRequest(const std::string& FunctionName, json FunctionParameter) {
    json request = GetCloudScriptRequest(FunctionName);
    // Null means no parameter and leaves the member out; an empty object is not null and is sent
    // as {}.
    if (!FunctionParameter.is_null())
        request["FunctionParameter"] = std::move(FunctionParameter);
    return request;
}

void PlayFabInterface::Send(const std::string& operation, json body, std::shared_ptr<CallbackData> customData,
                            ResultHandler onResult, ResultHandler onError) {
    if (!customData)
        customData = std::make_shared<CallbackData>();
    if (!g_Client) {
        engine::Log::Error("No backend client is configured for " + operation);
        AnswerWithoutClient(operation, customData, onError);
        return;
    }
    // The handlers move into the closure because the answer can come after this call has returned;
    // the custom data goes beside them and comes back inside the result.
    g_Client->Call(
        operation, std::move(body),
        [onResult = std::move(onResult),
         onError = std::move(onError)](const services::BackendResult& result) {
            if (result.ok) {
                // A success with an empty onResult answers nobody: the carried callback is reached
                // only if onResult calls it, usually through SafeCallCallbackFromResult.
                if (onResult)
                    onResult(result);
            } else if (onError) {
                onError(result);
            } else {
                SafeCallCallbackFromError(result);
            }
        },
        std::move(customData));
}

void PlayFabInterface::Send(const std::string& operation, json body, Callback callback,
                            ResultHandler onResult, ResultHandler onError) {
    // The callback is wrapped in a plain CallbackData, so handlers reach it through
    // CarriedCallback instead of capturing it.
    Send(operation, std::move(body), std::make_shared<CallbackData>(std::move(callback)), std::move(onResult),
         std::move(onError));
}

PlayFabInterface::Callback PlayFabInterface::CarriedCallback(const services::BackendResult& result) {
    // Every request of the facade carries a CallbackData (see Send).
    auto* data = static_cast<const CallbackData*>(result.customData.get());
    // The cast is not checked at run time. It holds because Send accepts only CallbackData
    // pointers, derived records included. The callback is returned as a copy.
    return data ? data->callback : Callback();
}

void PlayFabInterface::SafeCallCallbackFromResult(const services::BackendResult& result,
                                                  const Response& response) {
    Answer(CarriedCallback(result), response);
}

void PlayFabInterface::SafeCallCallbackFromError(const services::BackendResult& error) {
    // The full report goes to the log only; the caller gets just the message.
    engine::Log::Error("PlayFab Error: " + error.error.GenerateErrorReport());
    Answer(CarriedCallback(error), Failure(error.error.errorMessage));
}

// The balance is the new total, not a change: with 500 held, an answer of 450 leaves 450, so
// applying the same answer twice does no harm.
void PlayFabInterface::UpdateCurrency(const std::string& code, int balance) {
    GlobalGameVariables& game = GlobalGameVariables::Instance();
    if (code == Constants::CURRENCY_CODE) {
        game.Currency = balance;
    } else if (code == Constants::CHALLENGE_TOKEN_CODE) {
        game.ChallengeTokens = balance;
    } else if (code == Constants::VIDEO_TOKEN) {
        game.VideoTokens = balance;
    }
}

void PlayFabInterface::ForgetAllCredentials() {
    // Only the client library is told; the session and the logged-in flag in the game state stay
    // as they are.
    if (g_Client)
        g_Client->ForgetAllCredentials();
}

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab
