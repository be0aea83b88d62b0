// The e-mail account of a player, the password it keeps in the secure credential storage, and the
// social-login stubs.
#include "core/Constants.h"
#include "core/GlobalGameVariables.h"
#include "core/PlatformServices.h"
#include "engine/base/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SecureStorage.h"
#include "online/LegacyPassword.h"
#include "online/PlayFabInterface.h"
#include "services/BackendClient.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab {

using nlohmann::json;
using Utility::Constants;
using Utility::GlobalGameVariables;

namespace {

constexpr const char* EMAIL_LOGIN_NOT_KEPT =
    "This device cannot keep the account's password, so it cannot switch to that account";

// Never names the password itself.
bool StorePassword(const std::string& password) {
    // False means that the password was not kept, either because no storage is set or because the
    // write failed. Callers need this answer before they delete an old copy or remember the e-mail
    // login.
    engine::SecureStorage* storage = PlayFabInterface::SecureStorage();
    if (!storage) {
        engine::Log::Error("No secure credential storage is set: the account's password is not kept");
        return false;
    }
    if (!storage->Set(PlayFabInterface::PASSWORD_STORAGE_KEY, password)) {
        engine::Log::Error("The account's password could not be written to the secure credential storage");
        return false;
    }
    return true;
}

// The e-mail login becomes the device's login only with its password kept: an e-mail login without
// a password would be refused at every start, while the device login still reaches the account.
bool KeepEmailLogin(const std::string& email, const std::string& password) {
    engine::Preferences* store = Utility::PlatformServices::Preferences();
    // The password goes first: if it cannot be kept, no preference has been touched and the device
    // login stays in force. The preference store is tested only afterwards, so without one the
    // password is stored although the login is not remembered.
    if (!StorePassword(password)) {
        engine::Log::Error("The e-mail login is not remembered: its password could not be kept");
        return false;
    }
    if (!store) {
        engine::Log::Warning("No preference store set: the e-mail login is not remembered");
        return false;
    }
    store->SetString(Constants::IS_EMAIL_USER, "True");
    store->SetString(Constants::CONTACT_EMAIL, email);
    // A password left by an older build is replaced by this one.
    store->DeleteKey(Constants::PASSWORD);
    // Save follows all three changes. Without the deletion above, the next ReadStoredPassword
    // would move the old password over the one just stored.
    store->Save();
    return true;
}

}  // namespace

// Returns the password it found in the preference, even when the move to the secure storage
// failed. The result is empty when there is no store, no such key, or text that does not decode.
std::optional<std::string> PlayFabInterface::MoveLegacyPassword() {
    engine::Preferences* store = Utility::PlatformServices::Preferences();
    if (!store || !store->HasKey(Constants::PASSWORD))
        return std::nullopt;
    std::optional<std::string> password = LegacyPassword::Decode(store->GetString(Constants::PASSWORD, ""));
    if (!password) {
        engine::Log::Warning("The preference Password does not hold base64 text; it is deleted");
    } else if (!StorePassword(*password)) {
        // Kept where it is rather than lost; the next login tries the move again.
        return password;
    }
    // Reached after a successful move or for text that does not decode. Deleting comes after the
    // secure storage took the password, so an interruption in between leaves two copies instead of
    // none.
    store->DeleteKey(Constants::PASSWORD);
    store->Save();
    return password;
}

std::string PlayFabInterface::ReadStoredPassword() {
    // The move runs before the read, so a password just moved is already found in the storage. The
    // moved value is the fallback when no storage is set or the write failed; with neither, the
    // result is an empty text.
    std::optional<std::string> moved = MoveLegacyPassword();
    if (engine::SecureStorage* storage = SecureStorage()) {
        if (std::optional<std::string> password = storage->Get(PASSWORD_STORAGE_KEY))
            return *password;
    }
    return moved.value_or("");
}

void PlayFabInterface::SetupPlayerPrefsForSuccessfulEmailRegistration(const std::string& Email,
                                                                      const std::string& Password) {
    // The outcome is not passed on: KeepEmailLogin logs the reason, and the device login stays in
    // use.
    KeepEmailLogin(Email, Password);
}

// The request carries the Username that the login filled in, so a login has to come first.
void PlayFabInterface::TryCreateEmailLogin(const std::string& EmailAddress, const std::string& Password,
                                           Callback callback) {
    json request = {{"Email", EmailAddress},
                    {"Password", Password},
                    {"Username", GlobalGameVariables::Instance().Username}};
    // The lambda copies both texts because the parameters are references, and the caller's strings
    // may be gone when the answer arrives.
    Send("AddUsernamePassword", std::move(request), std::move(callback),
         [EmailAddress, Password](const services::BackendResult& result) {
             // The recovery address travels in a request of its own without a callback, so its
             // outcome does not change the answer given below.
             SetRecoveryEmailAddress(EmailAddress, nullptr);
             SetupPlayerPrefsForSuccessfulEmailRegistration(EmailAddress, Password);
             SafeCallCallbackFromResult(result, Response(true));
         });
}

// Success means that the server accepted the login and that the device will use it from the next
// Initialize on. The handler itself leaves GlobalGameVariables as it is.
void PlayFabInterface::TryLoginWithEmail(const std::string& EmailAddress, const std::string& Password,
                                         Callback callback) {
    json request = {
        {"Email", EmailAddress}, {"Password", Password}, {"TitleId", Constants::PLAYFAB_GAME_NAME}};
    Send("LoginWithEmailAddress", std::move(request), std::move(callback),
         [EmailAddress, Password](const services::BackendResult& result) {
             // Without its password kept the next login would still be the device's own account.
             SafeCallCallbackFromResult(result, KeepEmailLogin(EmailAddress, Password)
                                                    ? Response(true)
                                                    : Failure(EMAIL_LOGIN_NOT_KEPT));
         });
}

void PlayFabInterface::SetRecoveryEmailAddress(const std::string& EmailAddress, Callback callback) {
    Send("AddOrUpdateContactEmail", WithSession({{"EmailAddress", EmailAddress}}), std::move(callback),
         [](const services::BackendResult& result) { SafeCallCallbackFromResult(result, Response(true)); });
}

void PlayFabInterface::LinkFacebookUser(Callback callback, bool /*ForceLink*/) {
    Answer(callback, Failure(SOCIAL_LOGIN_FAILURE));
}

void PlayFabInterface::LoginWithFacebook(Callback callback) {
    if (services::BackendClient* client = Client())
        client->SetTitleId(Constants::PLAYFAB_GAME_NAME);
    Answer(callback, Failure(SOCIAL_LOGIN_FAILURE));
}

void PlayFabInterface::UnlinkFacebookAccount(Callback callback) {
    Send("UnlinkFacebookAccount", json::object(), std::move(callback),
         [](const services::BackendResult& result) { SafeCallCallbackFromResult(result, Response(true)); });
}

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab
