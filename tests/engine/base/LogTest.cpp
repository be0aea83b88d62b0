/*
 * Checks how log entries reach their listeners: captures, which record for as long as they live,
 * and sinks, which are added and removed by id. Each test writes through the static Log functions
 * and then inspects what the listener collected. The listeners are shared by the whole program, so
 * a test has to end its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace engine {
namespace {

TEST(LogTest, CaptureRecordsEveryLevelInOrder) {
    LogCapture capture;
    Log::Info("one");
    Log::Warning("two");
    Log::Error("three");
    Log::Write(LogLevel::Info, "four");
    const auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].level, LogLevel::Info);
    EXPECT_EQ(entries[0].message, "one");
    EXPECT_EQ(entries[1].level, LogLevel::Warning);
    EXPECT_EQ(entries[2].level, LogLevel::Error);
    EXPECT_EQ(entries[3].message, "four");
}

TEST(LogTest, CountsMatchLevelAndText) {
    LogCapture capture;
    Log::Warning("Could not find a location");
    Log::Warning("Could not find a location");
    Log::Error("Could not find a location");
    // Count compares the whole message and CountContaining looks for a part of it. Both also
    // filter by level, which is why the error with the same text is left out.
    EXPECT_EQ(capture.Count(LogLevel::Warning, "Could not find a location"), 2u);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "Could not find"), 0u);  // exact text only
    EXPECT_EQ(capture.CountContaining(LogLevel::Warning, "find a"), 2u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Could not find a location"));
    EXPECT_FALSE(capture.Contains(LogLevel::Info, "Could not find a location"));
    capture.Clear();
    EXPECT_TRUE(capture.Entries().empty());
}

TEST(LogTest, CaptureSeesOnlyWhatIsWrittenWhileItLives) {
    Log::Info("before");
    std::vector<LogEntry> inner;
    {
        LogCapture outer;
        {
            LogCapture nested;
            Log::Info("both");
            // The entries are copied to a vector outside the block because the capture is gone
            // once the block ends.
            inner = nested.Entries();
        }
        Log::Info("outer only");
        // The outer capture also received "both", so a nested capture does not take entries away
        // from the one around it.
        EXPECT_EQ(outer.Entries().size(), 2u);
    }
    ASSERT_EQ(inner.size(), 1u);
    EXPECT_EQ(inner[0].message, "both");
}

TEST(LogTest, SinksReceiveEntriesUntilRemoved) {
    LogCapture silence;
    std::vector<std::string> seen;
    // The sink holds a reference to seen, so it has to be removed before that vector is destroyed.
    // The returned id is the handle for doing so.
    const Log::SinkId id = Log::AddSink([&seen](const LogEntry& entry) {
        seen.push_back(std::string(Log::LevelName(entry.level)) + ":" + entry.message);
    });
    Log::Error("kept");
    Log::RemoveSink(id);
    Log::Error("after removal");
    EXPECT_EQ(seen, (std::vector<std::string>{"error:kept"}));
}

TEST(LogTest, LevelNames) {
    // LevelName gives a C string, so the text is compared and not the pointer.
    EXPECT_STREQ(Log::LevelName(LogLevel::Info), "info");
    EXPECT_STREQ(Log::LevelName(LogLevel::Warning), "warning");
    EXPECT_STREQ(Log::LevelName(LogLevel::Error), "error");
}

}  // namespace
}  // namespace engine
