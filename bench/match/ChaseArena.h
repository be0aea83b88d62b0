#pragma once
// An open 64 x 64 m arena with pillars, a player standing near its middle and N agents chasing it,
// in one of two builds of the same agents:
//   Game: the game's enemies of four kinds, every component of their templates, set up the way the
//         wave spawner sets them up, registered with the alive-enemy registry whose movement jobs
//         steer them; the player of its template (with health enough never to die).
//   Bare: for each of those enemies, only its collider, kinematic body and navigation agent with the
//         kind's movement settings, sent to the player's position every 0.1 s by the arena.
// The world is set up as the game sets it up (every type, the app's engine systems).

#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/MathUtil.h"

namespace engine {
class GameObject;
class NavMeshAgent;
class World;
}  // namespace engine

namespace bench_match {

class ChaseArena {
public:
    enum class Build { Game, Bare };
    static constexpr float kFrame = 1.0f / 60.0f;

    ChaseArena(Build build, int agents);
    ~ChaseArena();

    // Past the enemies' spawn animation, until the crowd has closed in.
    void WarmUp();
    void Step();
    // Metres from the agents to the player on average: both builds should close in alike.
    float MeanDistance() const;

private:
    void BuildArena();
    void MakeGamePlayer();
    void MakeBarePlayer();
    void SpawnGameEnemy(int index);
    void SpawnBareAgent(int index);

    Build m_Build;
    std::unique_ptr<engine::World> m_World;
    engine::Handle<engine::GameObject> m_Target;
    std::vector<engine::Handle<engine::NavMeshAgent>> m_Agents;
    int m_Frame = 0;
};

}  // namespace bench_match
