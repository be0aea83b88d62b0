#pragma once
// One play option of a map location (a difficulty and mode of one level). Options above the
// player's level carry a lock; a tap plays the level, or opens the challenge modal for a
// challenge option.

#include <string>

#include "core/Difficulty.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace QuarnSoftware::Dunmarch::UI {

class LevelSelectionController;

class SelectLevelOption : public engine::Component {
    DUNMARCH_COMPONENT(SelectLevelOption)
public:
    static constexpr const char* UNLOCK_TEXT = "Unlocks at level {0}";

    engine::Handle<LevelSelectionController> LevelSelectPage;
    int UnlockLevel = 0;
    // Carries a 3D text child.
    engine::Handle<engine::GameObject> LockOverlay;
    Model::Difficulty DifficultyLevel = Model::Difficulty::Classic;
    bool IsTimeTrial = false;
    // Scene name of the level.
    std::string Level;
    bool IgnoreDifficultyUpdates = false;

    virtual void Setup(const std::string& SceneName);
    // v is a difficulty index (0..3); the option's lock is at least levelUnlockLevel.
    void OnDifficultyChange(int value, int LevelUnlockLevel);
    void Click();
    void PlayTimeTrial();
    void PlayClassic();

    // The unlock level of each difficulty.
    static int UnlockLevelOf(Model::Difficulty difficulty);
    // Shows "Unlocks at level {0}" on the overlay's text when the player is below unlockLevel.
    static void ShowLock(engine::GameObject* overlay, int unlockLevel);

protected:
    void OnCreate() override;
    // Refreshes the lock; rerun by Setup and OnDifficultyChange.
    virtual void CreationStep();

private:
    void Play(bool timeTrial);
};

}  // namespace QuarnSoftware::Dunmarch::UI
