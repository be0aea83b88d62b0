/*
 * Builds the backend's parts and takes each request from an operation name to an answer envelope.
 * The constructor loads the seed, opens the database and fills the operation table; Handle finds
 * the operation, builds an OperationCall and runs the handler on it. A failed database leaves the
 * transactor null, and IsReady tests just that. The transactor also gets a hook that settles
 * finished leaderboard periods when the day changes.
 */
#include "backend/Server.h"

#include <chrono>
#include <limits>

#include "backend/AccountOperations.h"
#include "backend/CloudScript.h"
#include "backend/DataOperations.h"
#include "backend/Database.h"
#include "backend/Envelope.h"
#include "backend/FunctionFamilies.h"
#include "backend/LeaderboardOperations.h"
#include "backend/Leaderboards.h"
#include "backend/Operations.h"
#include "backend/Schema.h"
#include "backend/SeedData.h"
#include "backend/StoreOperations.h"
#include "backend/Transactor.h"
#include "backend/UtcTime.h"
#include "engine/base/Log.h"

namespace backend {
namespace {

std::int64_t SystemNowMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::unique_ptr<Database> OpenDatabase(const std::filesystem::path& path) {
    try {
        auto database = std::make_unique<Database>(path.string());
        database->Exec("PRAGMA journal_mode = WAL");
        // In WAL mode NORMAL does not sync at each commit: a power failure can lose the latest
        // commits but does not corrupt the file.
        database->Exec("PRAGMA synchronous = NORMAL");
        // SQLite does not enforce foreign keys by default, and the setting holds per connection.
        database->Exec("PRAGMA foreign_keys = ON");
        Schema::Migrate(*database);
        return database;
    } catch (const DatabaseError& error) {
        engine::Log::Error("backend: cannot use the database " + path.string() + ": " + error.what());
        return nullptr;
    }
}

}  // namespace

// The transactor is built from the database and the seed, so it is declared after both and
// destroyed before them.
struct Server::State {
    ServerConfig config;
    SeedData seed;
    std::unique_ptr<Database> database;
    std::unique_ptr<Transactor> transactor;
    OperationTable operations;
    CloudScript cloudScript;
    // Day of the last settlement check; only read and written under the transactor's lock.
    std::int64_t checkedDay = std::numeric_limits<std::int64_t>::min();

    // The initial checkedDay matches no real day, so the first call after a start settles whatever
    // ended while the server was down.
    void SettleWhenDayChanged(RequestContext& context) {
        std::int64_t day = UtcTime::DayIndex(context.nowMs);
        if (day == checkedDay)
            return;
        Leaderboards(context).SettleFinishedPeriods();
        // Stored only after settling has returned; if that throws, the next request tries again.
        checkedDay = day;
    }
};

Server::Server(ServerConfig config) : m_State(std::make_unique<State>()) {
    State& state = *m_State;
    if (!config.nowMillis)
        config.nowMillis = SystemNowMillis;
    state.config = std::move(config);
    state.seed = SeedData::Load(state.config.seedDirectory);
    state.database = OpenDatabase(state.config.databasePath);
    if (state.database) {
        // The hook's reference to state stays valid because State lives on the heap and owns the
        // transactor.
        state.transactor = std::make_unique<Transactor>(
            *state.database, state.seed,
            [&state](RequestContext& context) { state.SettleWhenDayChanged(context); });
    }
    // Registration happens without a database too, so Handle can still tell an unknown operation
    // (404) from an unavailable backend (503).
    AccountOperations::Register(state.operations);
    DataOperations::Register(state.operations);
    LeaderboardOperations::Register(state.operations);
    StoreOperations::Register(state.operations);
    FunctionFamilies::RegisterAll(state.cloudScript);
    state.cloudScript.RegisterOperation(state.operations);
}

Server::~Server() = default;

bool Server::IsReady() const {
    return m_State->transactor != nullptr;
}

Reply Server::Handle(std::string_view operation, const nlohmann::json& body, std::string_view sessionTicket) {
    State& state = *m_State;
    try {
        const OperationSpec* definition = state.operations.Find(operation);
        if (definition == nullptr)
            return Envelope::Failure(404, "APINotFound", 1071, "No such operation");
        if (!IsReady())
            return Envelope::Failure(503, "ServiceUnavailable", 1123, "The backend has no database");
        // A null body passes like an object; arrays, texts and numbers are refused.
        if (!body.is_object() && !body.is_null()) {
            return Envelope::Failure(400, "InvalidParams", 1000, "The request body must be a JSON object");
        }
        // The clock is read once per request and handed on as a value.
        OperationCall call(body, sessionTicket, definition->needsSession, state.config.nowMillis(), state.config,
                           state.seed, *state.transactor);
        return Envelope::Success(definition->handler(call));
    } catch (const ApiError& error) {
        return Envelope::Failure(error);
    } catch (const ScriptError& error) {
        // Only server functions throw these, and ExecuteCloudScript turns them into its answer.
        engine::Log::Error("backend: unexpected script error in " + std::string(operation) + ": " +
                           error.what());
    } catch (const DatabaseError& error) {
        engine::Log::Error("backend: database error in " + std::string(operation) + ": " + error.what());
    } catch (const std::exception& error) {
        engine::Log::Error("backend: internal error in " + std::string(operation) + ": " + error.what());
    } catch (...) {
        engine::Log::Error("backend: unknown internal error in " + std::string(operation));
    }
    // Reached only after one of the logged exceptions; details stay in the log and the client gets
    // a general message.
    return Envelope::Failure(500, "InternalServerError", 1123, "Internal server error");
}

}  // namespace backend
