// dunmarch-backend: serves the game's backend over HTTP until SIGINT or SIGTERM.
//
//   dunmarch-backend --listen 127.0.0.1:8080 --db dunmarch.db [--seed-dir DIR] [--title-id ID]

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "backend/HttpServer.h"
#include "backend/Server.h"
#include "engine/base/Log.h"

namespace {

struct Address {
    std::string host;
    int port = 0;
};

// Splits at the last colon, so a host with colons of its own stays whole: "::1:8080" gives host
// "::1" and port 8080. The address is written only on success; on false the caller's value is
// unchanged.
bool ParseAddress(const std::string& text, Address& address) {
    std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0)
        return false;
    try {
        std::size_t used = 0;
        int port = std::stoi(text.substr(colon + 1), &used);
        // stoi stops at the first character that is not a digit, so "80x" reads 80 with used at 2
        // of 3 characters and is refused here. An empty or overflowing port makes stoi throw,
        // which the catch turns into false.
        if (used != text.size() - colon - 1 || port < 0 || port > 65535)
            return false;
        address = {text.substr(0, colon), port};
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Blocks SIGINT and SIGTERM in every thread (the server's threads inherit the mask) and waits
// for one of them here.
sigset_t BlockStopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Dunmarch backend server"};
    std::string listen;
    std::string database;
    std::string seedDirectory = "assets/backend";
    std::string titleId = "DUNMARCH";
    app.add_option("--listen", listen, "HOST:PORT to listen on (port 0 picks one)")->required();
    app.add_option("--db", database, "SQLite database file (created when missing)")->required();
    app.add_option("--seed-dir", seedDirectory, "directory of the seed data")->capture_default_str();
    app.add_option("--title-id", titleId, "title id that logins must name")->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    Address address;
    if (!ParseAddress(listen, address)) {
        std::cerr << "--listen must be HOST:PORT, got " << listen << "\n";
        return EXIT_FAILURE;
    }
    // Has to come before the server objects are built: a thread started earlier would not inherit
    // the mask, and a stop signal delivered to it would end the process without reaching
    // http.Stop().
    sigset_t stopSignals = BlockStopSignals();
    backend::Server server({database, seedDirectory, titleId, nullptr});
    if (!server.IsReady())
        return EXIT_FAILURE;
    backend::HttpServer http(server, address.host, address.port);
    if (!http.Start())
        return EXIT_FAILURE;
    // Logs http.Port() rather than the parsed port, which is 0 when the choice was left open.
    engine::Log::Info("listening on " + address.host + ":" + std::to_string(http.Port()));

    int received = 0;
    // A signal that arrived during startup stays pending while blocked, so this returns at once in
    // that case.
    sigwait(&stopSignals, &received);
    engine::Log::Info(std::string("stopping on ") + (received == SIGINT ? "SIGINT" : "SIGTERM"));
    http.Stop();
    return EXIT_SUCCESS;
}
