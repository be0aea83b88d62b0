#include "backend/HttpServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include "backend/Server.h"
#include "backend/UtcTime.h"
#include "engine/base/Log.h"

namespace backend {
namespace {

using nlohmann::json;

class HttpServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ServerConfig config{":memory:", std::string(DUNMARCH_SOURCE_DIR) + "/assets/backend", "DUNMARCH",
                            [] { return UtcTime::FromCivil(2024, 5, 13, 10); }, 3600};
        m_Server = std::make_unique<Server>(config);
        m_Http = std::make_unique<HttpServer>(*m_Server, "127.0.0.1", 0);
        ASSERT_TRUE(m_Http->Start());
        ASSERT_GT(m_Http->Port(), 0);
        m_Client = std::make_unique<httplib::Client>("127.0.0.1", m_Http->Port());
    }
    void TearDown() override { m_Http->Stop(); }

    httplib::Result Post(const std::string& operation, const json& body, const std::string& ticket = "") {
        httplib::Headers headers;
        if (!ticket.empty())
            headers.emplace("X-Authorization", ticket);
        return m_Client->Post("/Client/" + operation, headers, body.dump(), "application/json");
    }

    engine::LogCapture m_Log;
    std::unique_ptr<Server> m_Server;
    std::unique_ptr<HttpServer> m_Http;
    std::unique_ptr<httplib::Client> m_Client;
};

TEST_F(HttpServerTest, LoginAndACloudScriptCallOverLoopback) {
    httplib::Result login = Post(
        "LoginWithCustomID", {{"TitleId", "DUNMARCH"}, {"CustomId", "http-device"}, {"CreateAccount", true}});
    ASSERT_TRUE(login);
    EXPECT_EQ(login->status, 200);
    json envelope = json::parse(login->body);
    EXPECT_EQ(envelope["code"], 200);
    EXPECT_EQ(envelope["status"], "OK");
    std::string ticket = envelope["data"]["SessionTicket"];

    httplib::Result call = Post("ExecuteCloudScript",
                                {{"FunctionName", "GetActiveChallenge"},
                                 {"RevisionSelection", "Specific"},
                                 {"SpecificRevision", 479},
                                 {"GeneratePlayStreamEvent", true}},
                                ticket);
    ASSERT_TRUE(call);
    EXPECT_EQ(call->status, 200);
    json data = json::parse(call->body)["data"];
    EXPECT_EQ(data["FunctionName"], "GetActiveChallenge");
    EXPECT_EQ(data["Revision"], 479);
    EXPECT_EQ(data["FunctionResult"]["ResetTime"], "2024-05-20T00:00:00Z");

    httplib::Result anonymous = Post("ExecuteCloudScript", {{"FunctionName", "GetActiveChallenge"}});
    ASSERT_TRUE(anonymous);
    EXPECT_EQ(anonymous->status, 401);
    EXPECT_NE(json::parse(anonymous->body)["errorMessage"].get<std::string>().find("Authenticated"),
              std::string::npos);
}

TEST_F(HttpServerTest, MalformedRequestsGetErrorEnvelopes) {
    httplib::Result notJson = m_Client->Post("/Client/LoginWithCustomID", "{not json", "application/json");
    ASSERT_TRUE(notJson);
    EXPECT_EQ(notJson->status, 400);
    EXPECT_EQ(json::parse(notJson->body)["error"], "InvalidRequest");

    httplib::Result unknown = Post("DropAllTables", json::object());
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 404);
    EXPECT_EQ(json::parse(unknown->body)["error"], "APINotFound");

    httplib::Result get = m_Client->Get("/Client/LoginWithCustomID");
    ASSERT_TRUE(get);
    EXPECT_EQ(get->status, 404);
    EXPECT_EQ(json::parse(get->body)["code"], 404);
}

TEST_F(HttpServerTest, ATakenPortFailsToStartWithALogLine) {
    HttpServer second(*m_Server, "127.0.0.1", m_Http->Port());
    EXPECT_FALSE(second.Start());
    EXPECT_EQ(second.Port(), 0);
    EXPECT_EQ(m_Log.Count(engine::LogLevel::Error,
                          "backend: cannot listen on 127.0.0.1:" + std::to_string(m_Http->Port())),
              1u);
}

TEST_F(HttpServerTest, AStoppedServerRefusesConnections) {
    m_Http->Stop();
    m_Http->Stop();
    EXPECT_FALSE(m_Http->Start());
    httplib::Result result = Post("LoginWithCustomID", {{"TitleId", "DUNMARCH"}, {"CustomId", "x"}});
    EXPECT_FALSE(result);
}

}  // namespace
}  // namespace backend
