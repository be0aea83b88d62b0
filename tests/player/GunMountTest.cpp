// Where each gun's muzzle ends up once mounted on the player's body: at chest height, close in
// front of the player, whichever way the model is placed.
#include <gtest/gtest.h>

#include <cmath>

#include "player/Player.h"
#include "tests/weapons/ArsenalFixture.h"
#include "engine/render/ParticleSystem.h"
#include "weapons/Gun.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

class GunMountTest : public ArsenalFixture {};

TEST_F(GunMountTest, EveryMuzzleSitsAtChestHeightInFrontOfThePlayer) {
    engine::GameObject* root = world.Instantiate(world.Assets().LoadTemplate("Templates/Player"));
    ASSERT_NE(root, nullptr);
    engine::Transform& body = root->GetComponent<Player>()->PlayerObject->GetTransform();
    const engine::Vec3 feet = root->GetTransform().Position();
    for (const char* name : {"Glock", "Deagle", "Shotgun", "M4A1", "AK74u", "SMAW", "Minigun", "Flamethrower",
                             "GrenadeLauncher"}) {
        SCOPED_TRACE(name);
        engine::GameObject* object = world.Instantiate(
            world.Assets().LoadTemplate(std::string("Templates/Guns/") + name), body.Position(), body.Rotation(),
            &body);
        ASSERT_NE(object, nullptr);
        Guns::Gun* gun = object->GetComponentInChildren<Guns::Gun>(true);
        ASSERT_NE(gun, nullptr);
        ASSERT_TRUE(gun->ShootingSystem);
        const engine::Vec3 muzzle = gun->ShootingSystem->GetTransform().Position() - feet;
        EXPECT_GT(muzzle.y, 1.0f);
        EXPECT_LT(muzzle.y, 1.6f);
        EXPECT_GT(muzzle.z, 0.0f);  // the player faces +Z
        EXPECT_LT(std::hypot(muzzle.x, muzzle.z), 1.5f);
        world.Destroy(*object);
        StepFrames(1);
    }
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
