#pragma once
// What the end-of-match screen asks of the backend: the statistics upload with its rewards, the
// re-purchase of a boost and the start of the next match. The online folder implements it; the
// screen finds it on its own object when its Services field is empty. Every answer arrives once,
// on the main thread (possibly inside the call, when the backend refuses at once).

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Difficulty.h"
#include "core/RewardsResponse.h"
#include "engine/core/Component.h"

namespace QuarnSoftware::Dunmarch {
class Player;
}

namespace QuarnSoftware::Dunmarch::UI {

class MatchEndServices : public engine::Component {
    DUNMARCH_COMPONENT(MatchEndServices)
public:
    using RewardsResponse = Social::Playfab::Models::RewardsResponse;

    struct Answer {
        bool IsSuccess = false;
        // Empty on success (and on some refusals).
        std::string ErrorMessage;
    };
    struct UploadAnswer : Answer {
        // The rewards of a successful upload; empty when the answer carried none.
        std::optional<std::vector<RewardsResponse>> Rewards;
    };
    struct BoostAnswer : Answer {
        // The server's result object ("Powerup", "Success"); null when none.
        nlohmann::json Data;
    };
    template <class A>
    using Done = std::function<void(const A&)>;

    // One attempt of the match's upload: the player's RoundStats with the round reached, the
    // bosses killed and the seconds since StartTime (game time). Every attempt for the same player
    // object counts as the same match.
    virtual void UploadMatchStats(Player& player, int LevelsCompleted, int BossesKilled, float StartTime,
                                  Done<UploadAnswer> done) = 0;
    virtual void BoostPowerup(const std::string& Powerup, Done<BoostAnswer> done) = 0;
    virtual void StartGame(Model::Difficulty difficulty, bool isTimeTrial, const std::string& Level,
                           Done<Answer> done) = 0;

protected:
    MatchEndServices() = default;
};

}  // namespace QuarnSoftware::Dunmarch::UI
