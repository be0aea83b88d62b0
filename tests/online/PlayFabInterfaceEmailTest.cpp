/*
 * Checks how an e-mail login finds its password, stores it and falls back when it cannot be
 * stored. Initialize chooses between an e-mail login and a device login by a saved preference, and
 * takes the password from secure storage or from an older preference that it moves there.
 * TryCreateEmailLogin and TryLoginWithEmail save the preference and the password only after the
 * server has accepted them. Preferences, secure storage and the log are shared through the
 * fixture, so the tests also look for the password in places where it must not appear.
 */
#include "core/Constants.h"
#include "core/Utils.h"
#include "online/PlayFabInterface.h"
#include "tests/online/OnlineFixture.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab::Testing {
namespace {

using Utility::Constants;
using Utility::Utils;

constexpr const char* EMAIL = "grim@example.org";
// Holds a character outside ASCII, so a decoder that does not keep the UTF-8 bytes intact fails
// the comparisons below.
constexpr const char* PASSWORD = "h0rse-b4ttery-stäple";
// Base64 of PASSWORD's UTF-8 bytes.
constexpr const char* PASSWORD_BASE64 = "aDCyn5IuEsR6pVBxcK4rbDZwxCfk";

class PlayFabInterfaceEmailTest : public OnlineFixture {
protected:
    // Marks the player as an e-mail user but sets no password, so each test decides where the
    // password lies, if anywhere.
    void BecomeEmailUser() {
        Utils::SetPreferenceBool(Constants::IS_EMAIL_USER, true);
        preferences.SetString(Constants::CONTACT_EMAIL, EMAIL);
        preferences.Save();
    }

    // Reads the file and not the values in memory, so it shows what would outlast the process.
    std::string SavedPreferences() { return engine::testing::ReadText(preferences.File()); }
};

// The old preference holds the password as Base64. Initialize decodes it, puts it into secure
// storage, deletes the preference and logs in with the decoded text, all in one start.
TEST_F(PlayFabInterfaceEmailTest, LegacyPasswordMovesIntoSecureStorageBeforeTheLogin) {
    BecomeEmailUser();
    preferences.SetString(Constants::PASSWORD, PASSWORD_BASE64);
    preferences.Save();

    PlayFabInterface::Initialize(Record());
    services::ScriptedTransport::Request login = Last();
    EXPECT_EQ(login.operation, "LoginWithEmailAddress");
    EXPECT_EQ(login.body["Email"], EMAIL);
    EXPECT_EQ(login.body["Password"], PASSWORD);
    EXPECT_EQ(login.body["TitleId"], "DUNMARCH");
    // An e-mail login must not carry the device id as well.
    EXPECT_FALSE(login.body.contains("CustomId"));

    EXPECT_FALSE(preferences.HasKey(Constants::PASSWORD));
    EXPECT_EQ(SavedPreferences().find(PASSWORD_BASE64), std::string::npos) << "deleted and saved";
    EXPECT_EQ(credentials.Get(PlayFabInterface::PASSWORD_STORAGE_KEY), PASSWORD);
    // A second store on the same file, as after a restart.
    EXPECT_EQ(engine::SecureStorage(credentials.File()).Get(PlayFabInterface::PASSWORD_STORAGE_KEY),
              PASSWORD);
}

// No preference is set here, so secure storage is the only source of the password. The answer
// comes after two replies, the login and the title data that follows it.
TEST_F(PlayFabInterfaceEmailTest, EmailLoginReadsThePasswordFromSecureStorage) {
    BecomeEmailUser();
    credentials.Set(PlayFabInterface::PASSWORD_STORAGE_KEY, PASSWORD);
    PlayFabInterface::Initialize(Record());
    EXPECT_EQ(Last().body["Password"], PASSWORD);
    Succeed(LoginAnswer());
    Succeed(TitleData("CloudscriptVersion", "479"));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].IsSuccess);
    EXPECT_TRUE(Game().IsLoggedIn);
}

// A value that cannot be decoded is deleted and not stored, and the login still goes out with an
// empty password, which leaves the refusal to the server.
TEST_F(PlayFabInterfaceEmailTest, LegacyPasswordThatIsNotBase64IsDropped) {
    BecomeEmailUser();
    preferences.SetString(Constants::PASSWORD, "not*base64!");
    PlayFabInterface::Initialize(Record());
    EXPECT_EQ(Last().body["Password"], "");
    EXPECT_FALSE(preferences.HasKey(Constants::PASSWORD));
    EXPECT_FALSE(credentials.Get(PlayFabInterface::PASSWORD_STORAGE_KEY).has_value());
}

// Without secure storage the old preference is the only copy of the password, so it must survive.
// It is still decoded for this login, and the log must not show it.
TEST_F(PlayFabInterfaceEmailTest, LegacyPasswordStaysWhenThereIsNoSecureStorageButStillLogsIn) {
    PlayFabInterface::SetSecureStorage(nullptr);
    BecomeEmailUser();
    preferences.SetString(Constants::PASSWORD, PASSWORD_BASE64);
    PlayFabInterface::Initialize(Record());
    EXPECT_EQ(Last().body["Password"], PASSWORD);
    EXPECT_TRUE(preferences.HasKey(Constants::PASSWORD)) << "kept rather than lost";
    EXPECT_FALSE(LogMentions(PASSWORD));
}

// The display name from the login becomes the Username of the new credentials. Success starts a
// second request for the recovery address, and the caller is answered without waiting for it.
TEST_F(PlayFabInterfaceEmailTest, CreatingAnEmailLoginStoresItAndSetsTheRecoveryAddress) {
    LogIn(json{{"PlayerProfile", {{"DisplayName", "Grimwald"}}}});
    answers.clear();
    PlayFabInterface::TryCreateEmailLogin(EMAIL, PASSWORD, Record());
    services::ScriptedTransport::Request add = Last();
    EXPECT_EQ(add.operation, "AddUsernamePassword");
    EXPECT_EQ(add.body["Email"], EMAIL);
    EXPECT_EQ(add.body["Password"], PASSWORD);
    EXPECT_EQ(add.body["Username"], "Grimwald");
    EXPECT_EQ(add.sessionTicket, TICKET) << "the client library's session of the last login";
    Succeed({{"Username", "Grimwald"}});

    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].IsSuccess);
    EXPECT_EQ(Last().operation, "AddOrUpdateContactEmail");
    EXPECT_EQ(Last().body["EmailAddress"], EMAIL);
    EXPECT_TRUE(Utils::IsEmailUser());
    EXPECT_EQ(preferences.GetString(Constants::CONTACT_EMAIL), EMAIL);
    EXPECT_EQ(credentials.Get(PlayFabInterface::PASSWORD_STORAGE_KEY), PASSWORD);
    // The password may lie in secure storage only, so the preferences file must not contain its
    // plain text.
    EXPECT_EQ(SavedPreferences().find(PASSWORD), std::string::npos);
    Succeed(json::object());
    EXPECT_EQ(answers.size(), 1u) << "the recovery address answers nobody";
}

// The refusal comes from the server, so its message is passed on. Neither the e-mail preference
// nor the password may be written before the server accepts.
TEST_F(PlayFabInterfaceEmailTest, RefusedEmailLoginStoresNothingAndNamesNoSecret) {
    LogIn();
    answers.clear();
    PlayFabInterface::TryLoginWithEmail(EMAIL, PASSWORD, Record());
    EXPECT_EQ(Last().operation, "LoginWithEmailAddress");
    EXPECT_FALSE(Last().body.contains("InfoRequestParameters"));
    Fail(400, "InvalidEmailOrPassword", 1142, "Invalid email address or password");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].IsSuccess);
    EXPECT_EQ(answers[0].ErrorMessage.Message, "Invalid email address or password");
    EXPECT_FALSE(Utils::IsEmailUser());
    EXPECT_FALSE(credentials.Get(PlayFabInterface::PASSWORD_STORAGE_KEY).has_value());
    EXPECT_FALSE(LogMentions(PASSWORD));
}

// This login only proves the credentials. The reply names the player "Other", yet Username stays
// empty and IsLoggedIn false; the saved preference and password are there for a later start.
TEST_F(PlayFabInterfaceEmailTest, CheckedEmailLoginStoresTheCredentialsButNotTheGameState) {
    PlayFabInterface::TryLoginWithEmail(EMAIL, PASSWORD, Record());
    Succeed(LoginAnswer(json{{"PlayerProfile", {{"DisplayName", "Other"}}}}));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].IsSuccess);
    EXPECT_FALSE(Game().IsLoggedIn);
    EXPECT_EQ(Game().Username, "");
    EXPECT_TRUE(Utils::IsEmailUser());
    EXPECT_EQ(credentials.Get(PlayFabInterface::PASSWORD_STORAGE_KEY), PASSWORD);
}

// The server accepts the login, but the password has nowhere to go, so the caller gets a failure.
// The e-mail preference stays unset, which is why the next Initialize falls back to the device id.
TEST_F(PlayFabInterfaceEmailTest, WithoutAPlaceForThePasswordTheDeviceLoginStays) {
    PlayFabInterface::SetSecureStorage(nullptr);
    PlayFabInterface::TryLoginWithEmail(EMAIL, PASSWORD, Record());
    Succeed(LoginAnswer());
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].IsSuccess) << "the switch to that account cannot be kept";
    EXPECT_FALSE(answers[0].ErrorMessage.Message.empty());
    EXPECT_FALSE(Utils::IsEmailUser()) << "an e-mail login without its password is refused at every start";

    PlayFabInterface::Initialize(Record());
    EXPECT_EQ(Last().operation, "LoginWithCustomID");
    EXPECT_FALSE(LogMentions(PASSWORD));
}

// The leftover preference has to go, or an outdated password would lie beside the new one in
// secure storage.
TEST_F(PlayFabInterfaceEmailTest, NewRegistrationReplacesAnOldPasswordPreference) {
    preferences.SetString(Constants::PASSWORD, PASSWORD_BASE64);
    PlayFabInterface::SetupPlayerPrefsForSuccessfulEmailRegistration(EMAIL, "another-secret");
    EXPECT_FALSE(preferences.HasKey(Constants::PASSWORD));
    EXPECT_EQ(credentials.Get(PlayFabInterface::PASSWORD_STORAGE_KEY), "another-secret");
    EXPECT_EQ(SavedPreferences().find("another-secret"), std::string::npos);
}

TEST_F(PlayFabInterfaceEmailTest, RecoveryAddressRequestGoesOnTheGameSession) {
    LogIn();
    answers.clear();
    PlayFabInterface::SetRecoveryEmailAddress(EMAIL, Record());
    EXPECT_EQ(Last().sessionTicket, TICKET);
    Fail(400, "InvalidEmailAddress", 1005, "Invalid email address");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].ErrorMessage.Message, "Invalid email address");
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Social::Playfab::Testing
