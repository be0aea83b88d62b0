/*
 * Turns the configured address into a transport: an empty one builds a server inside the process,
 * a valid one an HTTP transport, and anything else gives null. The database, seed and dispatch
 * arguments matter only in the embedded case.
 */
#include "services/BackendTransportFactory.h"

#include <system_error>

#include "backend/Server.h"
#include "engine/base/Log.h"
#include "services/HttpTransport.h"

namespace services {
namespace {

std::shared_ptr<BackendTransport> MakeEmbedded(std::filesystem::path database, std::filesystem::path seeds,
                                               std::string titleId, InProcessTransport::Dispatch dispatch) {
    std::error_code failure;
    // A bare file name such as "game.db" has no parent, and creating an empty path would report an
    // error.
    if (database.has_parent_path())
        std::filesystem::create_directories(database.parent_path(), failure);
    // A failure is logged but does not stop the setup; the caller still gets a transport. The path
    // is moved into the server's configuration only after this message has used it.
    if (failure) {
        engine::Log::Error("Cannot create the directory of the backend database " + database.string() + ": " +
                           failure.message());
    }
    // A database that cannot be opened leaves the server answering every request with an error.
    auto server = std::make_shared<backend::Server>(
        backend::ServerConfig{std::move(database), std::move(seeds), std::move(titleId), nullptr});
    return std::make_shared<InProcessTransport>(std::move(server), dispatch);
}

}  // namespace

std::shared_ptr<BackendTransport> MakeTransport(std::string_view urlOrEmpty,
                                                std::filesystem::path embeddedDatabase,
                                                std::filesystem::path seedDirectory, std::string titleId,
                                                InProcessTransport::Dispatch dispatch) {
    if (urlOrEmpty.empty()) {
        return MakeEmbedded(std::move(embeddedDatabase), std::move(seedDirectory), std::move(titleId),
                            dispatch);
    }
    if (std::optional<HttpEndpoint> endpoint = HttpTransport::ParseUrl(urlOrEmpty)) {
        return std::make_shared<HttpTransport>(std::move(*endpoint));
    }
    // The address is cut to 200 characters so that a bad setting cannot flood the log.
    engine::Log::Error("Backend address refused: \"" + std::string(urlOrEmpty.substr(0, 200)) +
                       "\" (expected empty or http://HOST:PORT)");
    return nullptr;
}

}  // namespace services
