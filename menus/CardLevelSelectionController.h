#pragma once
// The card front end of the level selection: mode tabs (time trial, endless, weekly challenge)
// over scroll lists filled with pooled level cards, one card every CreateCardDelay, or with the
// single challenge card. Choosing a card's difficulty writes the level and difficulty into the
// game state and opens the power-up loadout, which starts the match. The challenge costs a token,
// bought for GP or earned with a rewarded video.
//
// Sources by concern:
//   CardLevelSelectionController.cpp        tabs, card creation, card flips
//   CardLevelSelectionController_Play.cpp   playing a level, challenge tokens and videos

#include <memory>
#include <string>
#include <vector>

#include "core/AdType.h"
#include "core/GameMode.h"
#include "core/LevelScriptableObject.h"
#include "engine/base/Event.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Routine.h"
#include "ui_toolkit/Page.h"
#include "ui_toolkit/TabbedPanel.h"

namespace QuarnSoftware::Dunmarch::UI::IAP {
class VideoAdPlayer;
}

namespace QuarnSoftware::Dunmarch::UI {

class BuyMoreCurrencyModal;
class LevelCard;
class MainMenu2;
class PowerupSelectionModal;

class CardLevelSelectionController : public engine::Component {
    DUNMARCH_COMPONENT(CardLevelSelectionController)
public:
    using Level = Model::LevelScriptableObject;

    static constexpr const char* LEVEL_POOL = "Level Cards";
    static constexpr const char* CHALLENGE_LEVEL_POOL = "Challenge Level Cards";
    static constexpr const char* FLIPPED_STATE = "Location Card Flip";
    // The content panel the clearing of Setup leaves alone.
    static constexpr int UNCLEARED_PANEL = 3;

    engine::Handle<UI::MainMenu2> MainMenu;
    engine::Handle<UI::PowerupSelectionModal> PowerupSelectionModal;
    // Card template objects of the two pools (kept inactive in the scene).
    engine::Handle<engine::GameObject> LevelPrefab;
    engine::Handle<engine::GameObject> ChallengeLevelPrefab;
    engine::Handle<QuarnSoftware::UI::Utility::Page> PurchaseChallengeTokensModal;
    engine::Handle<UI::BuyMoreCurrencyModal> BuyMoreCurrencyModal;
    // May be absent.
    engine::Handle<IAP::VideoAdPlayer> AdPlayer;
    // The level catalogue in display order.
    std::vector<engine::AssetRef<Level>> Levels;
    // Scene reference only.
    engine::Handle<engine::Component> ChallengeController;
    // Milliseconds before the first card and after each card.
    int CreateCardDelay = 100;
    Model::GameMode GameMode = Model::GameMode::ENDLESS;
    // Tab 0 time trial, 1 endless, 2 challenge.
    engine::Handle<QuarnSoftware::UI::Tabs::TabbedPanel> TabbedPanel;
    engine::RoutineHandle CreateCardsCoroutine;
    engine::Handle<engine::ObjectPool> LevelPool;
    engine::Handle<engine::ObjectPool> ChallengeLevelPool;

    void GameModeChanged(int index);
    void Play(const std::string& SceneName);
    void OnShowLevelCard(LevelCard& card);
    void PlayChallenge();
    void PurchaseChallengeAttempt();
    void ShowAdForChallengeToken();
    void OnAdClosed(Model::API::AdType WatchType, bool Success);
    static int GetTabIndexFromGameMode(Model::GameMode gameMode);

protected:
    void OnStart() override;
    void OnDestroyed() override;

private:
    void CreatePools();
    void Setup();
    void ClearPanels();
    engine::Routine CreateCards();
    // False when no card was placed.
    bool PlaceChallengeCard();
    engine::RectTransform* SelectedContent(bool scrollContent) const;
    std::string ChallengeLevel() const;
    void PushLoadout();
    void HandleTokenPurchase(bool success, const std::string& error);

    engine::EventToken m_TabToken;
    engine::EventToken m_AdToken;
};

}  // namespace QuarnSoftware::Dunmarch::UI
