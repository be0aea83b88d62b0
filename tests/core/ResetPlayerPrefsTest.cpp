/*
 * Stores two preferences, resets them through the component on a scene object and then restarts,
 * so that the expectations read what reached the file and not values still held in memory.
 */
#include "core/ResetPlayerPrefs.h"

#include "RuntimeFixture.h"
#include "core/Utils.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

class ResetPlayerPrefsTest : public RuntimeFixture {};

TEST_F(ResetPlayerPrefsTest, ForgetsEveryPreferenceOnDisk) {
    Utility::Utils::SetMusicVolume(0.3f);
    Utility::Utils::SetNotFirstRun();
    world.CreateGameObject("Reset Button").AddComponent<QuarnSoftware::Utility::ResetPlayerPrefs>().Reset();
    Restart();  // read back from the file
    EXPECT_FALSE(Prefs().HasKey(Utility::Constants::MUSIC_VOLUME));
    EXPECT_TRUE(Utility::Utils::IsFirstRun());
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
