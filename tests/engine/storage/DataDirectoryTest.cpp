/*
 * Checks which directory DataDirectory::Resolve picks, that it creates a missing one with
 * owner-only access, and what it does when the directory exists or cannot be made. The choice
 * depends on HOME and XDG_DATA_HOME, which are shared by the whole process, so a scoped helper
 * changes them and puts them back. Real directories are made below a temporary root.
 */
#include "engine/storage/DataDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "tests/support/TempDirectory.h"

namespace engine {
namespace {

using testing::FileMode;
using testing::TempDirectory;

// Sets or unsets an environment variable for the test's duration.
class ScopedEnvironment {
public:
    // The old value is copied before Apply runs, because setenv may invalidate the pointer that
    // getenv returned.
    ScopedEnvironment(const char* name, std::optional<std::string> value) : m_Name(name) {
        if (const char* previous = std::getenv(name))
            m_Previous = previous;
        Apply(value);
    }
    // An empty m_Previous means the variable was not set before, so Apply unsets it again.
    ~ScopedEnvironment() { Apply(m_Previous); }

private:
    void Apply(const std::optional<std::string>& value) {
        if (value) {
            ::setenv(m_Name, value->c_str(), 1);
        } else {
            ::unsetenv(m_Name);
        }
    }

    // Only the pointer is kept, so the name must outlive this object; the callers pass string
    // literals.
    const char* m_Name;
    std::optional<std::string> m_Previous;
};

TEST(DataDirectoryTest, ChoosesOverrideThenXdgDataHomeThenHome) {
    TempDirectory root;
    std::string home = (root / "home").string();
    std::string xdg = (root / "xdg").string();
    struct Case {
        const char* name;
        std::optional<std::string> xdgDataHome;
        std::optional<std::filesystem::path> override;
        std::filesystem::path expected;
    };
    const Case cases[] = {
        {"override wins", xdg, root / "custom" / "data", root / "custom" / "data"},
        {"absolute XDG_DATA_HOME", xdg, std::nullopt, root / "xdg" / "dunmarch"},
        {"relative XDG_DATA_HOME is ignored", std::string("relative/data"), std::nullopt,
         root / "home" / ".local" / "share" / "dunmarch"},
        {"empty XDG_DATA_HOME is ignored", std::string(), std::nullopt,
         root / "home" / ".local" / "share" / "dunmarch"},
        {"no XDG_DATA_HOME", std::nullopt, std::nullopt, root / "home" / ".local" / "share" / "dunmarch"},
    };
    // Stays set for all cases, so a wrong fallback shows up as a path under this home.
    ScopedEnvironment homeVariable("HOME", home);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnvironment xdgVariable("XDG_DATA_HOME", c.xdgDataHome);
        std::filesystem::path resolved = DataDirectory::Resolve(c.override);
        EXPECT_EQ(resolved, c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(resolved));
        EXPECT_EQ(FileMode(resolved), 0700u);
        // Three cases resolve to the same path; without the removal the later ones would find it
        // already there and not test creation.
        std::filesystem::remove_all(resolved);
    }
}

TEST(DataDirectoryTest, ExistingDirectoryIsLeftAsItIs) {
    TempDirectory root;
    std::filesystem::path existing = root / "existing";
    std::filesystem::create_directory(existing);
    // Set explicitly because the mode from create_directory depends on the umask.
    std::filesystem::permissions(existing, std::filesystem::perms(0755));
    EXPECT_EQ(DataDirectory::Resolve(existing), existing);
    EXPECT_EQ(FileMode(existing), 0755u);
}

TEST(DataDirectoryTest, FailureToCreateIsLoggedAndThePathStillAnswered) {
    TempDirectory root;
    testing::WriteText(root / "file", "x");
    LogCapture log;
    // The parent is a regular file, so no directory can be created below it.
    std::filesystem::path wanted = root / "file" / "dunmarch";
    EXPECT_EQ(DataDirectory::Resolve(wanted), wanted);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "Could not create the data directory " + wanted.string()),
              1u);
}

}  // namespace
}  // namespace engine
