/*
 * Ties files on disk to the life of an object: the constructor makes the directory and the
 * destructor deletes it, so paths taken from a TempDirectory are good only while it exists. The
 * free functions work on any path, inside such a directory or not.
 */
#pragma once
// A fresh directory under the system temp directory, removed with everything in it at the end of
// the test, plus small file helpers for tests that touch files.

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>

namespace engine::testing {

class TempDirectory {
public:
    TempDirectory() {
        // mkdtemp replaces the six X with a unique ending, right inside the buffer it is given, so
        // the string must be writable and holds the real path afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "dunmarch-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        m_Path = pattern;
    }
    ~TempDirectory() {
        // With an error code remove_all does not throw on a file system error; an exception
        // leaving a destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    // Two owners of one path would both delete it.
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }
    std::filesystem::path operator/(const std::string& name) const { return m_Path / name; }

private:
    std::filesystem::path m_Path;
};

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
    // The unnamed stream is closed at the end of this statement, so the text can be read back
    // right after the call.
    std::ofstream(file, std::ios::binary) << text;
}

// Permission bits only (e.g. 0600).
inline unsigned FileMode(const std::filesystem::path& file) {
    struct stat status {};
    // A file that cannot be examined gives 0, the same as one without any permission bits.
    if (::stat(file.c_str(), &status) != 0)
        return 0;
    // The mask cuts off the file type and keeps the permissions with the setuid, setgid and sticky
    // bits.
    return status.st_mode & 07777;
}

// Directory iteration has no fixed order; the set sorts the names so they can be compared.
// Subdirectories are named but not entered.
inline std::set<std::string> EntryNames(const std::filesystem::path& directory) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

}  // namespace engine::testing
