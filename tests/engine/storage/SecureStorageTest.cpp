/*
 * Tests the credential store: its file stays readable by the owner alone, its contents survive a
 * restart, and secrets stay out of the log. Unlike Preferences there is no separate save step;
 * Set, Erase and Clear write the file themselves and answer whether that worked. Tests either go
 * through the API or plant a file with a chosen text and mode and then construct a store on it. A
 * second instance on the same path shows what is on disk.
 */
#include "engine/storage/SecureStorage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "tests/support/TempDirectory.h"

namespace engine {
namespace {

using testing::FileMode;
using testing::ReadText;
using testing::TempDirectory;
using testing::WriteText;

// The planted JSON texts below repeat this value literally, and the log test searches for its
// first part, so change them together.
constexpr const char* kSecret = "hunter2-Pa55!";

// Sets the process umask for the test's duration.
class ScopedUmask {
public:
    // umask returns the mask it replaces, which is how the old one is obtained. It applies to the
    // whole process, not just to this test's files.
    explicit ScopedUmask(mode_t mask) : m_Previous(::umask(mask)) {}
    ~ScopedUmask() { ::umask(m_Previous); }

private:
    mode_t m_Previous;
};

class SecureStorageTest : public ::testing::Test {
protected:
    TempDirectory m_Directory;
    std::filesystem::path m_File = m_Directory / "credentials.json";
    LogCapture m_Log;

    // The mode is set by chmod after writing because the mode given at creation is narrowed by the
    // umask, whereas chmod applies it exactly.
    void WriteWithMode(const std::string& text, mode_t mode) {
        WriteText(m_File, text);
        ::chmod(m_File.c_str(), mode);
    }
};

TEST_F(SecureStorageTest, FileIsOwnerOnlyEvenWithAPermissiveUmask) {
    // With a mask of 0 the system removes no permission bits, so the 0600 must come from the store
    // itself.
    ScopedUmask permissive(0);
    SecureStorage storage(m_File);
    ASSERT_TRUE(storage.Set("account", kSecret));
    EXPECT_EQ(FileMode(m_File), 0600u);
    // Replacing an existing file could bring in a new mode, so it is checked a second time.
    ASSERT_TRUE(storage.Set("account", "changed"));
    EXPECT_EQ(FileMode(m_File), 0600u);
}

TEST_F(SecureStorageTest, SecretsSurviveANewInstance) {
    {
        // The block ends this instance before the next one loads, so nothing can be carried over
        // except through the file.
        SecureStorage storage(m_File);
        ASSERT_TRUE(storage.Set("account", kSecret));
        ASSERT_TRUE(storage.Set("", "empty key"));
        ASSERT_TRUE(storage.Set("unicode", "pässwörd ✓"));
        EXPECT_EQ(storage.Get("account"), kSecret);
    }
    SecureStorage reloaded(m_File);
    EXPECT_EQ(reloaded.Get("account"), kSecret);
    EXPECT_EQ(reloaded.Get(""), "empty key");
    EXPECT_EQ(reloaded.Get("unicode"), "pässwörd ✓");
    // A key that is not stored answers nullopt, which keeps it apart from a stored empty string.
    EXPECT_EQ(reloaded.Get("missing"), std::nullopt);
    EXPECT_TRUE(m_Log.Entries().empty());
}

TEST_F(SecureStorageTest, EraseAndClearRemoveSecretsFromTheFile) {
    SecureStorage storage(m_File);
    ASSERT_TRUE(storage.Set("account", kSecret));
    ASSERT_TRUE(storage.Set("other", "second"));
    EXPECT_TRUE(storage.Erase("account"));
    // Erasing an unknown key succeeds, since the key is absent afterwards either way.
    EXPECT_TRUE(storage.Erase("never stored"));
    EXPECT_EQ(storage.Get("account"), std::nullopt);
    // Looks at the raw text, because a Get that finds nothing would not prove the secret has left
    // the file.
    EXPECT_EQ(ReadText(m_File).find(kSecret), std::string::npos);
    EXPECT_EQ(SecureStorage(m_File).Get("other"), "second");

    EXPECT_TRUE(storage.Clear());
    EXPECT_EQ(storage.Get("other"), std::nullopt);
    EXPECT_EQ(SecureStorage(m_File).Get("other"), std::nullopt);
}

TEST_F(SecureStorageTest, FileOpenToOthersIsNarrowedOnLoad) {
    WriteWithMode(R"({"format": 1, "secrets": {"account": "hunter2-Pa55!"}})", 0644);
    SecureStorage storage(m_File);
    // Checked before the first Get, so the mode must already be narrowed by the constructor.
    EXPECT_EQ(FileMode(m_File), 0600u);
    EXPECT_EQ(storage.Get("account"), kSecret);
    EXPECT_TRUE(m_Log.Contains(LogLevel::Warning, "Credential file " + m_File.string() +
                                                      " was open to others; its mode is now 0600"));
}

TEST_F(SecureStorageTest, CorruptFileReadsEmptyAndIsKeptAsideOwnerOnly) {
    const std::string text = R"({"format": 1, "secrets": {"account": "hunter2-Pa55!")";  // cut short
    WriteWithMode(text, 0644);
    SecureStorage storage(m_File);
    std::filesystem::path aside = m_Directory / "credentials.json.corrupt";
    EXPECT_EQ(storage.Get("account"), std::nullopt);
    // The kept copy still holds the secret, so it must be narrowed from 0644 as well as preserved.
    EXPECT_EQ(ReadText(aside), text);
    EXPECT_EQ(FileMode(aside), 0600u);
    EXPECT_FALSE(std::filesystem::exists(m_File));
    EXPECT_TRUE(m_Log.Contains(LogLevel::Warning, "Credential file " + m_File.string() +
                                                      " is corrupt; starting empty, the file is kept as " +
                                                      aside.string()));
}

TEST_F(SecureStorageTest, EntryThatIsNotAStringIsDroppedByKeyName) {
    // Only the entry with the array is lost; its neighbour still loads. The mode is already 0600,
    // so no warning about access is involved.
    WriteWithMode(R"({"format": 1, "secrets": {"account": ["hunter2-Pa55!"], "other": "kept"}})", 0600);
    SecureStorage storage(m_File);
    EXPECT_EQ(storage.Get("account"), std::nullopt);
    EXPECT_EQ(storage.Get("other"), "kept");
    EXPECT_TRUE(m_Log.Contains(LogLevel::Warning, "Credential \"account\" in " + m_File.string() +
                                                      " is unreadable and was dropped"));
}

TEST_F(SecureStorageTest, FailedWriteAnswersFalseAndKeepsThePreviousState) {
    SecureStorage storage(m_File);
    ASSERT_TRUE(storage.Set("account", "old"));
    // A directory where the temp file would be renamed to makes every write fail.
    std::filesystem::path blocked = m_Directory / "blocked";
    std::filesystem::create_directories(blocked / "child");
    SecureStorage failing(blocked);
    EXPECT_FALSE(failing.Set("account", kSecret));
    // A failed Set is undone in memory too, so the store does not answer a secret that is not on
    // disk. Preferences differs here and keeps the value for a later Save.
    EXPECT_EQ(failing.Get("account"), std::nullopt);
    EXPECT_EQ(m_Log.CountContaining(LogLevel::Error,
                                    "Could not save credential \"account\" in " + blocked.string()),
              1u);
    EXPECT_EQ(storage.Get("account"), "old");
}

// Walks through the paths that log something, namely a refused value, a failed write and several
// broken files, and then searches all captured lines.
TEST_F(SecureStorageTest, NoLogLineEverContainsASecret) {
    {
        SecureStorage storage(m_File);
        storage.Set("account", kSecret);
        storage.Set("account", std::string(kSecret) + "\xff");  // refused: not UTF-8
        storage.Erase("account");
    }
    std::filesystem::path blocked = m_Directory / "blocked";
    std::filesystem::create_directories(blocked / "child");
    SecureStorage(blocked).Set("account", kSecret);
    // The secret sits in a different place each time: in a text cut short, as an unquoted token
    // that breaks the syntax, as an object key, and in a top-level array.
    const char* files[] = {
        R"({"format": 1, "secrets": {"account": "hunter2-Pa55!")",
        R"({"format": 1, "secrets": {"account": hunter2-Pa55!}})",
        R"({"format": 1, "secrets": {"account": {"hunter2-Pa55!": 1}}})",
        R"(["hunter2-Pa55!"])",
    };
    for (const char* text : files) {
        // The open mode also triggers the warning about access, so that line is searched too.
        WriteWithMode(text, 0644);
        SecureStorage loaded(m_File);
    }
    // Without any entries the loop below would pass without checking anything.
    ASSERT_FALSE(m_Log.Entries().empty());
    for (const LogEntry& entry : m_Log.Entries()) {
        // Searches for the beginning of the secret, so a message that quotes only part of the
        // broken text is caught as well.
        EXPECT_EQ(entry.message.find("hunter2"), std::string::npos) << entry.message;
    }
}

}  // namespace
}  // namespace engine
