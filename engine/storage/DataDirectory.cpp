/*
 * Chooses the user data directory and creates it when missing. Resolve prefers a non-empty
 * override, then the environment, then the home directory, and last a relative path; whichever
 * wins goes through Create and is returned even if that fails.
 */
#include "engine/storage/DataDirectory.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {
namespace {

std::optional<std::filesystem::path> AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset.
    if (value == nullptr || *value == '\0')
        return std::nullopt;
    std::filesystem::path path(value);
    if (!path.is_absolute())
        return std::nullopt;
    return path;
}

std::optional<std::filesystem::path> HomeDirectory() {
    if (auto home = AbsoluteFromEnvironment("HOME"))
        return home;
    // The entry lives in storage owned by the C library that later calls may overwrite, so the
    // path is copied out at once.
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        std::filesystem::path home(entry->pw_dir);
        if (home.is_absolute())
            return home;
    }
    return std::nullopt;
}

}  // namespace

std::filesystem::path DataDirectory::Resolve(std::optional<std::filesystem::path> override) {
    std::filesystem::path directory;
    if (override && !override->empty()) {
        directory = *override;
    } else {
        if (override)
            Log::Warning("Empty data directory override ignored");
        directory = DefaultLocation();
    }
    Create(directory);
    return directory;
}

std::filesystem::path DataDirectory::DefaultLocation() {
    if (auto dataHome = AbsoluteFromEnvironment("XDG_DATA_HOME"))
        return *dataHome / "dunmarch";
    if (auto home = HomeDirectory())
        return *home / ".local" / "share" / "dunmarch";
    // This last resort is relative, so it depends on the working directory.
    Log::Error("No home directory found; using ./dunmarch-data for user data");
    return std::filesystem::path("dunmarch-data");
}

void DataDirectory::Create(const std::filesystem::path& directory) {
    // The error_code overloads report failure without throwing.
    std::error_code error;
    if (std::filesystem::is_directory(directory, error))
        return;
    // A bare name such as "dunmarch-data" has an empty parent, so there is nothing to create above
    // it. A failure here is not logged itself; the mkdir below then fails and reports it.
    std::filesystem::path parent = directory.parent_path();
    if (!parent.empty())
        std::filesystem::create_directories(parent, error);
    if (::mkdir(directory.c_str(), 0700) == 0) {
        ::chmod(directory.c_str(), 0700);  // the umask may have narrowed it
        return;
    }
    // EEXIST may mean that another process made the directory since the check above, so the type
    // is tested again before logging.
    if (errno != EEXIST) {
        Log::Error("Could not create the data directory " + directory.string() + ": " + std::strerror(errno));
        return;
    }
    if (!std::filesystem::is_directory(directory, error)) {
        Log::Error("The data directory " + directory.string() + " exists but is not a directory");
    }
}

}  // namespace engine
