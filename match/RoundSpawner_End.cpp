// The player's death, the extra life and the end of the match.
#include "core/Pauser.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "match/NavMeshAgentSpawner.h"
#include "match/RoundCollaborators.h"
#include "match/RoundSpawner.h"
#include "player/Player.h"
#include "player/PlayerAction.h"
#include "player/PlayerControllerMovement.h"
#include "player/PlayerTouchMovement.h"

namespace QuarnSoftware::Dunmarch {

void RoundSpawner::OnPlayerDeath(const std::string& Id) {
    if (m_MatchEnding) {
        engine::Log::Info("Death of player " + Id + " ignored: the match is ending");
        return;
    }
    RaiseRoundEvent(RoundEventType::PLAYER_DIE, engine::Format(PlayerDieMessage, Level));
    if (Utility::Pauser* pauser = Pauser.Get())
        pauser->PauseAll();
    // The offer is made once: ShowedAdForLife is set before the modal opens and is not cleared
    // here. The early return leaves the spawner running but the game paused until OnCompletedAd
    // brings the answer.
    if (!ShowedAdForLife && ShowAdForLife && OptInAdModal) {
        ShowedAdForLife = true;
        m_AwaitingAdAnswer = true;
        OptInAdModal->Show();
        return;
    }
    if (Spawner)
        Spawner->StopSpawning();
    if (AllPlayersDead())
        EndGame();
}

void RoundSpawner::OnCompletedAd(bool Completed) {
    engine::Log::Info(std::string("On ad completed status: ") + (Completed ? "True" : "False"));
    // An answer counts only while an offer is open, so a second callback for the same offer stops
    // here, and so does one that comes after the match began to end.
    if (m_MatchEnding || !m_AwaitingAdAnswer) {
        engine::Log::Info("Ad answer ignored: no extra life is being offered");
        return;
    }
    m_AwaitingAdAnswer = false;
    if (Completed) {
        // The loop runs over a copy, so it stays valid even if granting a life leads to a change
        // of Players.
        const auto players = Players;
        for (const engine::Handle<Player>& player : players) {
            if (player)
                player->GrantLife();
        }
        if (Utility::Pauser* pauser = Pauser.Get())
            pauser->ResumeAll();
        return;
    }
    if (Spawner)
        Spawner->StopSpawning();
    EndGame();
}

void RoundSpawner::EndGameSuccess() {
    EndGame(true);
}

void RoundSpawner::EndGame() {
    if (Spawner)
        Spawner->KillAllEnemies();
    EndGame(false);
}

void RoundSpawner::EndGame(bool IsVictory) {
    if (m_GameEnded) {
        engine::Log::Info("The match has ended already");
        return;
    }
    // Set before the steps below, so that a call coming back in from one of them stops at the
    // check above.
    m_GameEnded = true;
    BeginMatchEnd();
    // EndTimeTrial schedules this call two seconds ahead. Cancelling it keeps a match that ended
    // some other way in the meantime from getting a second end call.
    CancelInvoke("EndGameSuccess");
    DisablePlayerControls();
    SetGameState(IsVictory ? GameState::VICTORY : GameState::LOSE);
    if (MatchEndScreen* screen = EndMatchController.Get())
        screen->EndGame(IsVictory);
    else
        engine::Log::Warning("RoundSpawner " + Name() + " has no end-of-match screen to show");
}

// From here on nothing may start a round or spawn a boss.
void RoundSpawner::BeginMatchEnd() {
    // StartRound and EndRound both test this flag, so a round start queued after the cancel below
    // is refused as well.
    m_MatchEnding = true;
    CancelInvoke(StartRoundMethod);
    if (Spawner)
        Spawner->CancelBossSpawns();
}

void RoundSpawner::DisablePlayerControls() {
    for (const engine::Handle<Player>& handle : Players) {
        Player* player = handle.Get();
        if (!player)
            continue;
        if (player->TouchMovement)
            player->TouchMovement->SetEnabled(false);
        if (player->Action)
            player->Action->SetEnabled(false);
        if (player->ControllerMovement)
            player->ControllerMovement->SetEnabled(false);
    }
}

// A handle without a player counts as dead, and an empty list gives true.
bool RoundSpawner::AllPlayersDead() const {
    for (const engine::Handle<Player>& player : Players) {
        if (player && !player->IsDead)
            return false;
    }
    return true;
}

}  // namespace QuarnSoftware::Dunmarch
