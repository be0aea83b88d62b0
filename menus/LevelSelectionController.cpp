/*
 * Runs the level selection of the map: the chosen difficulty, which locations are open or hidden,
 * and the loading of the chosen scene. Difficulty is kept in the setting behind Utils and in
 * GlobalGameVariables; toggles and locations are refreshed from the setting. LoadLevel starts a
 * scene load with activation held back, ConfirmPowerups or RetryLoadLevel allows activation, and
 * CancelLoading drops the load. PlayActiveChallenge also requests the game start at once, and
 * HandleStartGameResponse drops the load if that request fails. LoadLevelOperation is the shared
 * state that tells a held load from none.
 */
#include "menus/LevelSelectionController.h"

#include "core/Constants.h"
#include "core/ConstantsErrorMessages.h"
#include "core/GlobalGameVariables.h"
#include "core/Utils.h"
#include "engine/base/FieldTable.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "match/WhileAlive.h"

namespace QuarnSoftware::Dunmarch::UI {

using Model::Difficulty;
using Social::Playfab::PlayFabInterface;
using Utility::Constants;
using Utility::GlobalGameVariables;
using Utility::Utils;

const engine::TypeInfo& LevelSelectionController::StaticType() {
    using C = LevelSelectionController;
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<C, engine::Component>("LevelSelectionController", [](auto& t) {
            t.Field("MainMenu", &C::MainMenu)
                .Field("Locations", &C::Locations)
                .Field("LoadedScene", &C::LoadedScene)
                .Field("ChallengeModal", &C::ChallengeModal)
                .Field("DifficultyToggles", &C::DifficultyToggles)
                .Field("LoadingLevelPage", &C::LoadingLevelPage)
                .Field("PlayPage", &C::PlayPage)
                .Field("LeaderboardButtons", &C::LeaderboardButtons)
                .Field("AudioSource", &C::AudioSource)
                .Method("OnNormalDifficultyChange", &C::OnNormalDifficultyChange)
                .Method("OnHardDifficultyChange", &C::OnHardDifficultyChange)
                .Method("OnNightmareDifficultyChange", &C::OnNightmareDifficultyChange)
                .Method("ConfirmPowerups", &C::ConfirmPowerups)
                .Method("CancelLoading", &C::CancelLoading)
                .Method("RetryLoadLevel", &C::RetryLoadLevel)
                .Method("ShowChallengeModal", &C::ShowChallengeModal)
                .Method("PlayClickSound", &C::PlayClickSound);
        });
    return type;
}

// Locations are set up before they are shown and given a difficulty, and the toggles are listened
// to last, so a toggle handler does not reach a location that is not yet set up.
void LevelSelectionController::OnStart() {
    // The stored index is used directly as the enum value, so the numbering behind
    // GetDifficultyIndex and the order of Difficulty must stay in step.
    GlobalGameVariables::Instance().Difficulty = static_cast<Difficulty>(Utils::GetDifficultyIndex());
    SetupDifficultyToggles();
    for (const engine::Handle<Location>& location : Locations)
        if (Location* target = location.Get())
            target->Setup();
    ShowAllLocations();
    UpdateLocations(Utils::GetDifficultyIndex());
    ListenToToggles();
}

// Scene event lists cannot pass a toggle's value, so the controller listens to its toggles itself:
// the first three are Normal, Hard and Nightmare in that order.
void LevelSelectionController::ListenToToggles() {
    using Handler = void (LevelSelectionController::*)(bool);
    static constexpr Handler handlers[] = {&LevelSelectionController::OnNormalDifficultyChange,
                                           &LevelSelectionController::OnHardDifficultyChange,
                                           &LevelSelectionController::OnNightmareDifficultyChange};
    // Stops at the shorter of the two lists: a fourth toggle would get no handler here, though
    // SetupDifficultyToggles would still set its state.
    for (std::size_t i = 0; i < DifficultyToggles.size() && i < std::size(handlers); ++i)
        if (engine::Toggle* toggle = DifficultyToggles[i].Get())
            toggle->OnValueChanged.Subscribe(
                WhileAlive(*this, [handler = handlers[i]](LevelSelectionController& self, bool isOn) {
                    (self.*handler)(isOn);
                }));
}

void LevelSelectionController::SetupDifficultyToggles() {
    const std::string stored = Utils::GetDifficulty();
    for (const engine::Handle<engine::Toggle>& handle : DifficultyToggles) {
        engine::Toggle* toggle = handle.Get();
        if (!toggle)
            continue;
        const engine::Text* label = toggle->GetGameObject().GetComponentInChildren<engine::Text>(true);
        // A toggle is matched by its label text, so the label must equal the stored difficulty
        // name exactly; one without a label is switched off. Setting it without notifying matters
        // because OnDifficultyToggle calls this method, and a notification would lead straight
        // back into it.
        toggle->SetIsOnWithoutNotify(label && label->GetText() == stored);
    }
    for (const engine::Handle<LeaderboardButton>& button : LeaderboardButtons)
        if (LeaderboardButton* target = button.Get())
            target->OnDifficultyChange(stored);
}

void LevelSelectionController::UpdateLocations(int difficulty) {
    for (const engine::Handle<Location>& location : Locations)
        if (Location* target = location.Get())
            target->OnDifficultyChange(difficulty);
}

void LevelSelectionController::ShowAllLocations() {
    for (const engine::Handle<Location>& location : Locations) {
        if (Location* target = location.Get()) {
            target->SetShown(true);
            if (target->IsOpen())
                target->SetIsOpen(false);
        }
    }
}

// Hides whatever is not open, so it relies on Click having opened the wanted location first; with
// none open it would hide them all.
void LevelSelectionController::HideOtherLocations() {
    for (const engine::Handle<Location>& location : Locations)
        if (Location* target = location.Get(); target && !target->IsOpen())
            target->SetShown(false);
}

// At most one location stays open. If A is open and B is clicked, A closes, B opens and the rest,
// A included, are hidden; clicking B again closes it and shows them all.
void LevelSelectionController::Click(Location& location) {
    for (const engine::Handle<Location>& other : Locations)
        if (Location* target = other.Get(); target && target != &location && target->IsOpen())
            target->SetIsOpen(false);
    PlayClickSound();
    location.SetIsOpen(!location.IsOpen());
    if (location.IsOpen())
        HideOtherLocations();
    else
        ShowAllLocations();
}

void LevelSelectionController::OnNormalDifficultyChange(bool IsOn) {
    OnDifficultyToggle(IsOn, "Normal", 0);
}

void LevelSelectionController::OnHardDifficultyChange(bool IsOn) {
    OnDifficultyToggle(IsOn, "Hard", 1);
}

void LevelSelectionController::OnNightmareDifficultyChange(bool IsOn) {
    OnDifficultyToggle(IsOn, "Nightmare", 2);
}

void LevelSelectionController::OnDifficultyToggle(bool isOn, const char* name, int index) {
    UI::MainMenu2* menu = MainMenu.Get();
    Page* playPage = PlayPage.Get();
    // A toggle being switched off also arrives here and must not write anything. A change is
    // accepted only while the play page is in the menu's stack.
    if (isOn && menu && playPage && menu->IsPageInStack(*playPage)) {
        Utils::SetDifficulty(name);
        GlobalGameVariables::Instance().Difficulty = static_cast<Difficulty>(index);
    }
    // Runs for refused changes too, which puts the toggles back to the stored difficulty.
    SetupDifficultyToggles();
    UpdateLocations(Utils::GetDifficultyIndex());
}

void LevelSelectionController::PlayClickSound() {
    if (engine::AudioSource* source = AudioSource.Get())
        source->Play();
}

void LevelSelectionController::ShowChallengeModal() {
    UI::MainMenu2* menu = MainMenu.Get();
    Page* modal = ChallengeModal.Get();
    if (!menu || !modal) {
        engine::Log::Error("LevelSelectionController has no MainMenu or ChallengeModal to show");
        return;
    }
    menu->PushPage(*modal);
}

void LevelSelectionController::ShowLoadingLevelPage() {
    UI::MainMenu2* menu = MainMenu.Get();
    if (!menu) {
        engine::Log::Error("LevelSelectionController has no MainMenu");
        return;
    }
    // The current page is popped first, so the loading page takes its place instead of lying on
    // top, and the single PopPage in CancelLoading is enough to leave it.
    menu->PopPage();
    menu->FadeIn();
    if (Page* loading = LoadingLevelPage.Get())
        menu->PushPage(*loading);
}

// Both names are set before the load starts: StartHeldLoad reads LoadedScene, and ConfirmPowerups
// later sends the global Level with the start request.
void LevelSelectionController::LoadLevel(const std::string& Level) {
    LoadedScene = Level;
    GlobalGameVariables::Instance().Level = Level;
    ShowLoadingLevelPage();
    RetryLoadLevel();
}

void LevelSelectionController::RetryLoadLevel() {
    // A load that is already held is allowed to activate rather than started a second time. A new
    // load begins only while LoadLevelOperation is empty, as it is after CancelLoading or a failed
    // game start.
    if (LoadLevelOperation) {
        LoadLevelOperation->SetAllowSceneActivation(true);
        return;
    }
    StartHeldLoad();
}

void LevelSelectionController::StartHeldLoad() {
    engine::SceneManager& scenes = GetWorld().Scenes();
    std::shared_ptr<engine::SceneLoadOperation> operation =
        scenes.LoadSceneAsync(LoadedScene, engine::SceneLoadMode::Single);
    // On failure LoadLevelOperation stays empty, so the next RetryLoadLevel tries the same scene
    // again.
    if (operation->Failed()) {
        engine::Log::Error("Unable to load level " + LoadedScene);
        return;
    }
    operation->SetAllowSceneActivation(false);
    LoadLevelOperation = operation;
    // Copied because CancelLoading clears LoadedScene, while the callback below needs the name
    // this load was started with.
    const std::string sceneName = LoadedScene;
    engine::World* world = &GetWorld();
    // The callback uses the world and the copied name instead of this, so it does not depend on
    // the controller still existing. The operation is held weakly because a shared pointer inside
    // its own event would keep it alive in a cycle.
    operation->Completed.Subscribe(
        [weak = std::weak_ptr<engine::SceneLoadOperation>(operation), world, sceneName] {
            if (auto done = weak.lock())
                done->SetAllowSceneActivation(true);
            if (engine::Scene* scene = world->Scenes().GetSceneByName(sceneName))
                world->Scenes().SetActiveScene(*scene);
        });
}

void LevelSelectionController::ConfirmPowerups() {
    const GlobalGameVariables& game = GlobalGameVariables::Instance();
    // No response callback is passed, so HandleStartGameResponse plays no part here and activation
    // does not wait for the answer.
    PlayFabInterface::StartGame(game.Difficulty, game.IsTimeTrial, game.Level, nullptr);
    if (LoadLevelOperation)
        LoadLevelOperation->SetAllowSceneActivation(true);
}

void LevelSelectionController::CancelLoading() {
    if (LoadLevelOperation)
        LoadLevelOperation->SetAllowSceneActivation(false);
    GetWorld().Scenes().CancelPendingLoad();
    GetWorld().Assets().UnloadUnused();
    // With the name cleared and the operation dropped, the next load has to come through LoadLevel
    // or PlayActiveChallenge, which set LoadedScene again.
    LoadedScene.clear();
    LoadLevelOperation.reset();
    if (UI::MainMenu2* menu = MainMenu.Get())
        menu->PopPage();
}

void LevelSelectionController::PlayActiveChallenge(const std::string& Level) {
    GlobalGameVariables& game = GlobalGameVariables::Instance();
    game.Level = Level;
    // Set before the request goes out, because HandleStartGameResponse reads the global difficulty
    // to decide whether a token is spent.
    game.Difficulty = Difficulty::Challenge;
    PlayFabInterface::StartGame(
        Difficulty::Challenge, false, Level,
        WhileAlive(*this, [](LevelSelectionController& self, const Response& response) {
            self.HandleStartGameResponse(response);
        }));
    // The load begins without waiting for the response; if the start is refused,
    // HandleStartGameResponse cancels it.
    LoadedScene = Level;
    RetryLoadLevel();
    ShowLoadingLevelPage();
}

void LevelSelectionController::HandleStartGameResponse(const Response& response) {
    GlobalGameVariables& game = GlobalGameVariables::Instance();
    if (response.IsSuccess) {
        // Only a challenge costs a token, and only once the start has succeeded: 3 tokens become
        // 2, while a failed start leaves 3.
        if (game.Difficulty == Difficulty::Challenge)
            game.ChallengeTokens -= 1;
        return;
    }
    engine::Log::Error(START_FAILED);
    // The engine keeps one pending load; the held one is dropped so that Retry can start anew.
    if (LoadLevelOperation)
        GetWorld().Scenes().CancelPendingLoad();
    // LoadedScene is kept, unlike in CancelLoading, so the retry offered below loads the same
    // scene. The reset must come before that retry, or RetryLoadLevel would try to activate the
    // cancelled operation.
    LoadLevelOperation.reset();
    UI::MainMenu2* menu = MainMenu.Get();
    if (!menu)
        return;
    menu->PopPage();
    menu->ShowError(
        Constants::ErrorMessages::StartGame::TITLE,
        engine::Format(Constants::ErrorMessages::StartGame::MESSAGE, response.ErrorMessage.Message), true,
        false, WhileAlive(*this, [](LevelSelectionController& self) { self.RetryLoadLevel(); }));
}

void LevelSelectionController::DisableChallengesForNotActiveLevels(const std::string& ActiveChallengeLevel) {
    // The location of the active challenge is left as it is, not switched on; the scene names must
    // match exactly.
    for (const engine::Handle<Location>& location : Locations)
        if (Location* target = location.Get(); target && target->SceneName != ActiveChallengeLevel)
            target->DisableChallengeMode();
}

}  // namespace QuarnSoftware::Dunmarch::UI
