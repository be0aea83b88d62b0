#pragma once
// A player (health, power-up manager, display, body at (0, 1, 0)) and the power-up effect objects
// built from the game's own templates ("Powerups/<Name>/Usable <Name>"), either made directly as a
// pickup makes them or taken from a pool as the in-match buttons take them.

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"
#include "player/Player.h"
#include "powerups/Powerup.h"
#include "tests/player/FakeHud.h"
#include "tests/weapons/ArsenalFixture.h"

namespace QuarnSoftware::Dunmarch::Testing {

class PowerupEffectFixture : public ArsenalFixture {
protected:
    void SetUp() override {
        ArsenalFixture::SetUp();
        player = &MakePlayer();
        hud = &player->GetGameObject().AddComponent<FakeHud>();
        player->HUD = hud;
        body().GetTransform().SetPosition({0, 1, 0});
        StepFrames(1);
    }

    engine::GameObject& body() { return *player->PlayerObject; }
    PlayerHealth& health() { return *player->Health; }
    Powerups::PlayerPowerupManager& manager() { return *player->PowerupManager; }

    // The fixture's plain effect object, for the manager's pick-ups.
    using ArsenalFixture::MakeEffect;

    static std::string TemplatePath(const std::string& name) {
        return "Powerups/" + name + "/Usable " + name;
    }

    // A new effect object of the power-up with its Player set (unless `withPlayer` is false); `edit`
    // runs before any hook. Answers the effect component.
    template <class T = Powerups::Powerup>
    T& MakeEffect(const std::string& name, bool withPlayer = true,
                  const std::function<void(T&)>& edit = nullptr) {
        engine::Template source = world.Assets().LoadTemplate(TemplatePath(name));
        EXPECT_TRUE(source) << name;
        engine::Handle<Player> receiver = withPlayer ? player : nullptr;
        engine::GameObject* root = world.Instantiate(source, nullptr, [&](engine::GameObject& object) {
            T* effect = object.GetComponent<T>();
            effect->Player = receiver;
            if (edit)
                edit(*effect);
        });
        return *root->GetComponent<T>();
    }

    // The power-up's pool of `size`, as the level's power-up manager makes it.
    engine::ObjectPool& PoolOf(const std::string& name, int size = 1) {
        engine::Template source = world.Assets().LoadTemplate(TemplatePath(name));
        return engine::ObjectPool::GetOrCreate(world, name + " Pool", source, {.size = size});
    }

    // Takes an effect from the pool at the position and gives it the player, as a button's use does.
    template <class T = Powerups::Powerup>
    T& TakeFromPool(engine::ObjectPool& pool, const engine::Vec3& position) {
        engine::GameObject* object = pool.NextFree(position, engine::math::kIdentity);
        EXPECT_NE(object, nullptr);
        T& effect = *object->GetComponent<T>();
        effect.Player = player;
        return effect;
    }

    void StepFor(float seconds, float dt = kStep) {
        const float end = Now() + seconds;
        while (Now() + dt / 2 < end)
            world.Step(dt);
    }

    Player* player = nullptr;
    FakeHud* hud = nullptr;
};

}  // namespace QuarnSoftware::Dunmarch::Testing
