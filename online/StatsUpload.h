#pragma once
// The end-of-match statistics upload: the match record of the player turned into the statistics the
// server counts, sent under one match id per match.
//
// The backend counts each match id once, so every attempt for the same match (the end-of-match
// screen tries up to three times) repeats the id: it is made on the first upload of a player object
// and kept while that object lives. A new match has a new player object, hence a new id.

#include <string>

#include "online/PlayFabInterface.h"

namespace QuarnSoftware::Dunmarch {
class Player;
}

namespace QuarnSoftware::Dunmarch::Social::Playfab {

class StatsUpload {
public:
    using Callback = PlayFabInterface::Callback;
    using PlayerStats = PlayFabInterface::PlayerStats;
    using StatValues = PlayFabInterface::StatValues;

    // Attempts of one match's upload.
    static constexpr int MAX_ATTEMPTS = 3;

    // The game's Utils::UpdateStatsOnPlayFab: the player's RoundStats with the round reached and
    // the bosses killed, "RoundLength" measured from StartTime (game seconds) to now. Answers as
    // PlayFabInterface::UpdateStats.
    static void UpdateStatsOnPlayFab(Player& player, int LevelsCompleted, int BossesKilled, float StartTime,
                                     Callback callback);

    // The twelve fixed entries ("TotalScore" ... "RoundLength", the equipped gun's experience among
    // them), then every other non-zero counter of the record in declaration order. Each counter is
    // read once, atomically (kill counters are raised from worker threads).
    static StatValues BuildStatValues(const PlayerStats& roundStats, int LevelsCompleted, int BossesKilled,
                                      int RoundLength);

    // The upload id of the player's match.
    static std::string MatchIdFor(Player& player);

    // Sends the same values under the same id until one attempt succeeds or maxAttempts were made;
    // answers once, with the first success or the last failure.
    static void UploadWithRetries(StatValues values, std::string matchId, int maxAttempts, Callback callback);
};

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab
