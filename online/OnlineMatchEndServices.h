#pragma once
// The end-of-match screen's backend: the statistics upload (StatsUpload, one match id per player
// object, so the screen's retries count once), the boost re-purchase and the match start of
// PlayFabInterface. Put it on the end screen's object.

#include "match/hud/MatchEndServices.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab {

class OnlineMatchEndServices : public QuarnSoftware::Dunmarch::UI::MatchEndServices {
    DUNMARCH_COMPONENT(OnlineMatchEndServices)
public:
    void UploadMatchStats(Player& player, int LevelsCompleted, int BossesKilled, float StartTime,
                          Done<UploadAnswer> done) override;
    void BoostPowerup(const std::string& Powerup, Done<BoostAnswer> done) override;
    void StartGame(Model::Difficulty difficulty, bool isTimeTrial, const std::string& Level,
                   Done<Answer> done) override;
};

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab
