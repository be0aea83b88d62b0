#pragma once
// What the round controller and the enemy spawner ask of the match pieces that are optional in a
// level scene: the boss spawner, the health pickups, the end-of-match screen and the extra-life
// offer. Each is found through a handle field of the scene; an empty handle means the scene has no
// such piece, and the caller goes on without it (no bosses, no pickups, no end screen, no offer).
// The end screen and the offer live in folders above this one and derive from these roles.

#include <functional>
#include <memory>
#include <string>

#include "core/Difficulty.h"
#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace QuarnSoftware::Dunmarch::AI {
class Enemy;
}
namespace QuarnSoftware::Dunmarch::Model {
class DifficultyMultiplier;
}

namespace QuarnSoftware::Dunmarch {

// Spawns the bosses of boss rounds.
class BossWaveSpawner : public engine::Component {
    DUNMARCH_COMPONENT(BossWaveSpawner)
public:
    // The dead boss, the id of the player who killed it and where it died.
    using BossDieEvent = engine::Event<AI::Enemy&, const std::string&, const engine::Vec3&>;

    // One boss for round Level; false when none could be placed (the round then waits for one
    // boss less).
    virtual bool SpawnBoss(int Level) = 0;

    // The recipe's boss multiplier, set by the round controller when it starts.
    std::shared_ptr<const Model::DifficultyMultiplier> DifficultyMultiplier;
    BossDieEvent OnBossDie;

protected:
    BossWaveSpawner() = default;
};

// Health pickups dropped at each round start.
class RoundHealthPickups : public engine::Component {
    DUNMARCH_COMPONENT(RoundHealthPickups)
public:
    // Once, when the round controller starts, with the recipe's difficulty.
    virtual void Setup(Model::Difficulty difficulty) = 0;
    // At the start of every round.
    virtual void SpawnHealth() = 0;

protected:
    RoundHealthPickups() = default;
};

// The end-of-match screen.
class MatchEndScreen : public engine::Component {
    DUNMARCH_COMPONENT(MatchEndScreen)
public:
    virtual void EndGame(bool IsVictory) = 0;

protected:
    MatchEndScreen() = default;
};

// The one extra life per match: the backend's permission and the opt-in modal.
class ExtraLifeOffer : public engine::Component {
    DUNMARCH_COMPONENT(ExtraLifeOffer)
public:
    // true: the video was watched to the end; false: declined, skipped or failed.
    using WatchedAd = engine::Event<bool>;

    // Asks the backend whether the offer may be made in this match. answer gets false on a
    // failure; it may never be called (the round controller then makes no offer).
    virtual void ShouldShowAdForLife(std::function<void(bool)> answer) = 0;
    // Shows the modal; its outcome arrives through OnSuccessfullyWatchedAd.
    virtual void Show() = 0;

    WatchedAd OnSuccessfullyWatchedAd;

protected:
    ExtraLifeOffer() = default;
};

}  // namespace QuarnSoftware::Dunmarch
