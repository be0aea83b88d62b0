/*
 * Maintains the bucket counts and answers rank questions from them. Move shifts one entry at a
 * time, while CountAbove combines the counts with a scan of the statistics table, so both tables
 * must describe the same scores. Rebuild derives the counts afresh from the statistics.
 */
#include "backend/BoardIndex.h"

namespace backend {
namespace {

// Integer division: 0 to 255 fall in bucket 0, 256 starts bucket 1. Rebuild's SQL divides by the
// same width and must stay in agreement.
std::int64_t BucketOf(std::int64_t value) {
    return value / BoardIndex::BUCKET_WIDTH;
}

// The first entry of a bucket creates its row; later calls add the delta, which is negative when
// an entry leaves.
void AddTo(Database& db, const std::string& board, std::int64_t version, std::int64_t bucket,
           std::int64_t delta) {
    db.Run(
        "INSERT INTO board_buckets (board, version, bucket, entries) VALUES (?, ?, ?, ?) "
        "ON CONFLICT (board, version, bucket) DO UPDATE SET entries = entries + excluded.entries",
        board, version, bucket, delta);
}

}  // namespace

void BoardIndex::Move(Database& db, const std::string& board, const std::optional<BoardScore>& from,
                      const BoardScore& to) {
    // An entry of an earlier period leaves a closed board, whose counts are no longer read.
    if (from && from->version == to.version)
        AddTo(db, board, from->version, BucketOf(from->value), -1);
    AddTo(db, board, to.version, BucketOf(to.value), 1);
}

std::int64_t BoardIndex::CountAbove(Database& db, const std::string& board, std::int64_t version,
                                    std::int64_t value) {
    // For a value of 700 the bucket is 2, covering 512 to 767. Buckets from 3 up are summed, and
    // the statistics are scanned only for 701 to 767; equal scores are not counted as above.
    std::int64_t bucket = BucketOf(value);
    std::int64_t above =
        db.QueryInt("SELECT SUM(entries) FROM board_buckets WHERE board = ? AND version = ? AND bucket > ?",
                    board, version, bucket)
            .value_or(0);
    std::int64_t sameBucket =
        db.QueryInt(
              "SELECT COUNT(*) FROM statistics WHERE name = ? AND version = ? AND value > ? AND value < ?",
              board, version, value, (bucket + 1) * BUCKET_WIDTH)
            .value_or(0);
    return above + sameBucket;
}

std::int64_t BoardIndex::CountAll(Database& db, const std::string& board, std::int64_t version) {
    return db
        .QueryInt("SELECT SUM(entries) FROM board_buckets WHERE board = ? AND version = ?", board, version)
        .value_or(0);
}

void BoardIndex::Forget(Database& db, const std::string& board, std::int64_t version) {
    db.Run("DELETE FROM board_buckets WHERE board = ? AND version = ?", board, version);
}

void BoardIndex::Rebuild(Database& db) {
    db.Exec("DELETE FROM board_buckets");
    // The escaped underscore matches only itself; unescaped, LIKE would take it for any character.
    // The width is bound twice, for the selected bucket and for the grouping.
    db.Run(
        "INSERT INTO board_buckets (board, version, bucket, entries) "
        "SELECT name, version, value / ?, COUNT(*) FROM statistics "
        "WHERE name LIKE 'Daily\\_%' ESCAPE '\\' OR name LIKE 'Weekly\\_%' ESCAPE '\\' "
        "OR name IN ('Challenge1Score', 'Challenge2Score') GROUP BY name, version, value / ?",
        BUCKET_WIDTH, BUCKET_WIDTH);
}

}  // namespace backend
