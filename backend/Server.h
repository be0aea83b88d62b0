#pragma once
// The game's backend: the client API's standard operations and the server functions, over one
// SQLite database. Handle is safe to call from any number of threads; the database work of each
// request runs in one transaction behind a lock (password hashing runs outside it).
//
//   backend::Server server({"game.db", "assets/backend", "DUNMARCH", nullptr});
//   backend::Reply reply = server.Handle("LoginWithCustomID", body, "");
//
// Answers are whole envelopes: {"code": 200, "status": "OK", "data": {...}} or
// {"code", "status", "error", "errorCode", "errorMessage"}.

#include <cstdint>
#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "backend/ServerConfig.h"

namespace backend {

class Server {
public:
    // Opens (creating and migrating) the database and reads the seed directory. A database that
    // cannot be opened is logged; the server then answers every request with a 503 error.
    explicit Server(ServerConfig config);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    bool IsReady() const;

    // operation: "LoginWithCustomID", "ExecuteCloudScript", ...; sessionTicket: the
    // X-Authorization header ("" when absent). Never throws.
    Reply Handle(std::string_view operation, const nlohmann::json& body, std::string_view sessionTicket);

private:
    struct State;
    std::unique_ptr<State> m_State;
};

}  // namespace backend
