#pragma once
// The player's statistics, one int counter per backend statistic name, in declaration order.
// Readers find a counter by name and enumerate the counters through the field table.
//
// The 27 counters with an Increment operation (kills by enemy kind and plays) are raised only
// through it: an atomic read-modify-write, safe from any thread while the main thread raises
// other counters of the same record. The online facade exposes this record as
// PlayFabInterface::PlayerStats.

#include <atomic>

#include "engine/base/FieldTable.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab::Models {

class PlayerStats {
public:
    static const engine::TypeInfo& StaticType();

    void IncrementBasicZombieKills() { Increment(BasicZombieKills); }
    void IncrementSlowZombieKills() { Increment(SlowZombieKills); }
    void IncrementRangedZombieKills() { Increment(RangedZombieKills); }
    void IncrementFastZombieKills() { Increment(FastZombieKills); }
    void IncrementGhoulKills() { Increment(GhoulKills); }
    void IncrementMummyKills() { Increment(MummyKills); }
    void IncrementSkeletonKills() { Increment(SkeletonKills); }
    void IncrementVampireKills() { Increment(VampireKills); }
    void IncrementSpiderKills() { Increment(SpiderKills); }
    void IncrementGrapevineClassicPlays() { Increment(GrapevineClassicPlays); }
    void IncrementGrapevineTimeTrialPlays() { Increment(GrapevineTimeTrialPlays); }
    void IncrementGrapevineChallengePlays() { Increment(GrapevineChallengePlays); }
    void IncrementNewYorkCityClassicPlays() { Increment(NewYorkCityClassicPlays); }
    void IncrementNewYorkCityTimeTrialPlays() { Increment(NewYorkCityTimeTrialPlays); }
    void IncrementNewYorkCityChallengePlays() { Increment(NewYorkCityChallengePlays); }
    void IncrementChicagoClassicPlays() { Increment(ChicagoClassicPlays); }
    void IncrementChicagoTimeTrialPlays() { Increment(ChicagoTimeTrialPlays); }
    void IncrementChicagoChallengePlays() { Increment(ChicagoChallengePlays); }
    void IncrementEaglesNestClassicPlays() { Increment(EaglesNestClassicPlays); }
    void IncrementEaglesNestTimeTrialPlays() { Increment(EaglesNestTimeTrialPlays); }
    void IncrementEaglesNestChallengePlays() { Increment(EaglesNestChallengePlays); }
    void IncrementCancunClassicPlays() { Increment(CancunClassicPlays); }
    void IncrementCancunTimeTrialPlays() { Increment(CancunTimeTrialPlays); }
    void IncrementCancunChallengePlays() { Increment(CancunChallengePlays); }
    void IncrementNormalPlays() { Increment(NormalPlays); }
    void IncrementHardPlays() { Increment(HardPlays); }
    void IncrementNightmarePlays() { Increment(NightmarePlays); }

    int Level = 0;
    int Experience = 0;
    int TotalScore = 0;
    // Gun experience.
    int M4A1Experience = 0;
    int ShotgunExperience = 0;
    int AK74uExperience = 0;
    int SMAWExperience = 0;
    int MinigunExperience = 0;
    int GlockExperience = 0;
    int DeagleExperience = 0;
    int FlamethrowerExperience = 0;
    int GrenadeLauncherExperience = 0;
    int HighestLevel = 0;
    int DamageDone = 0;
    int DamageTaken = 0;
    int Deaths = 0;
    int LevelsCompleted = 0;
    int ZombiesKilled = 0;
    int BossesKilled = 0;
    // Kills by enemy kind; raised only through their increment operations.
    int BasicZombieKills = 0;
    int SlowZombieKills = 0;
    int RangedZombieKills = 0;
    int FastZombieKills = 0;
    int GhoulKills = 0;
    int MummyKills = 0;
    int SkeletonKills = 0;
    int VampireKills = 0;
    int SpiderKills = 0;
    // Plays by level and mode.
    int GrapevineClassicPlays = 0;
    int GrapevineTimeTrialPlays = 0;
    int GrapevineChallengePlays = 0;
    int NewYorkCityClassicPlays = 0;
    int NewYorkCityTimeTrialPlays = 0;
    int NewYorkCityChallengePlays = 0;
    int ChicagoClassicPlays = 0;
    int ChicagoTimeTrialPlays = 0;
    int ChicagoChallengePlays = 0;
    int EaglesNestClassicPlays = 0;
    int EaglesNestTimeTrialPlays = 0;
    int EaglesNestChallengePlays = 0;
    int CancunClassicPlays = 0;
    int CancunTimeTrialPlays = 0;
    int CancunChallengePlays = 0;
    // Plays by difficulty.
    int NormalPlays = 0;
    int HardPlays = 0;
    int NightmarePlays = 0;
    // Kills by gun.
    int M4A1Kills = 0;
    int ShotgunKills = 0;
    int SMAWKills = 0;
    int AK74uKills = 0;
    int MinigunKills = 0;
    int GlockKills = 0;
    int DeagleKills = 0;
    int FlamethrowerKills = 0;
    int GrenadeLauncherKills = 0;
    int RoundDuration = 0;
    int RoundCompleted = 0;
    int PowerupsUsed = 0;
    // Power-up uses.
    int HealthPowerupsUsed = 0;
    int DoubleDamagePowerupsUsed = 0;
    int DoubleExperiencePowerupsUsed = 0;
    int GrenadePowerupsUsed = 0;
    int RapidFirePowerupsUsed = 0;
    int InvulnerabilityPowerupsUsed = 0;
    int PerfectAimPowerupsUsed = 0;
    // Leaderboard scores.
    int WeeklyScore = 0;
    int DailyScore = 0;
    int Challenge1Score = 0;
    int Challenge2Score = 0;

private:
    static void Increment(int& counter) { std::atomic_ref<int>(counter).fetch_add(1); }
    static_assert(std::atomic_ref<int>::required_alignment <= alignof(int));
};

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab::Models
