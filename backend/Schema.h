#pragma once
// The versioned schema. Each migration has a number; a database records the numbers it has in the
// table schema_version, and Migrate applies the missing ones in order, each in its own
// transaction. A database written by a newer server (a number above the last known one) is
// refused rather than guessed at.

#include "backend/Database.h"

namespace backend {

class Schema {
public:
    static constexpr int LATEST_VERSION = 3;

    // Throws DatabaseError when a migration fails or the database is newer than this server.
    static void Migrate(Database& database);
    static int CurrentVersion(Database& database);
};

}  // namespace backend
