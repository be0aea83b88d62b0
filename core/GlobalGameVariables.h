#pragma once
// The game state that outlives scene changes: the only hand-over between menu scenes and level
// scenes. Created on first use (on the main thread, before any worker runs); device flags and the
// two camera/frame-rate settings are read from PlatformServices and the preferences at that moment
// and never recomputed.

#include <memory>
#include <string>
#include <vector>

#include "core/Difficulty.h"
#include "core/PlayerStats.h"
#include "core/UserData.h"
#include "engine/base/DateTime.h"

namespace services {
class AuthenticationContext;
}
namespace QuarnSoftware::Dunmarch::Model {
class GameSpawnInfoScriptableObject;
}
namespace QuarnSoftware::Dunmarch::Guns {
class GunScriptableObject;
}

namespace QuarnSoftware::Dunmarch::Utility {

class GlobalGameVariables {
public:
    // 0001-01-01T00:00:00Z, the value of the date-times before the backend sets them.
    static constexpr engine::DateTime MIN_DATE_TIME{-62135596800000, 0};

    static GlobalGameVariables& Instance();
    // Forgets the instance; the next Instance() creates a new one (tests, restarts).
    static void ResetInstance();

    // Replaces RoundStats with an empty record; PlayerStats is not touched.
    void ResetStats();

    bool IsPaused = false;
    bool IsDesktop = false;
    bool IsMobile = false;
    bool IsConsole = false;
    bool RunningTutorial = false;
    // Not the "RotateCamera" preference (default "True").
    bool IsFixedCamera = false;
    // 60 instead of 30 frames per second.
    bool IsHighFpsMode = false;
    Model::Difficulty Difficulty = Model::Difficulty::Classic;
    bool IsTimeTrial = true;
    // The gun that the customization page shows; empty when none.
    std::string CustomizeGun;
    // The weekly challenge's recipe, or the one a match is playing.
    std::shared_ptr<Model::GameSpawnInfoScriptableObject> ChallengeGameSpawnInfo;
    bool IsLoggedIn = false;
    std::shared_ptr<services::AuthenticationContext> AuthenticationContext;
    // Replaced at each match start; nothing reads it.
    Social::Playfab::Models::PlayerStats RoundStats;
    Social::Playfab::Models::PlayerStats PlayerStats;
    Social::Playfab::Models::UserData UserData;
    engine::DateTime ChallengeExpireTime = MIN_DATE_TIME;
    int Currency = 0;
    int ChallengeTokens = 0;
    int VideoTokens = 0;
    int FreeVideoAllowance = 0;
    engine::DateTime ChallengeTokenRefreshTime = MIN_DATE_TIME;
    std::string Username;
    // No operation sets it.
    bool HasCheckedForRewardedLogin = false;
    // Scene name of the selected level; empty when none.
    std::string Level;
    int CloudscriptVersion;
    // Every gun configuration, sorted by the gun catalogue.
    std::vector<std::shared_ptr<Guns::GunScriptableObject>> AllGuns;

private:
    GlobalGameVariables();
};

}  // namespace QuarnSoftware::Dunmarch::Utility
