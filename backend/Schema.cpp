/*
 * Holds the SQL of the schema's migrations and brings a database up to the latest one. Migrate
 * asks CurrentVersion for the highest recorded number, then has ApplyMigration run each later step
 * and records that step's number before committing. The step and its record therefore land
 * together or not at all. Running it again on an up-to-date database applies nothing.
 */
#include "backend/Schema.h"

#include <iterator>
#include <string>

#include "backend/BoardIndex.h"
#include "engine/base/Log.h"

namespace backend {
namespace {

// Accounts, sessions, progress and the leaderboards.
constexpr const char* MIGRATION_1 = R"sql(
CREATE TABLE players (
    player_id TEXT PRIMARY KEY,
    custom_id TEXT UNIQUE,
    email TEXT UNIQUE COLLATE NOCASE,
    password_salt BLOB,
    password_hash BLOB,
    password_iterations INTEGER,
    username TEXT,
    contact_email TEXT,
    display_name TEXT,
    display_name_key TEXT UNIQUE,
    pending_name TEXT,
    free_renames INTEGER NOT NULL DEFAULT 0,
    linked_reward_granted INTEGER NOT NULL DEFAULT 0,
    free_video_daily INTEGER NOT NULL DEFAULT 0,
    created_ms INTEGER NOT NULL,
    last_login_ms INTEGER NOT NULL
);
CREATE TABLE sessions (
    ticket_hash BLOB PRIMARY KEY,
    player_id TEXT NOT NULL REFERENCES players(player_id),
    expires_ms INTEGER NOT NULL
);
CREATE INDEX sessions_by_expiry ON sessions(expires_ms);
CREATE TABLE user_data (
    player_id TEXT NOT NULL REFERENCES players(player_id),
    key TEXT NOT NULL,
    value TEXT NOT NULL,
    updated_ms INTEGER NOT NULL,
    PRIMARY KEY (player_id, key)
) WITHOUT ROWID;
CREATE TABLE statistics (
    player_id TEXT NOT NULL REFERENCES players(player_id),
    name TEXT NOT NULL,
    version INTEGER NOT NULL,
    value INTEGER NOT NULL,
    updated_ms INTEGER NOT NULL,
    PRIMARY KEY (player_id, name)
) WITHOUT ROWID;
CREATE INDEX statistics_by_board ON statistics(name, version, value DESC, updated_ms, player_id);
CREATE TABLE currencies (
    player_id TEXT NOT NULL REFERENCES players(player_id),
    code TEXT NOT NULL,
    balance INTEGER NOT NULL,
    recharge_anchor_ms INTEGER NOT NULL,
    PRIMARY KEY (player_id, code)
) WITHOUT ROWID;
CREATE TABLE matches (
    player_id TEXT NOT NULL REFERENCES players(player_id),
    match_id TEXT NOT NULL,
    difficulty INTEGER NOT NULL,
    time_trial INTEGER NOT NULL,
    level TEXT NOT NULL,
    loadout TEXT NOT NULL,
    started_ms INTEGER NOT NULL,
    closed INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (player_id, match_id)
) WITHOUT ROWID;
CREATE INDEX matches_open ON matches(player_id, closed, started_ms);
CREATE TABLE uploads (
    player_id TEXT NOT NULL REFERENCES players(player_id),
    match_id TEXT NOT NULL,
    answer TEXT NOT NULL,
    uploaded_ms INTEGER NOT NULL,
    PRIMARY KEY (player_id, match_id)
) WITHOUT ROWID;
CREATE TABLE board_loadouts (
    player_id TEXT NOT NULL REFERENCES players(player_id),
    board TEXT NOT NULL,
    version INTEGER NOT NULL,
    loadout TEXT NOT NULL,
    PRIMARY KEY (player_id, board)
) WITHOUT ROWID;
CREATE TABLE settled_boards (
    board TEXT NOT NULL,
    version INTEGER NOT NULL,
    settled_ms INTEGER NOT NULL,
    PRIMARY KEY (board, version)
) WITHOUT ROWID;
)sql";

// Daily state, assignments, rewarded videos and store orders.
constexpr const char* MIGRATION_2 = R"sql(
CREATE TABLE daily_state (
    player_id TEXT PRIMARY KEY REFERENCES players(player_id),
    allowance_day INTEGER NOT NULL DEFAULT -1,
    reward_day INTEGER NOT NULL DEFAULT -1,
    streak INTEGER NOT NULL DEFAULT 0,
    assignment_day INTEGER NOT NULL DEFAULT -1,
    assignment_rolls INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE assignments (
    player_id TEXT NOT NULL REFERENCES players(player_id),
    slot INTEGER NOT NULL,
    data_name TEXT NOT NULL,
    progress INTEGER NOT NULL DEFAULT 0,
    collected INTEGER NOT NULL DEFAULT 0,
    doubled INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (player_id, slot)
) WITHOUT ROWID;
CREATE TABLE ad_state (
    player_id TEXT PRIMARY KEY REFERENCES players(player_id),
    pending_type TEXT,
    pending_started_ms INTEGER,
    double_credits INTEGER NOT NULL DEFAULT 0,
    last_extra_life_ms INTEGER
);
CREATE TABLE orders (
    order_id TEXT PRIMARY KEY,
    player_id TEXT NOT NULL REFERENCES players(player_id),
    product_id TEXT NOT NULL,
    redeemed_ms INTEGER NOT NULL
);
)sql";

// Score buckets of the leaderboards, counted from the boards already stored.
constexpr const char* MIGRATION_3 = R"sql(
CREATE TABLE board_buckets (
    board TEXT NOT NULL,
    version INTEGER NOT NULL,
    bucket INTEGER NOT NULL,
    entries INTEGER NOT NULL,
    PRIMARY KEY (board, version, bucket)
) WITHOUT ROWID;
)sql";

// Must run inside the transaction opened by Migrate, since it makes several changes and has no
// rollback of its own. version has to lie between 1 and LATEST_VERSION, as it is used as an index
// without a check.
void ApplyMigration(Database& database, int version) {
    // The position is the version less one, so new migrations go at the end. Editing an existing
    // text has no effect on databases that have already recorded its number; a change for them
    // needs a new migration.
    constexpr const char* MIGRATIONS[] = {MIGRATION_1, MIGRATION_2, MIGRATION_3};
    // Stops the build when a migration is added without raising LATEST_VERSION, or the reverse,
    // either of which would skip a step or read past the array.
    static_assert(std::size(MIGRATIONS) == Schema::LATEST_VERSION);
    database.Exec(MIGRATIONS[version - 1]);
    // The SQL of version 3 only creates an empty table. Rebuild fills it from the scores of a
    // database that was already in use, within the same transaction, so the buckets never become
    // visible uncounted.
    if (version == 3)
        BoardIndex::Rebuild(database);
}

}  // namespace

int Schema::CurrentVersion(Database& database) {
    // Creating the table on demand lets a brand-new database be asked for its version, but it also
    // means that this call can write.
    database.Exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER PRIMARY KEY)");
    // No recorded number counts as version 0, so a new database starts with migration 1.
    return static_cast<int>(database.QueryInt("SELECT MAX(version) FROM schema_version").value_or(0));
}

// Must be called with no transaction open on this database, because SQLite does not nest the BEGIN
// used below.
void Schema::Migrate(Database& database) {
    int current = CurrentVersion(database);
    // This test comes before the loop, which would otherwise run zero times and accept the newer
    // database silently.
    if (current > LATEST_VERSION) {
        throw DatabaseError("database schema version " + std::to_string(current) +
                            " is newer than this server (" + std::to_string(LATEST_VERSION) + ")");
    }
    // A database at version 1 gets 2 and then 3. The order matters, as the rebuild in step 3 works
    // on boards kept in tables of step 1.
    for (int version = current + 1; version <= LATEST_VERSION; ++version) {
        // IMMEDIATE takes the write lock at once instead of at the first write, so a competing
        // writer is met before any of the step has run.
        database.Exec("BEGIN IMMEDIATE");
        try {
            ApplyMigration(database, version);
            // If the number were recorded outside the transaction, a crash in between would leave
            // the tables without it, and the next run would fail on CREATE TABLE for tables that
            // exist.
            database.Run("INSERT INTO schema_version (version) VALUES (?)", version);
            // COMMIT is inside the try block, so a failing commit is rolled back as well.
            database.Exec("COMMIT");
        } catch (...) {
            // SQLite also undoes CREATE TABLE here, so the failed step leaves no tables behind.
            // Earlier steps stay committed: if 3 fails after 2 succeeded, the next run resumes at
            // 3.
            database.Exec("ROLLBACK");
            // Passing the error on ends the loop, so no later migration is applied on top of a
            // missing one.
            throw;
        }
        engine::Log::Info("backend: database schema migrated to version " + std::to_string(version));
    }
}

}  // namespace backend
