/*
 * Fills one reusable card from a level's data and turns its button presses into a stored
 * difficulty and a callback to the card's owner. Setup has to run before the buttons are used,
 * since it supplies the scene name, the lock states and both callbacks. The difficulty buttons
 * meet in Play, which writes the global difficulty and then hands SceneName to OnClick. Two kinds
 * of lock are kept apart: the overlay of the whole card is hidden after an unlock, while Setup
 * sets the Hard and Nightmare locks from the player's level alone.
 */
#include "menus/LevelCard.h"

#include <vector>

#include "core/Constants.h"
#include "core/GlobalGameVariables.h"
#include "core/Utils.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Selectable.h"
#include "menus/LockOverlay.h"
#include "menus/MainMenu2.h"

namespace QuarnSoftware::Dunmarch::UI {

using Utility::Constants;
using Utility::Utils;

const engine::TypeInfo& LevelCard::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<LevelCard, ObjectPools::AutoReaddToPoolOnDisable>(
            "LevelCard", [](auto& t) {
                t.Field("LevelNameText", &LevelCard::LevelNameText)
                    .Field("FlavorText", &LevelCard::FlavorText)
                    .Field("Icon", &LevelCard::Icon)
                    .Field("LockOverlay", &LevelCard::LockOverlay)
                    .Field("SceneName", &LevelCard::SceneName)
                    .Field("HardButtonLockOverlay", &LevelCard::HardButtonLockOverlay)
                    .Field("NightmareButtonLockOverlay", &LevelCard::NightmareButtonLockOverlay)
                    .Method("ShowDifficulties", &LevelCard::ShowDifficulties)
                    .Method("ShowDetails", &LevelCard::ShowDetails)
                    .Method("PlayClassic", &LevelCard::PlayClassic)
                    .Method("PlayHard", &LevelCard::PlayHard)
                    .Method("PlayNightmare", &LevelCard::PlayNightmare)
                    .Method("PlayChallenge", &LevelCard::PlayChallenge);
            });
    return type;
}

void LevelCard::OnCreate() {
    AutoReaddToPoolOnDisable::OnCreate();
    Animator = GetGameObject().GetComponent<engine::Animator>();
    Background = GetGameObject().GetComponent<engine::Image>();
}

// A missing image or an empty path ends the call before an asset is requested, so Setup can pass
// optional pictures without checking them.
void LevelCard::ShowPicture(const engine::Handle<engine::Image>& image, const std::string& path) {
    engine::Image* target = image.Get();
    if (!target || path.empty())
        return;
    target->SetSprite({path, GetWorld().Assets().Load<engine::Sprite>(path)});
}

void LevelCard::Setup(const Model::LevelScriptableObject& level, MainMenu2* menu, Clicked onClick,
                      ShowDifficultiesEvent onShowDifficulties) {
    if (engine::Text* name = LevelNameText.Get())
        name->SetText(level.LevelName);
    if (engine::Text* flavor = FlavorText.Get())
        flavor->SetText(level.FlavorText);
    ShowPicture(Icon, level.BossIcon);
    SceneName = level.SceneName;
    ShowPicture(Background, level.BackgroundIcon);
    SetupLockOverlay(level, menu);
    const int playerLevel = Utils::GetPlayerLevel();
    // The lock shows strictly below the limit: with a limit of 10, level 9 shows it and level 10
    // hides it. PlayHard and PlayNightmare later read this same active flag, so it is the gate as
    // well as the picture.
    if (engine::GameObject* hard = HardButtonLockOverlay.Get())
        hard->SetActive(playerLevel < Constants::HARD_UNLOCK_LEVEL);
    if (engine::GameObject* nightmare = NightmareButtonLockOverlay.Get())
        nightmare->SetActive(playerLevel < Constants::NIGHTMARE_UNLOCK_LEVEL);
    OnClick = std::move(onClick);
    OnShowDifficulties = std::move(onShowDifficulties);
    std::vector<engine::Selectable*> selectables;
    GetGameObject().GetComponentsInChildren(selectables, true);
    // Whatever state an earlier use left on the buttons found here, they start enabled.
    for (engine::Selectable* selectable : selectables)
        selectable->SetEnabled(true);
}

void LevelCard::SetupLockOverlay(const Model::LevelScriptableObject& level, MainMenu2* menu) {
    UI::LockOverlay* overlay = LockOverlay.Get();
    if (!overlay)
        return;
    overlay->IsAutoUnlockable = level.AutoUnlockable;
    overlay->MainMenu = menu;
    // Added again on every reuse of the card; each listener does the same.
    overlay->PostUnlockAction.AddListener([self = engine::Handle<LevelCard>(this)] {
        if (LevelCard* card = self.Get())
            card->PostUnlock();
    });
    overlay->UnlockCost = LEVEL_UNLOCK_COST;
    overlay->SetAvailableToUnlockAtLevel(level.UnlockLevel);
    // Hidden only when the level is reached and also unlocks by itself. For UnlockLevel 5, a level
    // 7 player sees no overlay if AutoUnlockable is set but still sees it if not, and a level 4
    // player sees it in both cases.
    overlay->GetGameObject().SetActive(Utils::GetPlayerLevel() < level.UnlockLevel || !level.AutoUnlockable);
}

// Only the overlay of the whole card goes away; the locks over the difficulty buttons keep the
// state Setup gave them.
void LevelCard::PostUnlock() {
    if (UI::LockOverlay* overlay = LockOverlay.Get())
        overlay->GetGameObject().SetActive(false);
}

void LevelCard::ShowDifficulties() {
    if (engine::Animator* animator = Animator.Get())
        animator->SetTrigger(SHOW_DIFFICULTIES);
    if (OnShowDifficulties)
        OnShowDifficulties(*this);
}

void LevelCard::ShowDetails() {
    if (engine::Animator* animator = Animator.Get())
        animator->SetTrigger(SHOW_DETAILS);
}

void LevelCard::Play(Model::Difficulty difficulty) {
    // Stored before the callback runs, so an owner that starts the level from OnClick already
    // finds the chosen difficulty.
    Utility::GlobalGameVariables::Instance().Difficulty = difficulty;
    if (OnClick)
        OnClick(SceneName);
}

void LevelCard::PlayClassic() {
    Play(Model::Difficulty::Classic);
}

void LevelCard::PlayHard() {
    engine::GameObject* lock = HardButtonLockOverlay.Get();
    // A card without an assigned lock treats the difficulty as open.
    if (!lock || !lock->ActiveSelf())
        Play(Model::Difficulty::Hard);
}

void LevelCard::PlayNightmare() {
    engine::GameObject* lock = NightmareButtonLockOverlay.Get();
    if (!lock || !lock->ActiveSelf())
        Play(Model::Difficulty::Nightmare);
}

void LevelCard::PlayChallenge() {
    Play(Model::Difficulty::Challenge);
}

}  // namespace QuarnSoftware::Dunmarch::UI
