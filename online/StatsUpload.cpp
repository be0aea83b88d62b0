/*
 * Turns a match record into a list of named statistics and sends it through PlayFabInterface,
 * either once or as a chain of attempts. The counters are first copied into a name and value list,
 * and the entries are built from that copy. The chain is asynchronous: the answer to a failed
 * attempt starts the next one, with the values, match id and callback kept in shared state. The
 * match id comes from a static holder that remembers the last player asked for.
 */
#include "online/StatsUpload.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <set>

#include "core/Utils.h"
#include "engine/base/Guid.h"
#include "engine/base/Log.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "player/Player.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab {

namespace {

// The match whose upload id is held: one at a time, the game has one player.
struct HeldMatch {
    engine::Handle<Player> player;
    std::string matchId;
};

HeldMatch& Held() {
    static HeldMatch held;
    return held;
}

// Every counter of the record in declaration order, each read once.
std::vector<std::pair<std::string, int>> ReadCounters(const PlayFabInterface::PlayerStats& stats) {
    std::vector<std::pair<std::string, int>> counters;
    // ForEachField is given a mutable record and std::atomic_ref needs a non-const int, hence the
    // cast; the counters are only loaded. Each load is atomic by itself, but the list is not one
    // snapshot: a later counter can still rise while earlier ones are already copied.
    auto* record = const_cast<PlayFabInterface::PlayerStats*>(&stats);
    PlayFabInterface::PlayerStats::StaticType().ForEachField(record, [&](const engine::FieldRef& field) {
        if (int* counter = field.As<int>())
            counters.emplace_back(field.Name(), std::atomic_ref<int>(*counter).load());
    });
    return counters;
}

int CounterOf(const std::vector<std::pair<std::string, int>>& counters, const std::string& name) {
    for (const auto& [counterName, value] : counters) {
        if (counterName == name)
            return value;
    }
    // A name the record does not have counts as 0, so its fixed entry is still sent.
    return 0;
}

struct RetryState {
    StatsUpload::StatValues values;
    std::string matchId;
    int attemptsLeft = 0;
    StatsUpload::Callback callback;
};

void Attempt(const std::shared_ptr<RetryState>& state) {
    // Counted down before sending, so the answer sees the right number even if it comes during the
    // call. With 3 attempts the answers see 2, 1 and 0, and a failure at 0 goes to the caller.
    --state->attemptsLeft;
    PlayFabInterface::UpdateStats(
        state->values, state->matchId, [state](const PlayFabInterface::Response& response) {
            if (response.IsSuccess || state->attemptsLeft <= 0) {
                PlayFabInterface::Answer(state->callback, response);
                return;
            }
            engine::Log::Warning("Statistics upload of match " + state->matchId + " failed; trying again");
            Attempt(state);
        });
}

}  // namespace

StatsUpload::StatValues StatsUpload::BuildStatValues(const PlayerStats& roundStats, int LevelsCompleted,
                                                     int BossesKilled, int RoundLength) {
    std::vector<std::pair<std::string, int>> counters = ReadCounters(roundStats);
    int experience = CounterOf(counters, "Experience");
    StatValues values = {{"TotalScore", CounterOf(counters, "TotalScore")},
                         {"DamageTaken", CounterOf(counters, "DamageTaken")},
                         {"Deaths", CounterOf(counters, "Deaths")},
                         {"DamageDone", CounterOf(counters, "DamageDone")},
                         {"EnemiesKilled", CounterOf(counters, "ZombiesKilled")},
                         {"LevelsCompleted", LevelsCompleted},
                         {"BossesKilled", BossesKilled},
                         {"PowerupsUsed", CounterOf(counters, "PowerupsUsed")},
                         {"HighestLevel", LevelsCompleted},
                         {"Experience", experience},
                         {Utility::Utils::GetEquippedGun() + "Experience", experience},
                         {"RoundLength", RoundLength}};
    std::set<std::string> named;
    for (const auto& entry : values)
        named.insert(entry.first);
    for (const auto& [name, value] : counters) {
        // The set holds the names as they are sent, so a counter renamed above, such as
        // ZombiesKilled, still follows under its own name when it is not zero.
        if (value == 0 || named.count(name))
            continue;
        engine::Log::Info("adding key: " + name + " value: " + std::to_string(value));
        values.emplace_back(name, value);
        named.insert(name);
    }
    return values;
}

std::string StatsUpload::MatchIdFor(Player& player) {
    HeldMatch& held = Held();
    engine::Handle<Player> handle(player);
    // The second test covers a held player that no longer exists: its id must not pass to another
    // match.
    if (!(held.player == handle) || !held.player) {
        held.player = handle;
        held.matchId = engine::NewGuid();
    }
    return held.matchId;
}

void StatsUpload::UpdateStatsOnPlayFab(Player& player, int LevelsCompleted, int BossesKilled, float StartTime,
                                       Callback callback) {
    double now = player.GetWorld().Time().NowPrecise();
    // A start in the future would make the whole upload refused; it counts as no time.
    double seconds = std::clamp(std::floor(now - StartTime), 0.0, double(std::numeric_limits<int>::max()));
    // A start at 12.5 with now at 100.2 gives floor(87.7) = 87. The clamp is done in double, so
    // the cast stays within the range of int.
    int roundLength = static_cast<int>(seconds);
    StatValues values = BuildStatValues(player.RoundStats, LevelsCompleted, BossesKilled, roundLength);
    PlayFabInterface::UpdateStats(values, MatchIdFor(player), std::move(callback));
}

void StatsUpload::UploadWithRetries(StatValues values, std::string matchId, int maxAttempts,
                                    Callback callback) {
    auto state = std::make_shared<RetryState>();
    state->values = std::move(values);
    state->matchId = std::move(matchId);
    // A maxAttempts of 0 or less still sends once, so the callback has an answer to wait for.
    state->attemptsLeft = std::max(1, maxAttempts);
    state->callback = std::move(callback);
    Attempt(state);
}

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab
