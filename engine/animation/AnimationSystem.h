#pragma once
// Advances every enabled animator once per frame in the world's animation phase, in the order the
// animators were enabled: each one's state machine and events, then its IK pass.

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class Animator;
class World;

class AnimationSystem : public WorldSystem {
public:
    // Picks up the animators already enabled in the world.
    explicit AnimationSystem(World& world);

    void Animate(float deltaTime) override;

    // Called by animators when they are enabled and disabled; repeats are harmless.
    void Add(Animator& animator);
    void Remove(Animator& animator);
    std::size_t AnimatorCount() const { return m_Animators.size(); }

private:
    std::vector<Handle<Animator>> m_Animators;
};

}  // namespace engine
