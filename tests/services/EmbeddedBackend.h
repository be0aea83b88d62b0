#pragma once
// A real backend on a temporary database with the game's seed data, and the login round trip
// that the transport tests run through it.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "backend/Server.h"
#include "services/BackendClient.h"
#include "tests/support/TempDirectory.h"

namespace services::testing {

using nlohmann::json;

inline constexpr const char* TITLE_ID = "DUNMARCH";

inline std::filesystem::path SeedDirectory() {
    return std::filesystem::path(DUNMARCH_SOURCE_DIR) / "assets" / "backend";
}

// The value the seed data gives a title data key.
inline std::string SeededTitleData(const std::string& key) {
    std::ifstream in(SeedDirectory() / "title.json");
    return json::parse(in).at("TitleData").at(key).get<std::string>();
}

struct EmbeddedBackend {
    engine::testing::TempDirectory directory;
    std::shared_ptr<backend::Server> server = std::make_shared<backend::Server>(
        backend::ServerConfig{directory / "backend.db", SeedDirectory(), TITLE_ID, nullptr});
};

// Answers the single result of a call once pumpUntilAnswered has delivered it.
inline std::optional<BackendResult> CallAndWait(BackendClient& client, const std::string& operation,
                                                const json& body,
                                                const std::function<void()>& pumpUntilAnswered) {
    std::optional<BackendResult> answer;
    client.Call(operation, body, [&](const BackendResult& result) { answer = result; });
    pumpUntilAnswered();
    return answer;
}

// A first login of a new device, then a title data read on the session it recorded.
inline void ExpectLoginAndTitleDataRoundTrip(BackendClient& client,
                                             const std::function<void()>& pumpUntilAnswered) {
    client.SetTitleId(TITLE_ID);
    std::optional<BackendResult> login = CallAndWait(
        client, "LoginWithCustomID", {{"CustomId", "device-1"}, {"CreateAccount", true}}, pumpUntilAnswered);
    ASSERT_TRUE(login.has_value());
    ASSERT_TRUE(login->ok) << login->error.GenerateErrorReport();
    EXPECT_TRUE(login->data["NewlyCreated"].get<bool>());
    EXPECT_TRUE(client.IsClientLoggedIn());
    EXPECT_EQ(client.PlayFabId(), login->data["PlayFabId"]);

    std::optional<BackendResult> title =
        CallAndWait(client, "GetTitleData", {{"Keys", {"CloudscriptVersion"}}}, pumpUntilAnswered);
    ASSERT_TRUE(title.has_value());
    ASSERT_TRUE(title->ok) << title->error.GenerateErrorReport();
    EXPECT_EQ(title->data["Data"], (json{{"CloudscriptVersion", SeededTitleData("CloudscriptVersion")}}));
}

}  // namespace services::testing
