#pragma once
// Where the user's data (preferences, credentials, the embedded backend's database) lives.

#include <filesystem>
#include <optional>

namespace engine {

class DataDirectory {
public:
    // The override when given (e.g. --data-dir); else $XDG_DATA_HOME/dunmarch when XDG_DATA_HOME is
    // set to an absolute path (a relative one is ignored); else $HOME/.local/share/dunmarch, with
    // the home directory taken from the user database when HOME is unset or relative. A missing
    // directory is created with mode 0700 (its missing parents with the usual mode); an existing one is
    // left as it is. A failure to create it is logged as an error and the path is answered anyway,
    // so later file operations report their own failures.
    static std::filesystem::path Resolve(std::optional<std::filesystem::path> override = std::nullopt);

private:
    static std::filesystem::path DefaultLocation();
    static void Create(const std::filesystem::path& directory);
};

}  // namespace engine
