#pragma once
// A backend on a temporary database with its own small seed data, a settable clock and a store
// key pair, plus helpers to call operations and server functions as a client would.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/Database.h"
#include "backend/Server.h"

namespace backend::test {

using nlohmann::json;

// One server-function call that must be refused with the given message.
struct RefusalCase {
    const char* name;
    json parameter;
    const char* refusal;
};

struct Player {
    std::string id;
    std::string ticket;
};

class BackendFixture : public ::testing::Test {
protected:
    static constexpr const char* TITLE_ID = "DUNMARCH";
    static constexpr int SESSION_SECONDS = 30 * 86400;
    // Monday 2024-05-13 10:00 UTC.
    static std::int64_t StartMs();

    void SetUp() override;
    void TearDown() override;

    // Writes the seed files; tests may replace one before StartServer.
    void WriteSeed(const std::string& name, const json& content);
    void StartServer();

    Reply Call(std::string_view operation, const json& body, const std::string& ticket = "");
    // The data of a successful answer (the test fails otherwise).
    json Data(std::string_view operation, const json& body, const std::string& ticket = "");
    Player Login(const std::string& customId = "device-1");

    // The whole ExecuteCloudScript data of a server function call.
    json Run(const Player& player, const std::string& function, const json& parameter = nullptr);
    // FunctionResult of a call that must succeed, or the Error's Message of one that must fail.
    json Result(const Player& player, const std::string& function, const json& parameter = nullptr);
    std::string Refusal(const Player& player, const std::string& function, const json& parameter = nullptr);
    void ExpectRefusals(const Player& player, const std::string& function,
                        const std::vector<RefusalCase>& cases);

    std::int64_t Balance(const Player& player, const std::string& code);
    // Test-only write straight into the database (a second connection to the same file).
    void SetBalance(const Player& player, const std::string& code, std::int64_t balance);
    void SetUserData(const Player& player, const std::string& key, const std::string& value);
    // Uploads one match with the given experience through StartGame and UpdateStats.
    json GainExperience(const Player& player, std::int64_t experience);
    json UploadMatch(const Player& player, const json& stats, const std::string& matchId);

    // A receipt for a product signed with the fixture's store key (or another one).
    std::string SignReceipt(const std::string& receiptJson, bool withStoreKey = true) const;

    void SetNow(std::int64_t ms) { m_Now = ms; }
    void AdvanceSeconds(std::int64_t seconds) { m_Now += seconds * 1000; }
    std::int64_t Now() const { return m_Now; }

    std::filesystem::path m_Directory;
    std::unique_ptr<Server> m_Server;
    std::unique_ptr<Database> m_Direct;
    std::atomic<std::int64_t> m_Now{0};
    std::string m_StorePrivateKey;  // raw 32 bytes
    int m_MatchCounter = 0;
};

}  // namespace backend::test
