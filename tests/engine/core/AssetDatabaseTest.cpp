/*
 * Checks how asset files written by the fixture become typed, shared records. Each test gets its
 * own files and a World rooted at them, and reaches the database through world.Assets(). A file's
 * "type" value names the record type, which must be in the global TypeRegistry before a load, so
 * SetUp registers the three types first. Asset paths are relative to the root and leave out the
 * file extension, and a failed load answers null or an empty result.
 */
#include "engine/core/AssetDatabase.h"

#include <gtest/gtest.h>

#include "TempAssets.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"

namespace {

struct EnemyConfig {
    virtual ~EnemyConfig() = default;
    std::string Name = "Zombie";
    float Health = 100;
    static const engine::TypeInfo& StaticType() {
        static const engine::TypeInfo type = engine::TypeInfo::Make<EnemyConfig>("EnemyConfig", [](auto& t) {
            t.Field("Name", &EnemyConfig::Name).Field("Health", &EnemyConfig::Health);
        });
        return type;
    }
};

struct BossConfig : EnemyConfig {
    int Phases = 2;
    static const engine::TypeInfo& StaticType() {
        // MakeDerived records EnemyConfig as the base, which lets a BossConfig answer a load for
        // EnemyConfig and lets its JSON set Name as well as Phases.
        static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<BossConfig, EnemyConfig>(
            "BossConfig", [](auto& t) { t.Field("Phases", &BossConfig::Phases); });
        return type;
    }
};

struct OtherRecord {
    int Value = 0;
    static const engine::TypeInfo& StaticType() {
        static const engine::TypeInfo type =
            engine::TypeInfo::Make<OtherRecord>("OtherRecord", [](auto& t) { t.Field("Value", &OtherRecord::Value); });
        return type;
    }
};

struct AssetDatabaseTest : ::testing::Test {
    testing_support::TempAssets assets;
    engine::World world{engine::WorldConfig{assets.Root()}};
    void SetUp() override {
        engine::TypeRegistry::Global().Add<EnemyConfig>();
        engine::TypeRegistry::Global().Add<BossConfig>();
        engine::TypeRegistry::Global().Add<OtherRecord>();
        assets.WriteJson("Enemies/Zombie.json", {{"type", "EnemyConfig"}, {"Health", 50}});
        assets.WriteJson("Enemies/Bosses/Ghoul.json", {{"type", "BossConfig"}, {"Name", "Ghoul"}, {"Phases", 3}});
        assets.WriteJson("Other.json", {{"type", "OtherRecord"}});
        assets.Write("Broken.json", "{ not json");
        assets.Write("Build.txt", "1234");
    }
};

TEST_F(AssetDatabaseTest, UnsafePathsAreRefused) {
    engine::LogCapture log;
    for (const char* path : {"../secret", "Enemies/../../etc/passwd", "/etc/passwd", "Enemies\\Zombie", "C:/x",
                             "Enemies//Zombie", "./Zombie", "", "Enemies/", "a\nb"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(engine::AssetDatabase::IsSafePath(path));
        EXPECT_EQ(world.Assets().LoadDocument(path), nullptr);
    }
    EXPECT_TRUE(engine::AssetDatabase::IsSafePath("Enemies/Bosses/Ghoul"));
    EXPECT_TRUE(engine::AssetDatabase::IsSafePath("Powerups/Health/Usable Health"));
}

TEST_F(AssetDatabaseTest, RecordsLoadWithTheirTypeAndAreShared) {
    auto zombie = world.Assets().Load<EnemyConfig>("Enemies/Zombie");
    ASSERT_NE(zombie, nullptr);
    EXPECT_FLOAT_EQ(zombie->Health, 50);
    // The file has no Name, so this value is the struct's default and not taken from the path.
    EXPECT_EQ(zombie->Name, "Zombie");
    // A second load answers the same pointer, so callers share one record.
    EXPECT_EQ(world.Assets().Load<EnemyConfig>("Enemies/Zombie"), zombie);
    auto ghoul = world.Assets().Load<EnemyConfig>("Enemies/Bosses/Ghoul");
    ASSERT_NE(ghoul, nullptr);
    // The request names the base type, but the object built is of the type named in the file.
    EXPECT_EQ(dynamic_cast<const BossConfig*>(ghoul.get())->Phases, 3);
}

TEST_F(AssetDatabaseTest, MissingBrokenOrWrongTypedAssetsAnswerEmpty) {
    engine::LogCapture log;
    EXPECT_EQ(world.Assets().Load<EnemyConfig>("Enemies/Nobody"), nullptr);
    EXPECT_EQ(world.Assets().Load<EnemyConfig>("Broken"), nullptr);
    EXPECT_EQ(world.Assets().Load<EnemyConfig>("Other"), nullptr);
    // The file holds the base type, which can't stand in for a derived one.
    EXPECT_EQ(world.Assets().Load<BossConfig>("Enemies/Zombie"), nullptr);
    // Only Broken fails in parsing; the other three requests fail for a missing file or a type
    // mismatch.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "is not valid JSON"), 1u);
}

TEST_F(AssetDatabaseTest, AsyncLoadsCompleteInALaterFrameInRequestOrder) {
    std::vector<std::string> done;
    world.Assets().LoadAsync<EnemyConfig>("Enemies/Bosses/Ghoul", [&](auto record) { done.push_back(record->Name); });
    world.Assets().LoadAsync<EnemyConfig>("Enemies/Zombie", [&](auto record) { done.push_back(record->Name); });
    world.Assets().LoadAsync<EnemyConfig>("Enemies/Nobody", [&](auto record) { done.push_back(record ? "?" : "none"); });
    // Nothing may call back inside LoadAsync itself; the next Step delivers all three, including
    // the null result for the missing asset.
    EXPECT_TRUE(done.empty());
    world.Step(0.02f);
    EXPECT_EQ(done, (std::vector<std::string>{"Ghoul", "Zombie", "none"}));
}

TEST_F(AssetDatabaseTest, TextAndListing) {
    EXPECT_EQ(world.Assets().LoadText("Build").value_or(""), "1234");
    // Ghoul lies one directory deeper and is left out, so the listing isn't recursive.
    EXPECT_EQ(world.Assets().List("Enemies"), (std::vector<std::string>{"Enemies/Zombie"}));
}

}  // namespace
