/*
 * Extends the level card with the challenge's name, description, a countdown to the next challenge
 * and the token status. Setup fills in the texts and starts StartUpdateTimeleft, which waits for a
 * recipe and then hands over to a coroutine that refreshes the labels once a second. When the time
 * is up the coroutine calls OnChallengeReset and ends. Disabling the card stops both the waiting
 * and the coroutine.
 */
#include "menus/ChallengeLevelCard.h"

#include "core/Constants.h"
#include "core/GameSpawnInfoScriptableObject.h"
#include "core/GlobalGameVariables.h"
#include "core/Utils.h"
#include "engine/base/FieldTable.h"
#include "engine/core/World.h"
#include "menus/ChallengeAnswer.h"
#include "menus/LockOverlay.h"

namespace QuarnSoftware::Dunmarch::UI {

using Utility::Constants;
using Utility::GlobalGameVariables;
using Utility::Utils;

const engine::TypeInfo& ChallengeLevelCard::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<ChallengeLevelCard, LevelCard>("ChallengeLevelCard", [](auto& t) {
            t.Field("TimeleftText", &ChallengeLevelCard::TimeleftText)
                .Field("NextFreeTokenText", &ChallengeLevelCard::NextFreeTokenText)
                .Method(START_UPDATE_TIMELEFT, &ChallengeLevelCard::StartUpdateTimeleft);
        });
    return type;
}

// The lock depends only on the player's level, so both parameters go unused. A player exactly at
// CHALLENGE_UNLOCK_LEVEL is let in.
void ChallengeLevelCard::SetupLockOverlay(const Model::LevelScriptableObject&, MainMenu2*) {
    if (UI::LockOverlay* overlay = LockOverlay.Get())
        overlay->GetGameObject().SetActive(Utils::GetPlayerLevel() < Constants::CHALLENGE_UNLOCK_LEVEL);
}

void ChallengeLevelCard::Setup(const Model::LevelScriptableObject& level, MainMenu2* menu, Clicked onClick,
                               ShowDifficultiesEvent onShowDifficulties) {
    // The base runs first, so the recipe's description replaces whatever it puts into FlavorText.
    LevelCard::Setup(level, menu, std::move(onClick), std::move(onShowDifficulties));
    const GlobalGameVariables& game = GlobalGameVariables::Instance();
    if (engine::Text* flavor = FlavorText.Get(); flavor && game.ChallengeGameSpawnInfo)
        flavor->SetText(game.ChallengeGameSpawnInfo->Description);
    StartUpdateTimeleft();
}

void ChallengeLevelCard::StartUpdateTimeleft() {
    const GlobalGameVariables& game = GlobalGameVariables::Instance();
    if (!game.ChallengeGameSpawnInfo) {
        // The recipe may still be on its way, so this tries again every second. The name given to
        // Invoke is the one OnDisabled cancels by.
        Invoke(START_UPDATE_TIMELEFT, 1.0f, [this] { StartUpdateTimeleft(); });
        return;
    }
    RemainingDuration = engine::SecondsBetween(GetWorld().Clock().UtcNow(), game.ChallengeExpireTime);
    if (engine::Text* name = LevelNameText.Get())
        name->SetText(game.ChallengeGameSpawnInfo->Name);
    ShowTimeLeft();
    // Setup can run again on a reused card; without this stop a second loop would update the same
    // labels and could report the reset twice.
    StopRoutine(UpdateTimeLeftCoroutine);
    UpdateTimeLeftCoroutine = StartRoutine(UpdateTimeleft());
}

void ChallengeLevelCard::ShowTimeLeft() {
    if (engine::Text* timeLeft = TimeleftText.Get())
        timeLeft->SetText(ChallengeTexts::TimeLeft(NEW_CHALLENGE_TEXT, RemainingDuration));
}

engine::Routine ChallengeLevelCard::UpdateTimeleft() {
    while (true) {
        // Tests the value from the previous pass, so the countdown is drawn at zero before the
        // reset is reported. With 0.4 seconds left, the next pass computes about -0.6 and shows
        // zero, and the one after that calls OnChallengeReset.
        if (RemainingDuration <= 0) {
            if (OnChallengeReset)
                OnChallengeReset();
            co_return;
        }
        const GlobalGameVariables& game = GlobalGameVariables::Instance();
        const engine::DateTime now = GetWorld().Clock().UtcNow();
        // Computed anew from the clock instead of subtracting a second, so late frames add no
        // drift and a changed expiry time is picked up on the next pass.
        RemainingDuration = engine::SecondsBetween(now, game.ChallengeExpireTime);
        RemainingTimeTilChallengeTokenRefresh = engine::SecondsBetween(now, game.ChallengeTokenRefreshTime);
        ShowTimeLeft();
        if (engine::Text* tokens = NextFreeTokenText.Get())
            tokens->SetText(ChallengeTexts::Tokens(CHALLENGE_TOKEN_FORMAT_SINGULAR,
                                                   CHALLENGE_TOKEN_FORMAT_PLURAL,
                                                   CHALLENGE_TOKEN_RECHARGE_FORMAT, game.ChallengeTokens,
                                                   RemainingTimeTilChallengeTokenRefresh));
        // This also bounds how stale the token count can get: a token spent or gained shows within
        // about a second.
        co_await engine::wait::Seconds(1.0f);
    }
}

void ChallengeLevelCard::OnDisabled() {
    // Either of the two may be active, depending on whether a recipe had arrived, so both are
    // ended; a card back in its pool must not keep counting.
    StopRoutine(UpdateTimeLeftCoroutine);
    CancelInvoke(START_UPDATE_TIMELEFT);
    LevelCard::OnDisabled();
}

}  // namespace QuarnSoftware::Dunmarch::UI
