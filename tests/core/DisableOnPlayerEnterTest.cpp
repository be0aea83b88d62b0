/*
 * Moves a body into a trigger volume, once as an enemy and once as the player, and checks that the
 * volume's object is switched off only for the player.
 */
#include "core/DisableOnPlayerEnter.h"

#include "SceneHelperWorld.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using Utility::DisableOnPlayerEnter;

class DisableOnPlayerEnterTest : public SceneHelperWorld {};

TEST_F(DisableOnPlayerEnterTest, OnlyThePlayerSwitchesTheObjectOff) {
    for (bool player : {false, true}) {
        SCOPED_TRACE(player ? "player" : "enemy");
        engine::GameObject& volume = MakeTrigger("Tutorial Hint", {0, 1, 0});
        volume.AddComponent<DisableOnPlayerEnter>();
        engine::GameObject& body = MakeBody("Walker", {5, 1, 0}, player);
        RunFor(0.1f);
        EXPECT_TRUE(volume.ActiveSelf());
        // The body starts outside at x = 5, so the check before this move shows that its mere
        // presence in the world changes nothing.
        body.GetTransform().SetPosition({0.5f, 1, 0});
        RunFor(0.1f);
        EXPECT_EQ(volume.ActiveSelf(), !player);
        world.Destroy(volume);
        world.Destroy(body);
        RunFor(kFrame);
    }
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
