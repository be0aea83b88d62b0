#pragma once
// The last step before a match: up to two power-ups (one in time trial and in the weekly
// challenge) are equipped and may be boosted, while the level scene loads with its activation
// held. Ready reports the match start to the backend and lets the scene activate at once.
//
// A visit: Setup (held load starts) -> toggles and boosts -> Ready. Creation clears every
// equipped and boosted flag, so each visit to the main menu starts with none.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/PowerupUnlockStatus.h"
#include "ui_toolkit/Page.h"

namespace QuarnSoftware::Dunmarch::UI {

class BuyMoreCurrencyModal;
class GunLockedChecker;
class LockOverlay;
class MainMenu2;

class PowerupSelectionModal : public QuarnSoftware::UI::Utility::Page, public PowerupUnlockStatus {
    DUNMARCH_COMPONENT(PowerupSelectionModal)
public:
    // The widgets of one power-up; filled in the scene.
    struct PowerupUIContainer {
        static const engine::TypeInfo& StaticType();

        engine::Handle<engine::Image> EquippedImage;
        engine::Handle<engine::GameObject> BoostedParticleSystem;
        engine::Handle<engine::Button> BoostButton;
        engine::Handle<UI::LockOverlay> LockOverlay;

        // The equipped marker; unequipped also hides the boost particles.
        void SetEquipped(bool Equipped);
        // The particles show a boost; a boosted power-up cannot be boosted again.
        void SetBoosted(bool Boosted);
        void SetUnlockLevel(int Level);
    };

    static constexpr const char* TIME_TRIAL_TITLE = "Select a Powerup";
    static constexpr const char* TIME_TRIAL_SUBTITLE = "Select a powerup to activate during the game.";
    static constexpr const char* NON_TIME_TRIAL_TITLE = "Select Powerups";
    static constexpr const char* NON_TIME_TRIAL_SUBTITLE =
        "Select up to 2 powerups to activate during the game.";
    static constexpr const char* LOADING_COMPLETE = "Loading Complete";
    static constexpr const char* BOOSTING = "Boosting";
    // A held load stops at 0.9, so this means everything but the activation is done.
    static constexpr float READY_PROGRESS = 0.89f;
    // GP the client asks for before sending a boost (the backend charges the real price).
    static constexpr int GROUP_1_BOOST_PRICE = 25;
    static constexpr int GROUP_2_BOOST_PRICE = 35;

    PowerupUIContainer HealthPowerupUI;
    PowerupUIContainer DoubleDamagePowerupUI;
    PowerupUIContainer DoubleExperiencePowerupUI;
    PowerupUIContainer GrenadePowerupUI;
    PowerupUIContainer RapidFirePowerupUI;
    PowerupUIContainer InvulnerabilityPowerupUI;
    PowerupUIContainer PerfectAimPowerupUI;
    engine::Handle<engine::Text> Title;
    engine::Handle<engine::Text> Subtitle;
    engine::Handle<engine::Button> ReadyButton;
    engine::Handle<engine::Image> ReadyCheckImage;
    engine::Handle<engine::Text> LoadingText;
    engine::Handle<engine::Animator> LoadingAnimator;
    // Shown when GP for a boost are short.
    engine::Handle<UI::BuyMoreCurrencyModal> BuyMoreCurrencyModal;
    std::vector<engine::Handle<GunLockedChecker>> UnlockableCheckers;
    engine::Handle<UI::MainMenu2> MainMenu;
    // Handed to every checker.
    engine::Handle<UI::BuyMoreCurrencyModal> Modal;
    std::shared_ptr<engine::SceneLoadOperation> LoadLevelOperation;
    // Empty unless a boost purchase is under way.
    std::string BoostingPowerup;
    int EquippedCount = 0;

    void Setup();
    void TogglePowerup(const std::string& Powerup);
    void BoostPowerup(const std::string& Powerup);
    void HandleClick();
    void SetupEquippedStatus();
    void SetupBoostedStatus();
    void ResetAllBoosts();
    void SetupUnlockedStatus() override;
    void Unlock(const std::string& key);
    int GetMaxEquippedCount() const;
    static bool IsEquippedOrBoosted(const std::string& key);
    // The price asked locally before a boost; 0 for a power-up the client knows no price of.
    static int LocalBoostPrice(const std::string& Powerup);

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    using NamedContainer = std::pair<const char*, PowerupUIContainer*>;
    std::array<NamedContainer, 7> Containers();
    void Toggle(const std::string& key);
    void HandleBoostAnswer(bool success, const std::string& message);
    void StartLevelLoad();
};

}  // namespace QuarnSoftware::Dunmarch::UI
