/*
 * Loads seed data from a directory and checks both the values and the log. The shipped seed must
 * load without any warning or error, while a directory made for the test holds broken files whose
 * faults must be logged and replaced by defaults. LogCapture has to exist before Load runs,
 * because the messages appear during loading.
 */
#include "backend/SeedData.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "engine/base/Log.h"

namespace backend {
namespace {

TEST(SeedDataTest, TheShippedSeedLoadsWithoutComplaints) {
    engine::LogCapture log;
    SeedData seed = SeedData::Load(std::string(DUNMARCH_SOURCE_DIR) + "/assets/backend");
    for (const engine::LogEntry& entry : log.Entries()) {
        EXPECT_EQ(entry.level, engine::LogLevel::Info) << entry.message;
    }
    EXPECT_EQ(seed.titleData.at("CloudscriptVersion"), "479");
    EXPECT_EQ(seed.titleData.at("DeployedVersion"), "797");
    EXPECT_EQ(seed.storePublicKey.size(), 32u);
    EXPECT_FALSE(seed.news.empty());
    EXPECT_FALSE(seed.challenges.empty());
    EXPECT_FALSE(seed.saleItems.empty());
    // There must be at least as many templates as assignments handed out in a day.
    EXPECT_GE(seed.assignmentTemplates.size(), static_cast<std::size_t>(seed.economy.assignmentsPerDay));
    EXPECT_EQ(seed.guns.size(), 9u);
    for (const nlohmann::json& challenge : seed.challenges) {
        SCOPED_TRACE(challenge.value("Name", ""));
        EXPECT_NE(seed.FindLevel(challenge.value("Level", "")), nullptr);
        // The fallback of -1 makes a challenge without a difficulty fail here instead of throwing.
        EXPECT_EQ(challenge.value("Difficulty", -1), 3);
    }
}

TEST(SeedDataTest, BadFieldsAreLoggedWithTheirFileAndDefaulted) {
    engine::LogCapture log;
    std::filesystem::path directory =
        std::filesystem::temp_directory_path() / ("dunmarch-seed-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(directory);
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before Load reads it.
    std::ofstream(directory / "economy.json") << R"({"DailyVideoTokens": "two", "FreeRenames": 3})";
    std::ofstream(directory / "catalog.json") << "{not json";
    SeedData seed = SeedData::Load(directory);
    // The text "two" is not converted; the default happens to be 2 as well, so the warning below
    // is what proves the fallback. The valid field beside it is still read.
    EXPECT_EQ(seed.economy.dailyVideoTokens, 2);
    EXPECT_EQ(seed.economy.freeRenames, 3);
    EXPECT_TRUE(seed.catalog.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "backend: seed file economy.json: field \"DailyVideoTokens\" is not an integer; "
                        "using the default"),
              1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "backend: seed file catalog.json is not a JSON object; using defaults"),
              1u);
    std::filesystem::remove_all(directory);
}

}  // namespace
}  // namespace backend
