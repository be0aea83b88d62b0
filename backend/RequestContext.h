#pragma once
// What every part of a request's work needs: the database inside the request's transaction, the
// seed data and the request's instant (from the injected clock).

#include <cstdint>

#include "backend/Database.h"
#include "backend/SeedData.h"

namespace backend {

struct RequestContext {
    Database& db;
    const SeedData& seed;
    std::int64_t nowMs;
};

}  // namespace backend
