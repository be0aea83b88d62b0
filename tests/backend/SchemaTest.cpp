/*
 * Tests the database setup from migration up to a whole server. The first tests work on in-memory
 * databases: they migrate, insert rows directly with SQL and query the result. The later ones
 * start a Server on a file path, once to reopen stored accounts and once on a path that cannot be
 * opened. Migration has to come first, since it creates the tables that the inserts use.
 */
#include "backend/Schema.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "backend/BoardIndex.h"
#include "backend/Server.h"
#include "engine/base/Log.h"

namespace backend {
namespace {

TEST(SchemaTest, MigratesAFreshDatabaseToTheLatestVersionOnce) {
    engine::LogCapture log;
    Database database(":memory:");
    Schema::Migrate(database);
    EXPECT_EQ(Schema::CurrentVersion(database), Schema::LATEST_VERSION);
    // The second call finds nothing to do: the message stays logged once, and schema_version keeps
    // one row for each applied version.
    Schema::Migrate(database);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "backend: database schema migrated to version 1"), 1u);
    EXPECT_EQ(database.QueryInt("SELECT COUNT(*) FROM schema_version"), Schema::LATEST_VERSION);
}

TEST(SchemaTest, TheBoardIndexIsCountedFromStoredBoards) {
    Database database(":memory:");
    Schema::Migrate(database);
    database.Exec(
        "INSERT INTO players (player_id, created_ms, last_login_ms) VALUES ('A', 0, 0), ('B', 0, 0), ('C', "
        "0, 0)");
    // These rows are written with plain SQL, so the index has to be built from them by Rebuild.
    database.Exec(
        "INSERT INTO statistics (player_id, name, version, value, updated_ms) VALUES "
        "('A', 'Daily_Hard_Classic', 5, 100, 0), ('B', 'Daily_Hard_Classic', 5, 300, 0), "
        "('C', 'Daily_Hard_Classic', 5, 700, 0), ('A', 'TotalScore', 0, 100, 0)");
    BoardIndex::Rebuild(database);
    EXPECT_EQ(BoardIndex::CountAll(database, "Daily_Hard_Classic", 5), 3);
    // The comparison is strict: above 100 lie 300 and 700, and above 300 just 700.
    EXPECT_EQ(BoardIndex::CountAbove(database, "Daily_Hard_Classic", 5, 100), 2);
    EXPECT_EQ(BoardIndex::CountAbove(database, "Daily_Hard_Classic", 5, 300), 1);
    // TotalScore has a stored row but is not a board, so Rebuild leaves it out of the index.
    EXPECT_EQ(BoardIndex::CountAll(database, "TotalScore", 0), 0);
}

TEST(SchemaTest, ANewerDatabaseIsRefused) {
    Database database(":memory:");
    Schema::Migrate(database);
    // A version one above the latest stands for a database written by newer code, which Migrate
    // must not touch.
    database.Run("INSERT INTO schema_version (version) VALUES (?)", Schema::LATEST_VERSION + 1);
    EXPECT_THROW(Schema::Migrate(database), DatabaseError);
}

TEST(SchemaTest, AccountsSurviveARestartOnTheSameFile) {
    engine::LogCapture log;
    // The process id in the name keeps test runs that execute at the same time off each other's
    // file.
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("dunmarch-schema-test-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(file);
    std::string seed = std::string(DUNMARCH_SOURCE_DIR) + "/assets/backend";
    nlohmann::json login = {{"TitleId", "T"}, {"CustomId", "same-device"}, {"CreateAccount", true}};
    std::string first;
    {
        // The block ends the first server before the second one opens the same file, as in a real
        // restart.
        Server server({file, seed, "T", nullptr});
        first = server.Handle("LoginWithCustomID", login, "").body["data"]["PlayFabId"];
    }
    Server again({file, seed, "T", nullptr});
    nlohmann::json reply = again.Handle("LoginWithCustomID", login, "").body;
    EXPECT_EQ(reply["data"]["PlayFabId"], first);
    EXPECT_EQ(reply["data"]["NewlyCreated"], false);
    std::filesystem::remove(file);
    // SQLite keeps these side files next to the database in write-ahead mode.
    std::filesystem::remove(file.string() + "-wal");
    std::filesystem::remove(file.string() + "-shm");
}

TEST(SchemaTest, AnUnusableDatabaseAnswersServiceUnavailable) {
    engine::LogCapture log;
    // The constructor does not throw on a bad path. The server stays not ready, logs the reason
    // and answers requests with 503.
    Server server({"/nonexistent-directory/x/backend.db", "/nonexistent-seed", "T", nullptr});
    EXPECT_FALSE(server.IsReady());
    Reply reply = server.Handle("LoginWithCustomID", {{"TitleId", "T"}, {"CustomId", "d"}}, "");
    EXPECT_EQ(reply.httpStatus, 503);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "backend: cannot use the database"), 1u);
    EXPECT_GE(log.CountContaining(engine::LogLevel::Error, "is missing in /nonexistent-seed"), 1u);
}

}  // namespace
}  // namespace backend
