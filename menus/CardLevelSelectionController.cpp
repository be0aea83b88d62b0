/*
 * Picking a tab sets GameMode, stores it, empties the panels and starts a coroutine that deals
 * pooled cards into the selected tab: one for each entry of Levels that offers the mode, or a
 * single card for the challenge. OnStart builds the pools and listens to the tabs before it forces
 * the remembered tab. GameMode is the shared state: card creation filters by it, and Play reads it
 * later to decide what a click means. Callbacks handed to cards and events hold a Handle, so they
 * do nothing once the controller is gone.
 */
#include "menus/CardLevelSelectionController.h"

#include <algorithm>

#include "core/Constants.h"
#include "core/GameSpawnInfoScriptableObject.h"
#include "core/GlobalGameVariables.h"
#include "core/PlatformServices.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "menus/BuyMoreCurrencyModal.h"
#include "menus/LevelCard.h"
#include "menus/MainMenu2.h"
#include "menus/PowerupSelectionModal.h"
#include "online/store/VideoAdPlayer.h"
#include "ui_toolkit/TabbedPanelContent.h"

namespace QuarnSoftware::Dunmarch::UI {

using Mode = Model::GameMode;
using Utility::GlobalGameVariables;

const engine::TypeInfo& CardLevelSelectionController::StaticType() {
    using C = CardLevelSelectionController;
    // Built on the first call and reused afterwards. The strings are the registered names and
    // stand apart from the C++ identifiers, so renaming a member does not rename its entry.
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<C, engine::Component>("CardLevelSelectionController", [](auto& t) {
            t.Field("MainMenu", &C::MainMenu)
                .Field("PowerupSelectionModal", &C::PowerupSelectionModal)
                .Field("LevelPrefab", &C::LevelPrefab)
                .Field("ChallengeLevelPrefab", &C::ChallengeLevelPrefab)
                .Field("PurchaseChallengeTokensModal", &C::PurchaseChallengeTokensModal)
                .Field("BuyMoreCurrencyModal", &C::BuyMoreCurrencyModal)
                .Field("AdPlayer", &C::AdPlayer)
                .Field("Levels", &C::Levels)
                .Field("ChallengeController", &C::ChallengeController)
                .Field("CreateCardDelay", &C::CreateCardDelay)
                .Field("GameMode", &C::GameMode)
                .Field("TabbedPanel", &C::TabbedPanel)
                .Method("GameModeChanged", &C::GameModeChanged)
                .Method("PlayChallenge", &C::PlayChallenge)
                .Method("PurchaseChallengeAttempt", &C::PurchaseChallengeAttempt)
                .Method("ShowAdForChallengeToken", &C::ShowAdForChallengeToken);
        });
    return type;
}

// The inverse of the modes table in GameModeChanged, so the two have to change together. Modes
// without a tab of their own, such as DEFENSE, fall to tab 0 along with TIME_TRIAL.
int CardLevelSelectionController::GetTabIndexFromGameMode(Mode gameMode) {
    switch (gameMode) {
        case Mode::CHALLENGE:
            return 2;
        case Mode::ENDLESS:
            return 1;
        default:
            return 0;
    }
}

void CardLevelSelectionController::OnStart() {
    CreatePools();
    engine::Preferences* preferences = Utility::PlatformServices::Preferences();
    // The stored number is that of the Mode, not the tab index, which is why it is cast and mapped
    // before a tab is forced. It falls back to 1 when there are no preferences or nothing has been
    // saved.
    const int stored = preferences ? preferences->GetInt(Utility::Constants::LAST_SELECTED_GAME_MODE, 1) : 1;
    // Scene calls of the tabs' event carry a fixed argument, so the index comes through a listener.
    if (auto* tabs = TabbedPanel.Get()) {
        // Added before ForceOnSelect, so that a change raised by the forced selection already
        // reaches GameModeChanged and fills the first tab.
        m_TabToken =
            tabs->OnChange.AddListener([self = engine::Handle<CardLevelSelectionController>(this)](int i) {
                if (CardLevelSelectionController* controller = self.Get())
                    controller->GameModeChanged(i);
            });
        tabs->ForceOnSelect(GetTabIndexFromGameMode(static_cast<Mode>(stored)));
    } else {
        engine::Log::Error("CardLevelSelectionController on '" + GetGameObject().Name() +
                           "' has no TabbedPanel");
    }
    if (IAP::VideoAdPlayer* ads = AdPlayer.Get()) {
        // The result of a video arrives only through this event; ShowAdForChallengeToken just
        // starts it.
        m_AdToken = ads->OnAdClosed.Subscribe([self = engine::Handle<CardLevelSelectionController>(this)](
                                                  Model::API::AdType type, bool success) {
            if (CardLevelSelectionController* controller = self.Get())
                controller->OnAdClosed(type, success);
        });
    }
}

// Both tokens are given back only if their source still exists; a handle that resolves to null
// leaves nothing to unhook.
void CardLevelSelectionController::OnDestroyed() {
    if (auto* tabs = TabbedPanel.Get())
        tabs->OnChange.RemoveListener(m_TabToken);
    if (IAP::VideoAdPlayer* ads = AdPlayer.Get())
        ads->OnAdClosed.Unsubscribe(m_AdToken);
}

void CardLevelSelectionController::CreatePools() {
    engine::PoolSettings settings;
    settings.grow = true;
    settings.createAllAtOnce = true;
    settings.shared = true;
    // One card per catalogue entry is enough for the largest list, a mode offered by every level.
    settings.size = static_cast<int>(Levels.size());
    if (engine::GameObject* prefab = LevelPrefab.Get())
        LevelPool = &engine::ObjectPool::GetOrCreate(GetWorld(), LEVEL_POOL, *prefab, settings);
    // The same settings are reused with only the size changed, since the challenge tab shows a
    // single card.
    settings.size = 1;
    if (engine::GameObject* prefab = ChallengeLevelPrefab.Get())
        ChallengeLevelPool =
            &engine::ObjectPool::GetOrCreate(GetWorld(), CHALLENGE_LEVEL_POOL, *prefab, settings);
}

// Maps the tab index to its mode, remembers it and rebuilds the cards. Index 1, for example, gives
// ENDLESS, which OnStart turns back into tab 1 in the next session.
void CardLevelSelectionController::GameModeChanged(int index) {
    static constexpr Mode modes[] = {Mode::TIME_TRIAL, Mode::ENDLESS, Mode::CHALLENGE};
    if (index >= 0 && index < 3) {
        GameMode = modes[index];
        if (engine::Preferences* preferences = Utility::PlatformServices::Preferences()) {
            preferences->SetInt(Utility::Constants::LAST_SELECTED_GAME_MODE, static_cast<int>(GameMode));
            preferences->Save();
        }
    } else {
        // An index without a mode is not saved, so the last real choice survives. Setup still
        // runs: it clears the panels, and CreateCards then ends without dealing a card.
        GameMode = Mode::UNKNOWN;
    }
    Setup();
}

void CardLevelSelectionController::Setup() {
    ClearPanels();
    // A run still dealing cards for the previous tab has to end here; otherwise it would go on
    // adding cards next to those of the new run.
    if (CreateCardsCoroutine)
        StopRoutine(CreateCardsCoroutine);
    CreateCardsCoroutine = StartRoutine(CreateCards());
}

// Deactivated cards return to their pools.
void CardLevelSelectionController::ClearPanels() {
    auto* tabs = TabbedPanel.Get();
    if (!tabs)
        return;
    // Goes through the panels of all tabs, not just the selected one, because the cards to remove
    // belong to the tab that was just left.
    for (std::size_t i = 0; i < tabs->ContentPanels.size(); ++i) {
        auto* panel = tabs->ContentPanels[i].Get();
        if (!panel || static_cast<int>(i) == UNCLEARED_PANEL)
            continue;
        engine::Transform* parent = &panel->GetGameObject().GetTransform();
        // With a scroll list the cards are children of its content; without one they sit directly
        // under the panel, as the challenge card does. A scroll list lacking content yields null
        // and the panel is skipped. Every child of the chosen parent is deactivated, card or not,
        // so fixed decoration must not be placed there.
        if (auto* scroll = panel->GetGameObject().GetComponentInChildren<engine::ScrollRect>(true)) {
            engine::RectTransform* content = scroll->Content.Get();
            parent = content ? &content->GetGameObject().GetTransform() : nullptr;
        }
        if (!parent)
            continue;
        // Iterates over a copy, because a card that returns to its pool on deactivation may leave
        // this parent and change the live list.
        const std::vector<engine::Transform*> children = parent->Children();
        for (engine::Transform* child : children)
            child->GetGameObject().SetActive(false);
    }
}

// Finds where cards go in the tab selected at the moment of the call: the scroll list's content
// for true, the panel's own rect for false. Any missing link, including an index outside
// ContentPanels, gives nullptr, so callers must check.
engine::RectTransform* CardLevelSelectionController::SelectedContent(bool scrollContent) const {
    auto* tabs = TabbedPanel.Get();
    if (!tabs)
        return nullptr;
    const int index = tabs->GetSelectedIndex();
    if (index < 0 || index >= static_cast<int>(tabs->ContentPanels.size()))
        return nullptr;
    auto* panel = tabs->ContentPanels[index].Get();
    if (!panel)
        return nullptr;
    if (!scrollContent)
        return panel->GetGameObject().GetComponent<engine::RectTransform>();
    auto* scroll = panel->GetGameObject().GetComponentInChildren<engine::ScrollRect>(true);
    return scroll ? scroll->Content.Get() : nullptr;
}

// Empty when no recipe is held.
std::string CardLevelSelectionController::ChallengeLevel() const {
    const auto& recipe = GlobalGameVariables::Instance().ChallengeGameSpawnInfo;
    return recipe ? recipe->Level : std::string();
}

engine::Routine CardLevelSelectionController::CreateCards() {
    // CreateCardDelay is in milliseconds and the wait takes seconds: 100 becomes 0.1.
    const float delay = static_cast<float>(CreateCardDelay) / 1000.0f;
    // Waiting before the first card means that switching tabs quickly stops the run before it has
    // taken anything from a pool.
    co_await engine::wait::Seconds{delay};
    if (GameMode == Mode::CHALLENGE) {
        if (PlaceChallengeCard())
            co_await engine::wait::Seconds{delay};
        co_return;
    }
    if (GameMode == Mode::UNKNOWN)
        co_return;
    // The click callbacks stay on pooled cards, which may outlive this controller, so they capture
    // a handle and not this.
    const engine::Handle<CardLevelSelectionController> self(this);
    // Levels that do not offer the mode are skipped without a wait, so gaps in the catalogue cause
    // no pauses. With five levels, three of them matching, and a delay of 100, the cards appear
    // after about 0.1, 0.2 and 0.3 seconds.
    for (std::size_t i = 0; i < Levels.size(); ++i) {
        const Level* level = Levels[i].get();
        if (!level || std::find(level->AvailableModes.begin(), level->AvailableModes.end(), GameMode) ==
                          level->AvailableModes.end())
            continue;
        engine::ObjectPool* pool = LevelPool.Get();
        engine::GameObject* object =
            pool ? pool->NextFree(engine::Vec3(0), engine::math::kIdentity) : nullptr;
        // Without a prefab there is no pool, and so no card; the loop carries on with the next
        // level.
        if (!object)
            continue;
        if (LevelCard* card = object->GetComponent<LevelCard>()) {
            card->Setup(
                *level, MainMenu.Get(),
                [self](const std::string& scene) {
                    if (auto* controller = self.Get())
                        controller->Play(scene);
                },
                [self](LevelCard& shown) {
                    if (auto* controller = self.Get())
                        controller->OnShowLevelCard(shown);
                });
        }
        if (engine::RectTransform* parent = SelectedContent(true)) {
            object->GetTransform().SetParent(&parent->GetTransform(), false);
            // A reused card may already have a place among the children; moving it to the end
            // keeps the list in the order of Levels.
            object->GetTransform().SetAsLastSibling();
        }
        co_await engine::wait::Seconds{delay};
    }
}

// Directly under the selected tab's panel, not into a scroll list.
bool CardLevelSelectionController::PlaceChallengeCard() {
    // Until a recipe has been received there is no level to look for, which is an ordinary state
    // and therefore not logged.
    if (!GlobalGameVariables::Instance().ChallengeGameSpawnInfo)
        return false;
    const std::string challengeLevel = ChallengeLevel();
    const Level* level = nullptr;
    for (const engine::AssetRef<Level>& entry : Levels) {
        // The recipe names its level by scene, so the catalogue is searched by SceneName and the
        // first match wins.
        if (entry && entry->SceneName == challengeLevel) {
            level = entry.get();
            break;
        }
    }
    if (!level) {
        engine::Log::Error("Challenge is set to level " + challengeLevel +
                           " but no level scriptable object found for that level!");
        return false;
    }
    engine::ObjectPool* pool = ChallengeLevelPool.Get();
    engine::GameObject* object = pool ? pool->NextFree(engine::Vec3(0), engine::math::kIdentity) : nullptr;
    if (!object)
        return false;
    if (LevelCard* card = object->GetComponent<LevelCard>()) {
        // The empty last argument leaves out the show callback: a lone card has no neighbours to
        // turn back.
        card->Setup(*level, MainMenu.Get(),
                    [self = engine::Handle<CardLevelSelectionController>(this)](const std::string& scene) {
                        if (auto* controller = self.Get())
                            controller->Play(scene);
                    },
                    {});
    }
    if (engine::RectTransform* panel = SelectedContent(false)) {
        object->GetTransform().SetParent(&panel->GetTransform(), false);
        // Centres on the anchor, since no list layout positions this card.
        if (auto* rect = object->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition({0, 0});
    }
    return true;
}

// Keeps at most one card turned over: when a card reports that it shows its difficulties, the
// others in the same list that are in FLIPPED_STATE are told to show their details again.
void CardLevelSelectionController::OnShowLevelCard(LevelCard& card) {
    engine::RectTransform* content = SelectedContent(true);
    if (!content)
        return;
    const std::vector<engine::Transform*> children = content->GetGameObject().GetTransform().Children();
    for (engine::Transform* child : children) {
        LevelCard* other = child->GetGameObject().GetComponent<LevelCard>();
        // Children that are not level cards are passed over, and so is the reporting card, which
        // would otherwise be turned straight back.
        if (!other || other == &card)
            continue;
        engine::Animator* animator = other->Animator.Get();
        if (animator && animator->CurrentStateName(0) == FLIPPED_STATE)
            other->ShowDetails();
    }
}

}  // namespace QuarnSoftware::Dunmarch::UI
