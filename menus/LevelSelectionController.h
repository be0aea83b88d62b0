#pragma once
// The menu map's level selection: locations of every level, difficulty toggles, and the level load
// held behind a loading page until the player confirms (or, for the weekly challenge, until the
// backend accepted the start).

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Toggle.h"
#include "menus/LeaderboardButton.h"
#include "menus/Location.h"
#include "menus/MainMenu2.h"
#include "online/PlayFabInterface.h"

namespace QuarnSoftware::Dunmarch::UI {

class LevelSelectionController : public engine::Component {
    DUNMARCH_COMPONENT(LevelSelectionController)
public:
    using Page = QuarnSoftware::UI::Utility::Page;
    using Response = Social::Playfab::PlayFabInterface::Response;

    static constexpr const char* START_FAILED = "Unable to correctly start game";

    engine::Handle<UI::MainMenu2> MainMenu;
    std::vector<engine::Handle<Location>> Locations;
    // The level being loaded with activation held; empty when none.
    std::shared_ptr<engine::SceneLoadOperation> LoadLevelOperation;
    std::string LoadedScene;
    engine::Handle<Page> ChallengeModal;
    // One per difficulty; each toggle's child text is the difficulty's name.
    std::vector<engine::Handle<engine::Toggle>> DifficultyToggles;
    engine::Handle<Page> LoadingLevelPage;
    // Difficulty changes count only while this page is on the stack.
    engine::Handle<Page> PlayPage;
    std::vector<engine::Handle<LeaderboardButton>> LeaderboardButtons;
    engine::Handle<engine::AudioSource> AudioSource;

    void OnNormalDifficultyChange(bool IsOn);
    void OnHardDifficultyChange(bool IsOn);
    void OnNightmareDifficultyChange(bool IsOn);
    void ConfirmPowerups();
    void CancelLoading();
    void RetryLoadLevel();
    void ShowChallengeModal();
    void PlayClickSound();

    void LoadLevel(const std::string& Level);
    void PlayActiveChallenge(const std::string& Level);
    void DisableChallengesForNotActiveLevels(const std::string& ActiveChallengeLevel);
    void Click(Location& location);

    // The challenge start's answer (public so that tests reach it the way the backend does).
    void HandleStartGameResponse(const Response& response);

protected:
    void OnStart() override;

private:
    void SetupDifficultyToggles();
    void UpdateLocations(int difficulty);
    void ShowAllLocations();
    void HideOtherLocations();
    void OnDifficultyToggle(bool isOn, const char* name, int index);
    void StartHeldLoad();
    void ShowLoadingLevelPage();
    void ListenToToggles();
};

}  // namespace QuarnSoftware::Dunmarch::UI
