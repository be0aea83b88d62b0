#pragma once
// A service the world drives at fixed points of its frame (physics, navigation, animation, input,
// rendering). Systems run in the order they were added within each phase.
//
// One World::Step(dt):
//   1. PollInput            6. routines
//   2. PumpServices         7. Animate
//   3. fixed steps: physics-step hooks, then SimulatePhysics (contacts are delivered inside)
//   4. start of new components, frame hooks, then AfterFrameHooks (navigation agents)
//   5. due delayed calls    8. late-frame hooks   9. Render   10. end-of-frame routines
//   11. deferred destruction, then scene activation

namespace engine {

class World;

class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void PollInput() {}
    virtual void PumpServices() {}
    virtual void SimulatePhysics(float /*fixedDeltaTime*/) {}
    virtual void AfterFrameHooks(float /*deltaTime*/) {}
    virtual void Animate(float /*deltaTime*/) {}
    virtual void Render() {}
    // Called when a scene finished loading and activating.
    virtual void SceneActivated() {}
};

}  // namespace engine
