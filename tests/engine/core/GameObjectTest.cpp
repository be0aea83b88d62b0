// GetComponent keeps its answers per type; every change to an object's components must reach them,
// including answers of "none" and lookups by a base or interface type.

#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace engine {
namespace {

// Not a Component, so finding it takes a lookup across to a second base of the component's class.
class Damageable {
public:
    virtual ~Damageable() = default;
    virtual int Health() const = 0;
};

class Crate : public Component, public Damageable {
public:
    int Health() const override { return 5; }
};

class Barrel final : public Crate {
public:
    // Differs from Crate's 5, so a test can tell which component answered through the interface.
    int Health() const override { return 9; }
};

class Lamp : public Component {
public:
    // Asks for a component from its own destroy hook, after it is gone from the object's list.
    const Crate** seenOnDestroy = nullptr;

protected:
    void OnDestroyed() override {
        if (seenOnDestroy)
            *seenOnDestroy = GetGameObject().GetComponent<Crate>();
    }
};

class GameObjectTest : public ::testing::Test {
protected:
    World world;
    GameObject& object = world.CreateGameObject("Thing");
};

TEST_F(GameObjectTest, AComponentAddedAfterAMissIsFoundByItsTypeAndItsBases) {
    // These misses come first so that an answer of none exists for both types before Barrel
    // arrives and has to replace it.
    EXPECT_EQ(object.GetComponent<Crate>(), nullptr);
    EXPECT_EQ(object.GetComponent<Damageable>(), nullptr);
    Barrel& barrel = object.AddComponent<Barrel>();
    EXPECT_EQ(object.GetComponent<Barrel>(), &barrel);
    EXPECT_EQ(object.GetComponent<Crate>(), &barrel);
    ASSERT_NE(object.GetComponent<Damageable>(), nullptr);
    EXPECT_EQ(object.GetComponent<Damageable>()->Health(), 9);
    EXPECT_EQ(object.GetComponent<const Crate>(), &barrel);
    EXPECT_EQ(object.GetComponent<Lamp>(), nullptr);
}

TEST_F(GameObjectTest, MarkingOrRemovingTheFirstMatchHandsTheAnswerToTheNext) {
    Crate& first = object.AddComponent<Crate>();
    Barrel& second = object.AddComponent<Barrel>();
    // Both lookups are made before the destroy so that each has an earlier answer naming the first
    // crate.
    ASSERT_EQ(object.GetComponent<Damageable>()->Health(), 5);
    ASSERT_EQ(object.GetComponent<Crate>(), &first);

    // Destroy only marks the component, and Step removes it later. Those are two separate changes,
    // so the lookup is checked after each.
    world.Destroy(first);
    EXPECT_EQ(object.GetComponent<Crate>(), &second) << "marked for destruction";
    EXPECT_EQ(object.GetComponent<Damageable>()->Health(), 9);
    world.Step(0.02f);
    EXPECT_EQ(object.GetComponent<Crate>(), &second) << "after the end of the frame";

    world.Destroy(second);
    EXPECT_EQ(object.GetComponent<Crate>(), nullptr);
    EXPECT_EQ(object.GetComponent<Damageable>(), nullptr);
}

TEST_F(GameObjectTest, DestroyingTheObjectHidesEveryComponentAtOnce) {
    object.AddComponent<Crate>();
    ASSERT_NE(object.GetComponent<Crate>(), nullptr);
    world.Destroy(object);
    EXPECT_EQ(object.GetComponent<Crate>(), nullptr);
}

TEST_F(GameObjectTest, ALookupFromADestroyHookDoesNotOutliveTheComponentItFound) {
    // Starts non-null, so a null afterwards proves that the hook ran and found nothing.
    const Crate* seen = &object.AddComponent<Crate>();
    Lamp& lamp = object.AddComponent<Lamp>();
    lamp.seenOnDestroy = &seen;
    world.Destroy(object);
    world.Step(0.02f);
    EXPECT_EQ(seen, nullptr) << "the crate was marked with the object";

    GameObject& other = world.CreateGameObject("Other");
    Crate& crate = other.AddComponent<Crate>();
    Lamp& otherLamp = other.AddComponent<Lamp>();
    otherLamp.seenOnDestroy = &seen;
    // Only the lamp goes this time. The crate is still live, so the hook's lookup finds it, and
    // that answer is made while the lamp is being removed.
    world.Destroy(otherLamp);
    world.Step(0.02f);
    EXPECT_EQ(seen, &crate);
    EXPECT_EQ(other.GetComponent<Lamp>(), nullptr);
    world.Destroy(crate);
    world.Step(0.02f);
    // The answer from the hook named this crate and must be gone now, or it would point at a
    // destroyed component.
    EXPECT_EQ(other.GetComponent<Crate>(), nullptr);
    EXPECT_EQ(other.Components().size(), 0u);
}

}  // namespace
}  // namespace engine
