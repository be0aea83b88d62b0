// Throughput of the backend over loopback HTTP with 100,000 accounts: match uploads
// ("UpdateStats") and reads of the leaderboard around the player, from 1 and from 16 concurrent
// clients. Each benchmark thread is one client with its own keep-alive connection and account.
// Reported: items_per_second (requests per second over all clients) and p99_ms (the 99th
// percentile latency of one request, averaged over the clients).
//
// The 100,000 accounts and their board scores are written straight into the database before the
// server starts (creating them through the API would only measure account creation).

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "backend/BoardIndex.h"
#include "backend/Database.h"
#include "backend/HttpServer.h"
#include "backend/Schema.h"
#include "backend/Server.h"
#include "backend/StatisticsStore.h"
#include "engine/base/Log.h"

namespace {

using nlohmann::json;

constexpr int ACCOUNTS = 100'000;
// Thread indexes run from 0 to 15 at most, so each client logs in to one of the accounts "bench-0"
// to "bench-15" that PopulateAccounts has written.
constexpr int MAX_CLIENTS = 16;
constexpr int REQUESTS_PER_CLIENT = 2000;
constexpr const char* BOARD = "Daily_Normal_Classic";

// The seed data: $DUNMARCH_SOURCE_DIR/assets/backend, else assets/backend under the working
// directory (make bench runs from the repository root).
std::string SeedDirectory() {
    const char* source = std::getenv("DUNMARCH_SOURCE_DIR");
    return source != nullptr ? std::string(source) + "/assets/backend" : "assets/backend";
}

std::int64_t NowMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Fills an empty database with three rows per account: the player, one score on BOARD and a level.
// The custom id must keep the form "bench-" plus the index, because Client logs in with that text.
void PopulateAccounts(const std::filesystem::path& file) {
    backend::Database database(file.string());
    database.Exec("PRAGMA journal_mode = WAL");
    backend::Schema::Migrate(database);
    std::int64_t now = NowMillis();
    // The board version is worked out from the same instant that stamps the rows, so all scores
    // belong to one version of the board.
    std::int64_t version = backend::StatisticsStore::VersionOf(BOARD, now);
    // The fixed seed gives the same scores on every run with the same standard library, which
    // keeps runs comparable.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> score(0, 1'000'000);
    // One transaction spans all 300,000 inserts; otherwise each insert would be committed on its
    // own, which is far slower.
    database.Exec("BEGIN");
    for (int i = 0; i < ACCOUNTS; ++i) {
        // Sixteen hexadecimal digits and the terminating zero: account 255 becomes
        // "00000000000000FF".
        char id[17];
        std::snprintf(id, sizeof id, "%016X", i);
        database.Run(
            "INSERT INTO players (player_id, custom_id, display_name, display_name_key, created_ms, "
            "last_login_ms) VALUES (?, ?, ?, ?, ?, ?)",
            id, "bench-" + std::to_string(i), "Player" + std::to_string(i), "player" + std::to_string(i), now,
            now);
        database.Run(
            "INSERT INTO statistics (player_id, name, version, value, updated_ms) VALUES (?, ?, ?, ?, ?)", id,
            BOARD, version, score(random), now);
        // Levels cycle from 1 to 40: account 39 gets level 40 and account 40 gets level 1 again.
        database.Run(
            "INSERT INTO statistics (player_id, name, version, value, updated_ms) VALUES (?, 'Level', 0, ?, "
            "?)",
            id, 1 + i % 40, now);
    }
    // The index is rebuilt once, after the last insert and before the commit, because the rows
    // were written by plain SQL rather than through the store.
    backend::BoardIndex::Rebuild(database);
    database.Exec("COMMIT");
}

// One server for the whole run, shut down at exit.
struct Backend {
    std::filesystem::path directory;
    std::unique_ptr<backend::Server> server;
    // Built from a reference to *server, so it has to be created after the server and destroyed
    // before it.
    std::unique_ptr<backend::HttpServer> http;

    Backend() {
        engine::Log::SetConsoleEnabled(false);
        directory = std::filesystem::temp_directory_path() / "dunmarch-backend-bench";
        // Files left by an interrupted run are removed first, since the inserts would otherwise
        // meet the same player ids again.
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory);
        PopulateAccounts(directory / "bench.db");
        server = std::make_unique<backend::Server>(
            backend::ServerConfig{directory / "bench.db", SeedDirectory(), "DUNMARCH", nullptr});
        // Port 0 asks the system for a free port; clients read the actual one through Port(), so
        // no fixed port can clash.
        http = std::make_unique<backend::HttpServer>(*server, "127.0.0.1", 0);
        http->Start();
    }
    // Serving stops first, then the HTTP layer goes before the server it refers to, and the
    // directory is deleted last, once the database in it is no longer in use.
    ~Backend() {
        http->Stop();
        http.reset();
        server.reset();
        std::filesystem::remove_all(directory);
    }
};

// The first caller builds the instance while other threads wait, as C++ guarantees for a local
// static. That happens in a Client constructor, before the timed loop, so filling the database is
// not measured.
Backend& TheBackend() {
    static Backend instance;
    return instance;
}

class Client {
public:
    explicit Client(int index) : m_Http("127.0.0.1", TheBackend().http->Port()) {
        m_Http.set_keep_alive(true);
        m_Http.set_tcp_nodelay(true);
        // The ticket is still empty here, so the login goes out without the authorization header;
        // every later Post of this client carries it.
        json login = Post("LoginWithCustomID",
                          {{"TitleId", "DUNMARCH"}, {"CustomId", "bench-" + std::to_string(index)}});
        m_Ticket = login["data"].value("SessionTicket", "");
    }

    // A transport error or a status other than 200 gives a null value, and an unreadable body
    // gives a discarded one. Neither is an object, so callers test is_object() before they look
    // inside.
    json Post(const std::string& operation, const json& body) {
        httplib::Headers headers;
        if (!m_Ticket.empty())
            headers.emplace("X-Authorization", m_Ticket);
        httplib::Result result =
            m_Http.Post("/Client/" + operation, headers, body.dump(), "application/json");
        if (!result || result->status != 200)
            return json();
        return json::parse(result->body, nullptr, false);
    }

private:
    httplib::Client m_Http;
    std::string m_Ticket;
};

json CloudScript(const std::string& name, const json& parameter) {
    return {{"FunctionName", name},
            {"FunctionParameter", parameter},
            {"RevisionSelection", "Specific"},
            {"SpecificRevision", 479},
            {"GeneratePlayStreamEvent", true}};
}

// Runs one request per iteration, timing each, and reports the rate and the p99 latency.
template <class Request>
void Measure(benchmark::State& state, Request&& request) {
    // Connecting and logging in happen before the loop and stay out of the timings.
    Client client(state.thread_index());
    std::vector<double> latencies;
    // The iteration count is fixed to the same number, so the vector never reallocates between two
    // timed requests.
    latencies.reserve(REQUESTS_PER_CLIENT);
    std::int64_t failures = 0;
    int sequence = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        bool ok = request(client, sequence++);
        latencies.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        // A failed request still adds its latency to the sample; the failure counter shows how far
        // the percentile can be relied on.
        failures += ok ? 0 : 1;
    }
    std::sort(latencies.begin(), latencies.end());
    state.SetItemsProcessed(state.iterations());
    // With 2000 sorted samples the index is 2000 * 99 / 100 = 1980, which leaves 19 slower ones
    // behind it. The division needs at least one sample to give a valid index. The flag divides
    // the sum over the threads by their number.
    state.counters["p99_ms"] =
        benchmark::Counter(latencies[latencies.size() * 99 / 100], benchmark::Counter::kAvgThreads);
    // Without a flag the counter is summed over the threads, so it shows the failures of all
    // clients together.
    state.counters["failures"] = benchmark::Counter(static_cast<double>(failures));
}

void BM_UpdateStats(benchmark::State& state) {
    // Shared by all threads and calls, so each thread takes its own number on entry. Together with
    // the thread index and the sequence it makes every match id new, for example "bench-3-2-17",
    // and no upload repeats an earlier match.
    static std::atomic<int> run{0};
    int runId = run++;
    Measure(state, [&](Client& client, int sequence) {
        json stats = {{"TotalScore", 1000 + sequence},
                      {"DamageTaken", 120},
                      {"Deaths", 1},
                      {"DamageDone", 5400},
                      {"EnemiesKilled", 42},
                      {"LevelsCompleted", 6},
                      {"BossesKilled", 1},
                      {"PowerupsUsed", 2},
                      {"HighestLevel", 6},
                      {"Experience", 300},
                      {"GlockExperience", 300},
                      {"RoundLength", 412},
                      {"ZombiesKilled", 42},
                      {"BasicZombieKills", 30},
                      {"GhoulKills", 1}};
        std::string matchId = "bench-" + std::to_string(runId) + "-" + std::to_string(state.thread_index()) +
                              "-" + std::to_string(sequence);
        json answer = client.Post("ExecuteCloudScript",
                                  CloudScript("UpdateStats", {{"stats", stats}, {"matchId", matchId}}));
        // Indexing a missing "data" yields null, for which contains() is false, so an answer
        // without a result counts as a failure instead of throwing.
        return answer.is_object() && answer["data"].contains("FunctionResult");
    });
}

void BM_LeaderboardAroundPlayer(benchmark::State& state) {
    Measure(state, [](Client& client, int) {
        json answer =
            client.Post("GetLeaderboardAroundPlayer",
                        {{"StatisticName", BOARD},
                         {"MaxResultsCount", 10},
                         {"ProfileConstraints", {{"ShowDisplayName", true}, {"ShowStatistics", true}}}});
        // Only a full page counts as success; with 100,000 scored accounts there are enough
        // neighbours for 10 entries around any player.
        return answer.is_object() && answer["data"]["Leaderboard"].size() == 10;
    });
}

// Clients spend much of their time waiting on the socket, so the rate is taken from wall time; CPU
// time would leave that waiting out.
BENCHMARK(BM_UpdateStats)->Iterations(REQUESTS_PER_CLIENT)->Threads(1)->Threads(MAX_CLIENTS)->UseRealTime();
BENCHMARK(BM_LeaderboardAroundPlayer)
    ->Iterations(REQUESTS_PER_CLIENT)
    ->Threads(1)
    ->Threads(MAX_CLIENTS)
    ->UseRealTime();

}  // namespace
