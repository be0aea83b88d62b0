/*
 * Records the end screen's backend requests together with their callbacks, so a test decides when
 * and how each one is answered. Uploads and starts stay pending until the test calls the stored
 * callback. Boost purchases do too, unless the switch for immediate answers is set, in which case
 * success is reported before the call returns.
 */
#pragma once
// End-screen backend services that record every request and answer only when the test says so.

#include <string>
#include <vector>

#include "match/hud/MatchEndServices.h"

namespace QuarnSoftware::Dunmarch::Testing {

class FakeMatchEndServices : public UI::MatchEndServices {
    DUNMARCH_COMPONENT(FakeMatchEndServices)
public:
    struct Upload {
        int LevelsCompleted = 0;
        int BossesKilled = 0;
        float StartTime = 0;
        Done<UploadAnswer> done;
    };
    struct Boost {
        std::string Powerup;
        Done<BoostAnswer> done;
    };
    struct Start {
        Model::Difficulty difficulty{};
        bool isTimeTrial = false;
        std::string Level;
        Done<Answer> done;
    };

    // The player is not recorded, so tests read its round statistics directly.
    void UploadMatchStats(Player&, int LevelsCompleted, int BossesKilled, float StartTime,
                          Done<UploadAnswer> done) override {
        Uploads.push_back({LevelsCompleted, BossesKilled, StartTime, std::move(done)});
    }
    void BoostPowerup(const std::string& Powerup, Done<BoostAnswer> done) override {
        // The callback is copied, not moved, because it may be called below. Recording comes
        // first, so the request is already listed when the callback runs.
        Boosts.push_back({Powerup, done});
        if (AnswerBoostsAtOnce) {
            BoostAnswer bought;
            bought.IsSuccess = true;
            // Success is text here, while the controller test also answers with a boolean, so both
            // forms are exercised.
            bought.Data = {{"Powerup", Powerup}, {"Success", "True"}};
            done(bought);
        }
    }
    void StartGame(Model::Difficulty difficulty, bool isTimeTrial, const std::string& Level,
                   Done<Answer> done) override {
        Starts.push_back({difficulty, isTimeTrial, Level, std::move(done)});
    }

    // Boost purchases answer success inside the call, as a refusal at once would.
    bool AnswerBoostsAtOnce = false;
    std::vector<Upload> Uploads;
    std::vector<Boost> Boosts;
    std::vector<Start> Starts;
};

inline const engine::TypeInfo& FakeMatchEndServices::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<FakeMatchEndServices, UI::MatchEndServices>("FakeMatchEndServices",
                                                                                  [](auto&) {});
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::Testing
