/*
 * Decides whether one play option is locked and starts its level when tapped. OnCreate, Setup and
 * OnDifficultyChange all go through CreationStep, which compares the player's level with
 * UnlockLevel and redraws the overlay. Click ends in Play, which writes the chosen difficulty and
 * mode to GlobalGameVariables and then asks the LevelSelectionController to load the scene. Level
 * must therefore be filled in, by the scene or by Setup, before a tap.
 */
#include "menus/SelectLevelOption.h"

#include <algorithm>

#include "core/Constants.h"
#include "core/GlobalGameVariables.h"
#include "core/Utils.h"
#include "engine/base/FieldTable.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/ui/TextMesh3D.h"
#include "menus/LevelSelectionController.h"

namespace QuarnSoftware::Dunmarch::UI {

using Model::Difficulty;
using Utility::Constants;
using Utility::GlobalGameVariables;
using Utility::Utils;

// Scenes set the fields and call the methods by these names, so renaming one also means changing
// the scenes that use it.
const engine::TypeInfo& SelectLevelOption::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<SelectLevelOption, engine::Component>("SelectLevelOption", [](auto& t) {
            t.Field("LevelSelectPage", &SelectLevelOption::LevelSelectPage)
                .Field("UnlockLevel", &SelectLevelOption::UnlockLevel)
                .Field("LockOverlay", &SelectLevelOption::LockOverlay)
                .Field("DifficultyLevel", &SelectLevelOption::DifficultyLevel)
                .Field("IsTimeTrial", &SelectLevelOption::IsTimeTrial)
                .Field("Level", &SelectLevelOption::Level)
                .Field("IgnoreDifficultyUpdates", &SelectLevelOption::IgnoreDifficultyUpdates)
                .Method("Click", &SelectLevelOption::Click)
                .Method("PlayTimeTrial", &SelectLevelOption::PlayTimeTrial)
                .Method("PlayClassic", &SelectLevelOption::PlayClassic);
        });
    return type;
}

int SelectLevelOption::UnlockLevelOf(Difficulty difficulty) {
    switch (difficulty) {
        case Difficulty::Classic:
            return 1;
        case Difficulty::Hard:
            return Constants::HARD_UNLOCK_LEVEL;
        case Difficulty::Nightmare:
            return Constants::NIGHTMARE_UNLOCK_LEVEL;
        case Difficulty::Challenge:
            return Constants::CHALLENGE_UNLOCK_LEVEL;
    }
    return 1;
}

// The comparison is strict: with unlockLevel 5 a level 4 player sees the lock and a level 5 player
// does not. The text is rewritten only while locked, since a hidden overlay shows nothing.
void SelectLevelOption::ShowLock(engine::GameObject* overlay, int unlockLevel) {
    if (!overlay)
        return;
    const bool locked = Utils::GetPlayerLevel() < unlockLevel;
    overlay->SetActive(locked);
    if (!locked)
        return;
    if (auto* text = overlay->GetComponentInChildren<engine::TextMesh3D>(true))
        text->Text = engine::Format(UNLOCK_TEXT, unlockLevel);
}

void SelectLevelOption::OnCreate() {
    CreationStep();
}

void SelectLevelOption::CreationStep() {
    ShowLock(LockOverlay.Get(), UnlockLevel);
    // A challenge option keeps its difficulty: from here on OnDifficultyChange returns at once,
    // and nothing in this class clears the flag.
    if (DifficultyLevel == Difficulty::Challenge)
        IgnoreDifficultyUpdates = true;
}

void SelectLevelOption::Setup(const std::string& SceneName) {
    CreationStep();
    Level = SceneName;
}

void SelectLevelOption::OnDifficultyChange(int value, int LevelUnlockLevel) {
    if (IgnoreDifficultyUpdates)
        return;
    if (value < 0 || value > 3) {
        engine::Log::Warning(
            engine::Format("SelectLevelOption: difficulty index {0} is out of range", value));
        return;
    }
    DifficultyLevel = static_cast<Difficulty>(value);
    // The stricter limit wins: UnlockLevelOf gives 1 for Classic, so a level that opens at 5 stays
    // locked until 5.
    UnlockLevel = std::max(UnlockLevelOf(DifficultyLevel), LevelUnlockLevel);
    CreationStep();
}

void SelectLevelOption::Click() {
    if (LevelSelectionController* controller = LevelSelectPage.Get())
        controller->PlayClickSound();
    if (IsTimeTrial)
        PlayTimeTrial();
    else
        PlayClassic();
}

void SelectLevelOption::PlayTimeTrial() {
    Play(true);
}

void SelectLevelOption::PlayClassic() {
    Play(false);
}

void SelectLevelOption::Play(bool timeTrial) {
    LevelSelectionController* controller = LevelSelectPage.Get();
    if (!controller) {
        engine::Log::Error("SelectLevelOption has no LevelSelectPage to play through");
        return;
    }
    // Checked before the globals are written, so opening the modal leaves the previously stored
    // difficulty and mode untouched.
    if (DifficultyLevel == Difficulty::Challenge) {
        controller->ShowChallengeModal();
        return;
    }
    // Both values are stored before LoadLevel, so they are in place when loading starts.
    GlobalGameVariables& game = GlobalGameVariables::Instance();
    game.Difficulty = DifficultyLevel;
    game.IsTimeTrial = timeTrial;
    controller->LoadLevel(Level);
}

}  // namespace QuarnSoftware::Dunmarch::UI
