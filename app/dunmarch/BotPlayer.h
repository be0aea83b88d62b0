#pragma once
// The headless bot: plays a match through the gamepad, the way a person with a controller would.
// Before every frame it looks at what a player sees (its own body, where the enemies stand, which of
// them the scenery hides) and sets the gamepad's sticks and trigger for that frame's input poll. It
// reads nothing else of the game: no enemy health, no spawner or round state.
//
// Each frame: the enemies by distance -> the nearest one in sight (a ray from the eye to the top of
// its body; "Default" and "GOTerrain" block it) -> point the line of fire from the gun at it, leading
// the slow turn of the body, and pull the trigger once it is in the cone -> walk: escape through the
// widest gap from enemies too close, circle in the middle band, approach from afar, steering around
// walls with sphere casts.

#include <cstdint>
#include <vector>

#include "BotGamepad.h"
#include "BotSteering.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
class PhysicsWorld;
class World;
}  // namespace engine
namespace QuarnSoftware::Dunmarch {
class AliveEnemyManager;
class Player;
}  // namespace QuarnSoftware::Dunmarch

namespace dunmarch_app::bot {

struct BotTuning {
    SpacingRule spacing;
    AimRule aim;
    FireRule fire;
    // Metres above the body's centre the bot looks from.
    float eyeHeight = 0.6f;
    // Metres of free way a walking direction needs; radius of the probe swept along it.
    float clearanceNeeded = 2.0f;
    float probeRadius = 0.35f;
    // Nearest enemies tested for sight per frame.
    int maxSightTests = 12;
    // Frames between changes of the circling side.
    int strafeSwitchFrames = 240;
};

class BotPlayer {
public:
    BotPlayer(engine::ScriptedInputSource& source, engine::InputMap map, BotTuning tuning = {});

    // Sets the gamepad for the coming frame from the world as the last frame left it. Without a
    // player body in the world every stick and the trigger are released.
    void Think(engine::World& world);

    // Times the trigger went from released to pulled.
    std::int64_t FirePresses() const { return m_FirePresses; }

private:
    struct Sight {
        engine::Vec3 eye{0};
        engine::Vec3 centre{0};
        // Where the bullets leave: the mounted gun, else the eye.
        engine::Vec3 muzzle{0};
        Planar facing{0};
    };

    QuarnSoftware::Dunmarch::Player* FindPlayer(engine::World& world);
    Sight Look(QuarnSoftware::Dunmarch::Player& player, engine::GameObject& body) const;
    void CollectEnemies(engine::World& world, float muzzleHeight);
    int ChooseTarget(engine::PhysicsWorld& physics, const Sight& sight);
    void Walk(engine::PhysicsWorld& physics, const Sight& sight);
    void AimAndFire(const Sight& sight, int target);
    void SetTrigger(bool pulled);
    void Release();

    BotGamepad m_Pad;
    BotTuning m_Tuning;
    engine::Handle<QuarnSoftware::Dunmarch::Player> m_Player;
    engine::Handle<QuarnSoftware::Dunmarch::AliveEnemyManager> m_Enemies;
    std::vector<engine::Vec3> m_EnemyPositions;
    // Parallel to the positions: where a level shot from the muzzle meets the enemy's body.
    std::vector<engine::Vec3> m_EnemyAimPoints;
    std::vector<int> m_ByDistance;
    std::uint32_t m_SightBlockers;
    engine::Vec3 m_Home{0};
    bool m_HasHome = false;
    int m_StrafeSign = 1;
    std::int64_t m_Frames = 0;
    bool m_TriggerPulled = false;
    std::int64_t m_FirePresses = 0;
};

}  // namespace dunmarch_app::bot
