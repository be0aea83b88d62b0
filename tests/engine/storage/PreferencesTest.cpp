/*
 * Exercises the typed key-value store behind Preferences: defaults, type checks, the JSON file and
 * what happens when that file or a value is bad. Values live in memory and reach the disk only
 * through Save, so tests build a second Preferences on the same path to see what was really
 * written. Set, Get and SameValue let tables of cases mix ints, floats and strings in one variant.
 * The fixture gives each test its own directory and a log capture, since many of the rules are
 * visible only as a warning or as silence.
 */
#include "engine/storage/Preferences.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/Log.h"
#include "tests/support/TempDirectory.h"

namespace engine {
namespace {

using testing::EntryNames;
using testing::FileMode;
using testing::ReadText;
using testing::TempDirectory;
using testing::WriteText;

using Value = std::variant<int, float, std::string>;

// Calls the setter that matches the type held by the variant. get_if answers null for the other
// types, so just one of the three branches runs.
void Set(Preferences& preferences, const std::string& key, const Value& value) {
    if (auto* number = std::get_if<int>(&value))
        preferences.SetInt(key, *number);
    if (auto* number = std::get_if<float>(&value))
        preferences.SetFloat(key, *number);
    if (auto* text = std::get_if<std::string>(&value))
        preferences.SetString(key, *text);
}

// Reads the key as the type of `defaultValue`.
Value Get(const Preferences& preferences, const std::string& key, const Value& defaultValue) {
    if (auto* number = std::get_if<int>(&defaultValue))
        return preferences.GetInt(key, *number);
    if (auto* number = std::get_if<float>(&defaultValue))
        return preferences.GetFloat(key, *number);
    // Int and float were ruled out above, so std::get cannot throw here for a variant that holds a
    // value.
    return preferences.GetString(key, std::get<std::string>(defaultValue));
}

// Floats compared bit for bit, so -0.0 and 0.0 differ.
bool SameValue(const Value& a, const Value& b) {
    // An int 1 and a float 1.0 count as different, and the std::get<float> on b below relies on
    // this check.
    if (a.index() != b.index())
        return false;
    if (auto* number = std::get_if<float>(&a)) {
        // Plain == would call 0.0f and -0.0f equal; their bits are 0x00000000 and 0x80000000.
        return std::bit_cast<unsigned>(*number) == std::bit_cast<unsigned>(std::get<float>(b));
    }
    return a == b;
}

class PreferencesTest : public ::testing::Test {
protected:
    TempDirectory m_Directory;
    // Built from m_Directory, which therefore has to be declared first. The file itself does not
    // exist until a test writes or saves it.
    std::filesystem::path m_File = m_Directory / "preferences.json";
    LogCapture m_Log;
};

TEST_F(PreferencesTest, MissingKeysAnswerTheCallersDefaultQuietly) {
    struct Case {
        const char* key;
        Value defaultValue;
    };
    const Case cases[] = {
        {"Difficulty", 0},
        {"ApplicationRuns", 1},
        {"LastVersionNumber", -7},
        {"SoundFXVolume", 1.0f},
        {"SwipeSensitivity", 0.5f},
        {"TouchInputMode", std::string("Swipe To Aim")},
        {"ContactEmail", std::string()},
    };
    Preferences preferences(m_File);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(SameValue(Get(preferences, c.key, c.defaultValue), c.defaultValue));
        // Asking with a default must not store that default.
        EXPECT_FALSE(preferences.HasKey(c.key));
    }
    // Without a default argument the getters fall back to 0, 0.0 and the empty string.
    EXPECT_EQ(preferences.GetInt("Difficulty"), 0);
    EXPECT_EQ(preferences.GetFloat("SoundFXVolume"), 0.0f);
    EXPECT_EQ(preferences.GetString("ContactEmail"), "");
    // A missing file and missing keys are the normal first start, so neither may log anything.
    EXPECT_TRUE(m_Log.Entries().empty());
}

TEST_F(PreferencesTest, ValuesSurviveSaveAndAFreshInstance) {
    struct Case {
        std::string key;
        Value value;
    };
    // Covers what a text format can easily lose: the ends of the int range, a float such as 0.1f
    // that needs enough digits to come back bit for bit, the sign of zero, a denormal, the empty
    // key, and characters that need escaping or lie outside ASCII.
    const std::vector<Case> cases = {
        {"Difficulty", 3},
        {"min int", INT_MIN},
        {"max int", INT_MAX},
        {"SoundFXVolume", 0.1f},
        {"negative zero", -0.0f},
        {"largest float", FLT_MAX},
        {"smallest float", std::numeric_limits<float>::denorm_min()},
        {"TouchInputMode", std::string("Dual Stick")},
        {"empty value", std::string()},
        {"", std::string("empty key")},
        {"dots.slashes/and spaces", 1},
        {"quote \" and\nnewline", std::string("tab\there")},
        {"Ünïcødé ключ 鍵", std::string("värde ✓")},
    };
    Preferences writer(m_File);
    for (const Case& c : cases)
        Set(writer, c.key, c.value);
    writer.SetString("Difficulty", "replaced by a string");  // the last Set decides the type
    ASSERT_TRUE(writer.Save());

    // A separate instance has only the file to go by, so whatever it answers must have passed
    // through Save.
    Preferences reader(m_File);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(reader.HasKey(c.key));
        // Its int 3 was replaced by a string after the loop above, so it is checked on its own
        // below.
        if (c.key == "Difficulty")
            continue;
        EXPECT_TRUE(SameValue(Get(reader, c.key, c.value), c.value));
    }
    EXPECT_EQ(reader.GetString("Difficulty"), "replaced by a string");
    EXPECT_TRUE(m_Log.Entries().empty());
}

TEST_F(PreferencesTest, ChangesReachTheFileOnlyThroughSave) {
    Preferences preferences(m_File);
    preferences.SetInt("ApplicationRuns", 4);
    EXPECT_FALSE(std::filesystem::exists(m_File));
    // The temporary instance reads the file, not the memory of the first one, and so cannot see an
    // unsaved key.
    EXPECT_FALSE(Preferences(m_File).HasKey("ApplicationRuns"));
    ASSERT_TRUE(preferences.Save());
    preferences.SetInt("ApplicationRuns", 5);
    // The 5 exists only in the first instance; the file still holds the 4 from the last Save.
    EXPECT_EQ(Preferences(m_File).GetInt("ApplicationRuns"), 4);
}

TEST_F(PreferencesTest, ReadingAnotherTypeAnswersTheDefaultAndNamesTheKey) {
    struct Case {
        Value stored;
        Value askedDefault;
        const char* warning;
    };
    // Types are not converted into one another, even where it would be possible: a stored int 3 is
    // not widened to 3.0f, and the text "1.5" is not parsed as a float.
    const Case cases[] = {
        {3, std::string("fallback"),
         "Preference \"Key\" is stored as an int, not a string; answering the default"},
        {3, 0.5f, "Preference \"Key\" is stored as an int, not a float; answering the default"},
        {0.75f, 9, "Preference \"Key\" is stored as a float, not an int; answering the default"},
        {std::string("True"), 1,
         "Preference \"Key\" is stored as a string, not an int; answering the default"},
        {std::string("1.5"), 2.5f,
         "Preference \"Key\" is stored as a string, not a float; answering the default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        // The capture is shared by all rounds, so it is emptied to let the count below stand for
        // this case alone.
        m_Log.Clear();
        Preferences preferences(m_File);
        Set(preferences, "Key", c.stored);
        EXPECT_TRUE(SameValue(Get(preferences, "Key", c.askedDefault), c.askedDefault));
        EXPECT_EQ(m_Log.Count(LogLevel::Warning, c.warning), 1u);
        EXPECT_TRUE(SameValue(Get(preferences, "Key", c.stored), c.stored));  // the value itself is kept
    }
}

TEST_F(PreferencesTest, CorruptFileReadsEmptyWarnsAndIsKeptAside) {
    // Taken together these say what a usable file is: a JSON object whose format is 1 and whose
    // entries member is an object. An unknown format number is treated just like broken syntax,
    // and so is an empty file.
    const char* contents[] = {
        "{\"format\": 1, \"entries\": {\"Difficulty\": ",  // cut short
        "",
        "not json at all",
        "[1, 2, 3]",
        "{\"format\": 1}",
        "{\"format\": 1, \"entries\": []}",
        "{\"format\": 2, \"entries\": {}}",
        "{\"entries\": {}}",
    };
    std::filesystem::path aside = m_Directory / "preferences.json.corrupt";
    for (const char* text : contents) {
        SCOPED_TRACE(text);
        m_Log.Clear();
        // Overwrites the good file that the previous round saved, so every round starts from
        // corrupt contents.
        WriteText(m_File, text);
        Preferences preferences(m_File);
        EXPECT_EQ(preferences.GetInt("Difficulty", 2), 2);
        EXPECT_EQ(m_Log.Count(LogLevel::Warning, "Preferences file " + m_File.string() +
                                                     " is corrupt; starting empty, the file is kept as " +
                                                     aside.string()),
                  1u);
        // The copy must match the current text, so a newer corrupt file replaces the one kept from
        // the round before.
        EXPECT_EQ(ReadText(aside), text);
        // Saving afterwards writes a fresh file and leaves the kept copy alone.
        preferences.SetInt("Difficulty", 1);
        ASSERT_TRUE(preferences.Save());
        EXPECT_EQ(Preferences(m_File).GetInt("Difficulty"), 1);
        EXPECT_EQ(ReadText(aside), text);
    }
}

TEST_F(PreferencesTest, UnreadableEntryReadsAsTheDefaultAndNamesTheKey) {
    struct Case {
        const char* entry;
        Value defaultValue;
    };
    // Each entry sits in a file that is valid as a whole. 3000000000 and its negative do not fit a
    // 32-bit int, and 1e300 is beyond the largest float of about 3.4e38. The rest have a value of
    // the wrong kind, an unknown type, a missing member, or no object at all.
    const Case cases[] = {
        {R"({"type": "int", "value": "three"})", 5},
        {R"({"type": "int", "value": 2.5})", 5},
        {R"({"type": "int", "value": 3000000000})", 5},
        {R"({"type": "int", "value": -3000000000})", 5},
        {R"({"type": "float", "value": "0.5"})", 0.25f},
        {R"({"type": "float", "value": 1e300})", 0.25f},
        {R"({"type": "float", "value": null})", 0.25f},
        {R"({"type": "string", "value": 7})", std::string("fallback")},
        {R"({"type": "bool", "value": true})", 5},
        {R"({"value": 1})", 5},
        {R"({"type": "int"})", 5},
        {R"(12)", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        m_Log.Clear();
        // The good entry comes along to show that one bad neighbour does not cost the player the
        // other values.
        WriteText(m_File,
                  std::string(R"({"format": 1, "entries": {"Good": {"type": "int", "value": 8}, "Bad": )") +
                      c.entry + "}}");
        Preferences preferences(m_File);
        EXPECT_TRUE(SameValue(Get(preferences, "Bad", c.defaultValue), c.defaultValue));
        EXPECT_EQ(preferences.GetInt("Good"), 8);
        EXPECT_EQ(m_Log.Count(LogLevel::Warning, "Preference \"Bad\" in " + m_File.string() +
                                                     " is unreadable and reads as the default"),
                  1u);
        // Only a file that is corrupt as a whole is moved aside; a single bad entry leaves it in
        // place.
        EXPECT_FALSE(std::filesystem::exists(m_Directory / "preferences.json.corrupt"));
    }
}

TEST_F(PreferencesTest, IntegerWrittenForAFloatEntryIsAccepted) {
    // JSON does not tell 1 from 1.0, so a whole number is fine for a float. The opposite case, 2.5
    // for an int, counts as unreadable.
    WriteText(m_File, R"({"format": 1, "entries": {"MusicVolume": {"type": "float", "value": 1}}})");
    EXPECT_EQ(Preferences(m_File).GetFloat("MusicVolume", 0.5f), 1.0f);
}

TEST_F(PreferencesTest, SaveReplacesTheFileAndLeavesNoTempFileBehind) {
    Preferences preferences(m_File);
    // Saving several times covers both creating the file and replacing an existing one.
    for (int round = 0; round < 3; ++round) {
        preferences.SetInt("Round", round);
        ASSERT_TRUE(preferences.Save());
    }
    // Lists the whole directory, so a leftover temp file under whatever name would be noticed.
    EXPECT_EQ(EntryNames(m_Directory.Path()), (std::set<std::string>{"preferences.json"}));
    EXPECT_EQ(FileMode(m_File), 0600u);
    EXPECT_EQ(Preferences(m_File).GetInt("Round"), 2);
}

// Runs each case through failure and recovery. prepare makes the path impossible to write, Save
// must fail without losing the value or leaving files behind, then repair clears the obstacle and
// the same instance must save successfully.
TEST_F(PreferencesTest, FailedSaveAnswersFalseAndKeepsTheValues) {
    struct Case {
        const char* name;
        std::filesystem::path file;
        std::function<void()> prepare;
        std::function<void()> repair;
    };
    // The lambdas below capture these paths by reference, so they must be declared before the
    // cases and outlive them.
    std::filesystem::path blocker = m_Directory / "not-a-directory";
    std::filesystem::path missing = m_Directory / "missing";
    std::filesystem::path occupied = m_Directory / "occupied";
    const Case cases[] = {
        {"parent is a file", blocker / "preferences.json", [&] { WriteText(blocker, "x"); },
         [&] {
             std::filesystem::remove(blocker);
             std::filesystem::create_directory(blocker);
         }},
        {"parent is missing", missing / "preferences.json", [] {},
         [&] { std::filesystem::create_directory(missing); }},
        {"target is a directory", occupied, [&] { std::filesystem::create_directories(occupied / "child"); },
         [&] { std::filesystem::remove_all(occupied); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_Log.Clear();
        c.prepare();
        // Taken after prepare, so the obstacle itself is part of the expected listing.
        auto before = EntryNames(m_Directory.Path());
        Preferences preferences(c.file);
        preferences.SetString("ContactEmail", "player@example.com");
        EXPECT_FALSE(preferences.Save());
        // Matches only the start of the message, because the reason after the colon differs from
        // case to case.
        EXPECT_EQ(
            m_Log.CountContaining(LogLevel::Error, "Could not save preferences to " + c.file.string() + ": "),
            1u);
        EXPECT_EQ(preferences.GetString("ContactEmail"), "player@example.com");
        // For the missing parent this also shows that Save does not create the directory itself.
        EXPECT_EQ(EntryNames(m_Directory.Path()), before);  // no temp file left next to it
        c.repair();
        // Nothing is set again here, so the address that reaches the file is the one kept in
        // memory through the failed Save.
        EXPECT_TRUE(preferences.Save());
        EXPECT_EQ(Preferences(c.file).GetString("ContactEmail"), "player@example.com");
    }
}

TEST_F(PreferencesTest, DeleteKeyAndDeleteAllRemoveValuesAndPersistThroughSave) {
    Preferences preferences(m_File);
    preferences.SetInt("Difficulty", 2);
    preferences.SetString("OldUsername", "Ghoulbane");
    preferences.SetFloat("MusicVolume", 0.3f);
    preferences.DeleteKey("OldUsername");
    // Deleting a key that was never set is allowed and does nothing.
    preferences.DeleteKey("NeverSet");
    EXPECT_FALSE(preferences.HasKey("OldUsername"));
    EXPECT_EQ(preferences.GetString("OldUsername", "none"), "none");
    EXPECT_TRUE(preferences.HasKey("Difficulty"));
    ASSERT_TRUE(preferences.Save());
    Preferences reloaded(m_File);
    EXPECT_FALSE(reloaded.HasKey("OldUsername"));
    EXPECT_EQ(reloaded.GetInt("Difficulty"), 2);

    // Works on values that came from the file rather than from setters, and needs its own Save to
    // change the file.
    reloaded.DeleteAll();
    EXPECT_FALSE(reloaded.HasKey("Difficulty"));
    EXPECT_FALSE(reloaded.HasKey("MusicVolume"));
    ASSERT_TRUE(reloaded.Save());
    EXPECT_FALSE(Preferences(m_File).HasKey("MusicVolume"));
}

// JSON has no way to write NaN or infinity, so such a float is turned away when it is set instead
// of spoiling a later Save.
TEST_F(PreferencesTest, NonFiniteFloatIsRefusedAndTheOldValueStays) {
    const float values[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (float value : values) {
        SCOPED_TRACE(value);
        m_Log.Clear();
        // Nothing is saved in this test, so each round starts from an empty store.
        Preferences preferences(m_File);
        preferences.SetFloat("SwipeSensitivity", 0.25f);
        preferences.SetFloat("SwipeSensitivity", value);
        // With no earlier value to keep, a refused float must not create the key either.
        preferences.SetFloat("NewKey", value);
        EXPECT_EQ(preferences.GetFloat("SwipeSensitivity"), 0.25f);
        EXPECT_FALSE(preferences.HasKey("NewKey"));
        EXPECT_EQ(
            m_Log.Count(LogLevel::Warning,
                        "Preference \"SwipeSensitivity\" refused a non-finite float; it keeps its value"),
            1u);
    }
}

TEST_F(PreferencesTest, TextThatIsNotUtf8IsRefusedSoSaveStillWorks) {
    Preferences preferences(m_File);
    // The bytes 0xff and 0xfe cannot occur in UTF-8, and the 0xc3 at the end of the key below
    // starts a two-byte sequence that has no second byte.
    preferences.SetString("PlayFabPlayerName", std::string("bad \xff\xfe bytes"));
    preferences.SetInt(std::string("key \xc3"), 1);
    EXPECT_FALSE(preferences.HasKey("PlayFabPlayerName"));
    EXPECT_TRUE(m_Log.Contains(
        LogLevel::Warning, "Preference \"PlayFabPlayerName\" refused a value that is not valid UTF-8 text"));
    // This message does not quote the key, unlike the one for a bad value, because here the key
    // itself is the invalid text.
    EXPECT_TRUE(
        m_Log.Contains(LogLevel::Warning, "A preference key that is not valid UTF-8 text was refused"));
    // The refused texts never entered the store, so there is nothing left that would make writing
    // the JSON fail.
    EXPECT_TRUE(preferences.Save());
}

}  // namespace
}  // namespace engine
