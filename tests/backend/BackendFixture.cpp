/*
 * Builds a private backend for each test and offers the calls that tests make against it. SetUp
 * writes seed files and a fresh store key into a temporary directory; the first Call then starts
 * the server on them, so a seed can still be replaced in between. Requests pass from Result or
 * Refusal through Run and Data to Call, each layer checking and unwrapping one level of the
 * answer. SetBalance and SetUserData go around the server on a second database connection, which
 * exists once the server has started.
 */
#include "BackendFixture.h"

#include <openssl/evp.h>

#include <unistd.h>

#include <fstream>

#include "backend/Crypto.h"
#include "backend/UtcTime.h"

namespace backend::test {
namespace {

// Each started group of 3 bytes becomes 4 characters: 32 bytes give 4 * ((32 + 2) / 3) = 44.
// EVP_EncodeBlock also writes a closing zero, which lands on the string's own terminator.
std::string Base64(const Blob& bytes) {
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                 static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

struct KeyPair {
    Blob privateKey;
    Blob publicKey;
};

// Returns the raw 32-byte halves, so no OpenSSL object outlives the call.
KeyPair NewEd25519Key() {
    EVP_PKEY* key = nullptr;
    EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    EVP_PKEY_keygen_init(context);
    EVP_PKEY_keygen(context, &key);
    EVP_PKEY_CTX_free(context);
    KeyPair pair{Blob(32), Blob(32)};
    std::size_t length = 32;
    EVP_PKEY_get_raw_private_key(key, pair.privateKey.data(), &length);
    // The length is both input and output: it states the buffer size and is overwritten with the
    // bytes written, so it is set again before the second read.
    length = 32;
    EVP_PKEY_get_raw_public_key(key, pair.publicKey.data(), &length);
    EVP_PKEY_free(key);
    return pair;
}

Blob Sign(const Blob& privateKey, const std::string& message) {
    EVP_PKEY* key =
        EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, privateKey.data(), privateKey.size());
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    // Ed25519 hashes internally, so the digest argument must be null and the message has to be
    // signed in one EVP_DigestSign call. The signature is 64 bytes.
    EVP_DigestSignInit(context, nullptr, nullptr, nullptr, key);
    Blob signature(64);
    std::size_t length = signature.size();
    EVP_DigestSign(context, signature.data(), &length, reinterpret_cast<const unsigned char*>(message.data()),
                   message.size());
    EVP_MD_CTX_free(context);
    EVP_PKEY_free(key);
    return signature;
}

// Tests calculate with these numbers, for example 600 for the extra-life cooldown and 10 for the
// first login reward. Changing one means changing the expected values too.
json Economy() {
    return {{"StartingBalances", {{"GP", 1000}, {"CT", 1}, {"VT", 2}}},
            {"ChallengeTokens", {{"RechargeMax", 3}, {"RechargeSeconds", 3600}}},
            {"DailyVideoTokens", 2},
            {"LevelUpCurrency", {{"Base", 50}, {"PerLevel", 10}}},
            {"DailyLoginRewards", {10, 20, 30}},
            {"BoostPrices", {{"Health", 25}, {"DoubleDamage", 35}, {"PerfectAim", 35}}},
            {"FreeRenames", 1},
            {"ExtraLifeCooldownSeconds", 600},
            {"PurchasableFromLevel", {{"Flamethrower", 20}}}};
}

json Unlocks() {
    json glock = {{"Options",
                   {{{"Name", "Enhanced Grips"}, {"Slot", 1}, {"UnlockLevel", 2}},
                    {{"Name", "Lead Rounds"}, {"Slot", 2}, {"UnlockLevel", 5}},
                    {{"Name", "Burst Fire"}, {"Slot", 3}, {"UnlockLevel", 8}}}},
                  {"Skins", {{{"Name", "Golden"}, {"Tier", 2}, {"UnlockLevel", 1}}}}};
    // The shotgun's options are not in level order: level 7 is listed before level 4.
    json shotgun = {{"Options",
                     {{{"Name", "Half Choke"}, {"Slot", 1}, {"UnlockLevel", 7}},
                      {{"Name", "Semi-Auto"}, {"Slot", 3}, {"UnlockLevel", 4}}}},
                    {"Skins", {{{"Name", "Golden"}, {"Tier", 1}, {"UnlockLevel", 3}}}}};
    // The empty option list needs json::array(), since bare braces would produce null.
    return {
        {"Guns", {{"Glock", glock}, {"Shotgun", shotgun}, {"Flamethrower", {{"Options", json::array()}}}}},
        {"Levels",
         {{{"SceneName", "Grapevine"}, {"UnlockLevel", 1}, {"AutoUnlockable", true}},
          {{"SceneName", "Chicago"}, {"UnlockLevel", 6}, {"AutoUnlockable", true}},
          {{"SceneName", "Cancun"}, {"UnlockLevel", 8}, {"AutoUnlockable", false}}}}};
}

json Assignments() {
    auto entry = [](const char* name, std::int64_t amount, std::int64_t reward, const char* type,
                    const char* stat) {
        return json{{"DataName", name},   {"Name", name},      {"Description", std::string("Do ") + name},
                    {"Amount", amount},   {"IsKilling", true}, {"RewardAmount", reward},
                    {"RewardType", type}, {"Statistic", stat}};
    };
    // Two of the four templates are handed out per day. "Play2" counts matches, while the others
    // count values uploaded in the stats; "Boss1" pays EXP instead of GP.
    return {
        {"AssignmentsPerDay", 2},
        {"Templates",
         {entry("Kill10", 10, 100, "GP", "EnemiesKilled"), entry("Play2", 2, 50, "GP", "Matches"),
          entry("Boss1", 1, 150, "EXP", "BossesKilled"), entry("Score500", 500, 40, "GP", "TotalScore")}}};
}

// Both entries share difficulty 3, and each sets an optional field that the other leaves out.
json Challenges() {
    return {{"Challenges",
             {{{"Difficulty", 3},
               {"Name", "Even Week"},
               {"Description", "first"},
               {"Level", "Grapevine"},
               {"SpawnRate", 1.5}},
              {{"Difficulty", 3},
               {"Name", "Odd Week"},
               {"Description", "second"},
               {"Level", "Chicago"},
               {"IsTimeLimited", true}}}}};
}

// The public key must belong to the private key kept by the fixture, or receipts from SignReceipt
// would not verify.
json Catalog(const Blob& publicKey) {
    // The price is in cents and the gold amount appears twice, as text in Description and as a
    // number in the bundle. CustomData is a string holding JSON, not a nested object, and is left
    // out when null.
    auto item = [](const char* id, int cents, int gold, json items, const char* customData) {
        json record = {{"ItemId", id},
                       {"DisplayName", id},
                       {"Description", std::to_string(gold)},
                       {"VirtualCurrencyPrices", {{"RM", cents}}},
                       {"Bundle", {{"BundledItems", items}, {"BundledVirtualCurrencies", {{"GP", gold}}}}}};
        if (customData != nullptr)
            record["CustomData"] = customData;
        return record;
    };
    return {{"Store", {{"PackageName", "com.example.dunmarch"}, {"PublicKey", Base64(publicKey)}}},
            {"Catalog",
             {item("gold_100", 99, 100, json::array(), nullptr),
              item("gold_600", 499, 600, json::array(), "{\"FVA\":2}"),
              item("bundle_m4a1", 799, 5000, {"M4A1"}, "{\"Gun\":\"M4A1\"}")}},
            {"SaleItems", {"gold_100", "gold_600"}}};
}

}  // namespace

std::int64_t BackendFixture::StartMs() {
    return UtcTime::FromCivil(2024, 5, 13, 10);
}

void BackendFixture::SetUp() {
    // The process id separates test processes running side by side, and the counter separates
    // tests within one process.
    static int counter = 0;
    m_Directory = std::filesystem::temp_directory_path() /
                  ("dunmarch-backend-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // A process id can be reused, so leftovers of an earlier run are removed before the seed
    // directory is made.
    std::filesystem::remove_all(m_Directory);
    std::filesystem::create_directories(m_Directory / "seed");
    m_Now = StartMs();
    // One pair serves both sides: the private half stays in the fixture for signing, the public
    // half goes into catalog.json below.
    KeyPair key = NewEd25519Key();
    m_StorePrivateKey.assign(key.privateKey.begin(), key.privateKey.end());
    WriteSeed(
        "title.json",
        {{"TitleData", {{"CloudscriptVersion", "479"}, {"DeployedVersion", "797"}}},
         {"News",
          {{{"NewsId", "n1"}, {"Title", "Old"}, {"Body", "b"}, {"Timestamp", "2024-01-01T00:00:00Z"}},
           {{"NewsId", "n2"}, {"Title", "New"}, {"Body", "b"}, {"Timestamp", "2024-05-01T00:00:00Z"}}}}});
    WriteSeed("economy.json", Economy());
    WriteSeed("unlocks.json", Unlocks());
    WriteSeed("assignments.json", Assignments());
    WriteSeed("challenges.json", Challenges());
    WriteSeed("catalog.json", Catalog(key.publicKey));
}

// Both database users are closed before their files are deleted. This also ends the server while
// m_Now, which its clock reads, still exists. Resetting is harmless when no server was started.
void BackendFixture::TearDown() {
    m_Direct.reset();
    m_Server.reset();
    std::filesystem::remove_all(m_Directory);
}

// The temporary stream closes at the end of the statement, so the file is complete on return. An
// existing seed of that name is replaced.
void BackendFixture::WriteSeed(const std::string& name, const json& content) {
    std::ofstream(m_Directory / "seed" / name) << content.dump(2);
}

void BackendFixture::StartServer() {
    ServerConfig config;
    config.databasePath = m_Directory / "backend.db";
    config.seedDirectory = m_Directory / "seed";
    config.titleId = TITLE_ID;
    // The server reads the clock through this fixture at each call, so SetNow and AdvanceSeconds
    // take effect without a restart.
    config.nowMillis = [this] { return m_Now.load(); };
    config.sessionLifetimeSeconds = SESSION_SECONDS;
    m_Server = std::make_unique<Server>(config);
    // A failed assertion returns from here, leaving m_Direct null.
    ASSERT_TRUE(m_Server->IsReady());
    m_Direct = std::make_unique<Database>(config.databasePath.string());
}

Reply BackendFixture::Call(std::string_view operation, const json& body, const std::string& ticket) {
    if (!m_Server)
        StartServer();
    return m_Server->Handle(operation, body, ticket);
}

// A wrong status fails the test but does not stop it; a missing "data" comes back as null.
json BackendFixture::Data(std::string_view operation, const json& body, const std::string& ticket) {
    Reply reply = Call(operation, body, ticket);
    EXPECT_EQ(reply.httpStatus, 200) << operation << ": " << reply.body.dump();
    return reply.body.value("data", json());
}

Player BackendFixture::Login(const std::string& customId) {
    json data =
        Data("LoginWithCustomID", {{"TitleId", TITLE_ID}, {"CustomId", customId}, {"CreateAccount", true}});
    return {data.value("PlayFabId", ""), data.value("SessionTicket", "")};
}

json BackendFixture::Run(const Player& player, const std::string& function, const json& parameter) {
    // The revision equals the CloudscriptVersion of 479 that SetUp seeds.
    json body = {{"FunctionName", function},
                 {"RevisionSelection", "Specific"},
                 {"SpecificRevision", 479},
                 {"GeneratePlayStreamEvent", true}};
    // Null means "no parameter": the field is left out rather than sent as null.
    if (!parameter.is_null())
        body["FunctionParameter"] = parameter;
    // A refused function still answers with status 200 and reports its refusal inside the data, so
    // Data passes in both cases and the callers look for "Error".
    return Data("ExecuteCloudScript", body, player.ticket);
}

json BackendFixture::Result(const Player& player, const std::string& function, const json& parameter) {
    json data = Run(player, function, parameter);
    EXPECT_FALSE(data.contains("Error")) << function << ": " << data.dump();
    return data.value("FunctionResult", json());
}

std::string BackendFixture::Refusal(const Player& player, const std::string& function,
                                    const json& parameter) {
    json data = Run(player, function, parameter);
    EXPECT_TRUE(data.contains("Error")) << function << " was not refused: " << data.dump();
    EXPECT_FALSE(data.contains("FunctionResult"));
    // Without this return, indexing would insert a null "Error" and value() would throw on it.
    if (!data.contains("Error"))
        return {};
    EXPECT_EQ(data["Error"].value("Error", ""), "JavascriptException");
    return data["Error"].value("Message", "");
}

void BackendFixture::ExpectRefusals(const Player& player, const std::string& function,
                                    const std::vector<RefusalCase>& cases) {
    // The cases run in order on the same player, so whatever one changes is visible to the next.
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Refusal(player, function, c.parameter), c.refusal);
    }
}

// Asks the server rather than the database, so daily refills show up in the result. An unknown
// code gives -1, which cannot be mistaken for an empty balance.
std::int64_t BackendFixture::Balance(const Player& player, const std::string& code) {
    json data = Data("GetUserInventory", json::object(), player.ticket);
    return data["VirtualCurrency"].value(code, std::int64_t{-1});
}

// Needs a running server, which a player from Login implies. UPDATE changes an existing row and
// does not create a currency the player lacks.
void BackendFixture::SetBalance(const Player& player, const std::string& code, std::int64_t balance) {
    m_Direct->Run("UPDATE currencies SET balance = ? WHERE player_id = ? AND code = ?", balance, player.id,
                  code);
}

void BackendFixture::SetUserData(const Player& player, const std::string& key, const std::string& value) {
    m_Direct->Run("INSERT OR REPLACE INTO user_data (player_id, key, value, updated_ms) VALUES (?, ?, ?, 0)",
                  player.id, key, value);
}

// Sends UpdateStats alone; a test that wants StartGame before it calls that itself.
json BackendFixture::UploadMatch(const Player& player, const json& stats, const std::string& matchId) {
    return Result(player, "UpdateStats", {{"stats", stats}, {"matchId", matchId}});
}

// The counter rises before use, giving "xp-1", "xp-2" and so on, so repeated gains count as
// different matches.
json BackendFixture::GainExperience(const Player& player, std::int64_t experience) {
    return UploadMatch(player, {{"Experience", experience}}, "xp-" + std::to_string(++m_MatchCounter));
}

std::string BackendFixture::SignReceipt(const std::string& receiptJson, bool withStoreKey) const {
    Blob key(m_StorePrivateKey.begin(), m_StorePrivateKey.end());
    // A new key still yields a well-formed signature, but one that does not match the public key
    // in the catalog.
    if (!withStoreKey)
        key = NewEd25519Key().privateKey;
    return Base64(Sign(key, receiptJson));
}

}  // namespace backend::test
