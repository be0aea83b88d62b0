#pragma once
// One pooled card of the card level selection: the level's name, flavour text and pictures, its
// lock, and a flip side with difficulty buttons. A disabled card goes back to its pool.

#include <functional>
#include <string>

#include "core/AutoReaddToPoolOnDisable.h"
#include "core/Difficulty.h"
#include "core/LevelScriptableObject.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace QuarnSoftware::Dunmarch::UI {

class LockOverlay;
class MainMenu2;

class LevelCard : public ObjectPools::AutoReaddToPoolOnDisable {
    DUNMARCH_COMPONENT(LevelCard)
public:
    // Takes the scene name.
    using Clicked = std::function<void(const std::string&)>;
    using ShowDifficultiesEvent = std::function<void(LevelCard&)>;

    static constexpr const char* SHOW_DIFFICULTIES = "ShowDifficulties";
    static constexpr const char* SHOW_DETAILS = "ShowDetails";
    // GP.
    static constexpr int LEVEL_UNLOCK_COST = 1750;

    engine::Handle<engine::Text> LevelNameText;
    engine::Handle<engine::Text> FlavorText;
    // Optional.
    engine::Handle<engine::Image> Icon;
    engine::Handle<UI::LockOverlay> LockOverlay;
    std::string SceneName;
    Clicked OnClick;
    ShowDifficultiesEvent OnShowDifficulties;
    // Optional: the locks over the difficulty buttons.
    engine::Handle<engine::GameObject> HardButtonLockOverlay;
    engine::Handle<engine::GameObject> NightmareButtonLockOverlay;
    // The card's own, taken when it is created.
    engine::Handle<engine::Animator> Animator;
    engine::Handle<engine::Image> Background;

    virtual void SetupLockOverlay(const Model::LevelScriptableObject& level, MainMenu2* menu);
    virtual void Setup(const Model::LevelScriptableObject& level, MainMenu2* menu, Clicked onClick,
                       ShowDifficultiesEvent onShowDifficulties);

    void ShowDifficulties();
    void ShowDetails();
    void PlayClassic();
    void PlayHard();
    void PlayNightmare();
    void PlayChallenge();

protected:
    void OnCreate() override;

private:
    void Play(Model::Difficulty difficulty);
    void PostUnlock();
    void ShowPicture(const engine::Handle<engine::Image>& image, const std::string& path);
};

}  // namespace QuarnSoftware::Dunmarch::UI
