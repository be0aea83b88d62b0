// The level catalogue in assets/Levels: one entry per arena scene, as the level selection reads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "LevelWorld.h"
#include "core/Constants.h"
#include "core/LevelScriptableObject.h"
#include "core/ResourceRef.h"

namespace levels_test {
namespace {

using QuarnSoftware::Dunmarch::Model::GameMode;
using QuarnSoftware::Dunmarch::Model::LevelScriptableObject;
using Constants = QuarnSoftware::Dunmarch::Utility::Constants;

const char* const kLevels[] = {Constants::LEVEL_GRAPEVINE, Constants::LEVEL_NEW_YORK_CITY,
                               Constants::LEVEL_CHICAGO};

class LevelCatalogueTest : public ::testing::Test {
protected:
    std::shared_ptr<const LevelScriptableObject> Entry(const std::string& scene) {
        return world.Assets().Load<LevelScriptableObject>("Levels/" + scene);
    }

    engine::LogCapture log;
    engine::World world{engine::WorldConfig{AssetRoot()}};
};

TEST_F(LevelCatalogueTest, EveryLevelHasAnEntryThatOpensItsScene) {
    ASSERT_TRUE(world.Scenes().LoadRegistry());
    for (const char* scene : kLevels) {
        SCOPED_TRACE(scene);
        auto entry = Entry(scene);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->SceneName, scene);
        EXPECT_TRUE(world.Scenes().HasScene(entry->SceneName));
        EXPECT_FALSE(entry->LevelName.empty());
        EXPECT_FALSE(entry->FlavorText.empty());
        EXPECT_FALSE(entry->BossName.empty());
        EXPECT_FALSE(entry->BossIcon.empty());
        EXPECT_FALSE(entry->BackgroundIcon.empty());
        // A level that cannot unlock by itself keeps its lock overlay at every player level.
        EXPECT_TRUE(entry->AutoUnlockable);
        EXPECT_GE(entry->UnlockLevel, 1);
        EXPECT_LE(entry->UnlockLevel, Constants::MAX_LEVEL);
        // The card tabs list a level only under the modes it names.
        for (GameMode mode : {GameMode::TIME_TRIAL, GameMode::ENDLESS}) {
            EXPECT_NE(std::find(entry->AvailableModes.begin(), entry->AvailableModes.end(), mode),
                      entry->AvailableModes.end())
                << "mode " << static_cast<int>(mode);
        }
    }
    // Unknown keys and bad values are reported while reading.
    for (const engine::LogEntry& e : log.Entries()) {
        EXPECT_EQ(e.level, engine::LogLevel::Info) << e.message;
    }
}

TEST_F(LevelCatalogueTest, ANewPlayerCanPlayTheFirstLevel) {
    int lowest = Constants::MAX_LEVEL;
    for (const char* scene : kLevels) {
        auto entry = Entry(scene);
        ASSERT_NE(entry, nullptr) << scene;
        lowest = std::min(lowest, entry->UnlockLevel);
    }
    EXPECT_EQ(lowest, 1);
}

TEST_F(LevelCatalogueTest, TheFolderHoldsOnlyTheLevels) {
    std::set<std::string> listed;
    for (const std::string& path : world.Assets().List("Levels"))
        listed.insert(QuarnSoftware::Dunmarch::Model::ResourceObjectName(path));
    EXPECT_EQ(listed, std::set<std::string>(std::begin(kLevels), std::end(kLevels)));
}

}  // namespace
}  // namespace levels_test
