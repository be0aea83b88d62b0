// The gun, bullet and player templates shipped in assets/Templates.
#include <gtest/gtest.h>

#include "ArsenalFixture.h"
#include "core/GlobalGameVariables.h"
#include "weapons/Bullet.h"
#include "weapons/Flamethrower.h"
#include "weapons/GrenadeLauncher.h"
#include "weapons/GunHolder.h"
#include "weapons/GunVariants.h"
#include "weapons/PrefabPool.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

class GunTemplatesTest : public ArsenalFixture {};

// Loads the templates one after another into the same world, and checks the class, the
// configuration and a bullet from the pool.
TEST_F(GunTemplatesTest, EveryGunTemplateBuildsItsGunWithItsConfiguration) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing. The check is
        // needed per row since the template name and the class can differ: "Minigun" holds a
        // GatlingGun.
        bool (*isKind)(const Guns::Gun&);
    };
    const Case cases[] = {
        {"Glock", [](const Guns::Gun& g) { return dynamic_cast<const Guns::Glock*>(&g) != nullptr; }},
        {"Deagle", [](const Guns::Gun& g) { return dynamic_cast<const Guns::Deagle*>(&g) != nullptr; }},
        {"Shotgun", [](const Guns::Gun& g) { return dynamic_cast<const Guns::Shotgun*>(&g) != nullptr; }},
        {"M4A1", [](const Guns::Gun& g) { return dynamic_cast<const Guns::M4A1*>(&g) != nullptr; }},
        {"AK74u", [](const Guns::Gun& g) { return dynamic_cast<const Guns::AK74u*>(&g) != nullptr; }},
        {"SMAW", [](const Guns::Gun& g) { return dynamic_cast<const Guns::SMAW*>(&g) != nullptr; }},
        {"Minigun", [](const Guns::Gun& g) { return dynamic_cast<const Guns::GatlingGun*>(&g) != nullptr; }},
        {"Flamethrower",
         [](const Guns::Gun& g) { return dynamic_cast<const Guns::Flamethrower*>(&g) != nullptr; }},
        {"GrenadeLauncher",
         [](const Guns::Gun& g) { return dynamic_cast<const Guns::GrenadeLauncher*>(&g) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Template source = world.Assets().LoadTemplate(std::string("Templates/Guns/") + c.name);
        ASSERT_TRUE(source);
        EXPECT_EQ(Guns::TemplateRootName(source), c.name);
        engine::GameObject* object = world.Instantiate(source);
        ASSERT_NE(object, nullptr);
        // Asking for the base type finds the variant, and isKind then tells which one it is.
        auto* gun = object->GetComponent<Guns::Gun>();
        ASSERT_NE(gun, nullptr);
        EXPECT_TRUE(c.isKind(*gun));
        ASSERT_NE(gun->Configuration, nullptr);
        EXPECT_EQ(gun->Configuration->Name, c.name);
        // The gun has to be started before its pool can be checked, and that takes a frame.
        StepFrames(1);
        ASSERT_TRUE(gun->BulletPool);
        engine::GameObject* bullet =
            gun->BulletPool->NextFree(engine::Vec3(0, 50, 0), engine::math::kIdentity);
        ASSERT_NE(bullet, nullptr);
        EXPECT_NE(bullet->GetComponent<Guns::Bullet>(), nullptr);
        // The bullet is switched off again so that it is not left active while the next templates
        // are tested.
        bullet->SetActive(false);
    }
    // A message of any level fails the test. ADD_FAILURE does not stop the loop, so one run lists
    // them all.
    for (const auto& entry : log.Entries())
        ADD_FAILURE() << "logged: " << entry.message;
}

TEST_F(GunTemplatesTest, AGunHolderPublishesSortedGunsAndASecondOneRemovesItself) {
    engine::GameObject& first = world.CreateGameObject("GunHolder");
    // Kept inactive until the list is filled, so that the holder does not start with an empty one.
    first.SetActive(false);
    auto& holder = first.AddComponent<Guns::GunHolder>();
    for (const char* name : {"SMAW", "Glock", "Deagle"}) {
        // Path and asset are both set by hand because this holder is built in code and not from a
        // template.
        engine::AssetRef<Guns::GunScriptableObject> ref;
        ref.path = std::string("guns/") + name;
        ref.asset = world.Assets().Load<Guns::GunScriptableObject>(ref.path);
        ASSERT_TRUE(ref.asset) << name;
        holder.Guns.push_back(ref);
    }
    first.SetActive(true);
    StepFrames(1);
    // A reference, so the checks look at the game's own list. The guns were added as SMAW, Glock,
    // Deagle, so finding Glock in front shows that the list was sorted.
    const auto& guns = Game().AllGuns;
    ASSERT_EQ(guns.size(), 3u);
    for (std::size_t i = 1; i < guns.size(); ++i)
        EXPECT_LE(guns[i - 1]->UnlockLevel, guns[i]->UnlockLevel);
    EXPECT_EQ(guns.front()->Name, "Glock");
    engine::GameObject& second = world.CreateGameObject("GunHolder 2");
    // This holder has no guns. If it published its list before removing itself, AllGuns would end
    // up empty instead of keeping its three entries.
    second.AddComponent<Guns::GunHolder>();
    StepFrames(1);
    EXPECT_EQ(world.FindGameObject("GunHolder 2"), nullptr);
    EXPECT_EQ(Game().AllGuns.size(), 3u);
    // The first holder has moved to the scene for objects that outlive scene changes.
    EXPECT_EQ(first.GetScene(), &world.Scenes().DontDestroyScene());
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
