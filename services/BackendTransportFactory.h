#pragma once
// Chooses the transport of the game's backend from its configured address.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "services/BackendTransport.h"
#include "services/InProcessTransport.h"

namespace services {

// Empty url: the backend embedded in the process, on embeddedDatabase (its parent directories are
// created) with the seed data of seedDirectory, serving titleId. "http://HOST:PORT": a backend over
// HTTP (HttpTransport::ParseUrl). Anything else is refused: logged as an error, answered as null
// (a client on a null transport answers every request with "ServiceUnavailable").
std::shared_ptr<BackendTransport> MakeTransport(
    std::string_view urlOrEmpty, std::filesystem::path embeddedDatabase, std::filesystem::path seedDirectory,
    std::string titleId, InProcessTransport::Dispatch dispatch = InProcessTransport::Dispatch::ThreadPool);

}  // namespace services
