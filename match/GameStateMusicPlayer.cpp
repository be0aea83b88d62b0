/*
 * Chooses and blends the music of a match from three inputs: state changes and round events of the
 * round spawner, and the low-health event of the player. State and health changes lead to
 * PlayFrom, which swaps the two looping sources and starts one routine to fade the old track out
 * and one to fade the new one in. The heartbeat runs beside this as a delayed call that schedules
 * itself again. Round ends and deaths cancel that call and play a single clip on a third source.
 */
#include "match/GameStateMusicPlayer.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/World.h"
#include "match/WhileAlive.h"
#include "player/PlayerHealth.h"

namespace QuarnSoftware::Dunmarch::Audio {

using M = GameStateMusicPlayer;

const engine::TypeInfo& GameStateMusicPlayer::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<M, engine::Component>("GameStateMusicPlayer", [](auto& t) {
            t.Field("BlendedAudioSources", &M::BlendedAudioSources)
                .Field("OneShotAudioSource", &M::OneShotAudioSource)
                .Field("HeartbeatAudioSource", &M::HeartbeatAudioSource)
                .Field("HeartbeatClips", &M::HeartbeatClips)
                .Field("SpawningClips", &M::SpawningClips)
                .Field("BossClips", &M::BossClips)
                .Field("LowHealthClips", &M::LowHealthClips)
                .Field("LoseClips", &M::LoseClips)
                .Field("VictoryClips", &M::VictoryClips)
                .Field("FadeOutCurve", &M::FadeOutCurve)
                .Field("FadeInCurve", &M::FadeInCurve)
                .Field("AudioFadeFPS", &M::AudioFadeFPS)
                .Field("FadeDuration", &M::FadeDuration)
                .Field("VictoryClip", &M::VictoryClip)
                .Field("DeathClip", &M::DeathClip)
                .Field("RoundSpawner", &M::RoundSpawner)
                .Field("PlayerHealth", &M::PlayerHealth)
                .Method("PlayHeartbeat", &M::PlayHeartbeat)
                .Method("PlayLowHealthClip", &M::PlayLowHealthClip);
        });
    return type;
}

void GameStateMusicPlayer::OnCreate() {
    if (Dunmarch::RoundSpawner* round = RoundSpawner.Get()) {
        round->OnGameStateChange.Subscribe(
            WhileAlive(*this, [](M& self, GameState newState, GameState oldState) {
                self.OnGameStateChange(newState, oldState);
            }));
        round->OnRoundEvent.Subscribe(
            WhileAlive(*this, [](M& self, Dunmarch::RoundSpawner::RoundEventType type,
                                 const std::string& message) { self.HandleRoundEvents(type, message); }));
    }
    if (Dunmarch::PlayerHealth* health = PlayerHealth.Get())
        health->OnLowHealth.Subscribe(
            WhileAlive(*this, [](M& self, bool dropped) { self.OnLowHealthReached(dropped); }));
    // The rate is a divisor below, so zero or less is replaced. At 30 the fade steps are about
    // 0.033 s apart, some 90 steps for a 3 s fade.
    if (AudioFadeFPS <= 0) {
        engine::Log::Warning("GameStateMusicPlayer " + Name() + ": AudioFadeFPS must be above 0; using 30");
        AudioFadeFPS = 30;
    }
    Wait1 = 1.0f / static_cast<float>(AudioFadeFPS);
    Wait2 = Wait1;
    if (BlendedAudioSources.size() != 2)
        engine::Log::Warning("GameStateMusicPlayer " + Name() + " needs two BlendedAudioSources");
    // Both sources start silent because the fades look at the current volume: FadeIn runs only
    // below 1 and FadeOut only above 0. Source returns null for a missing entry, so a short list
    // is tolerated here.
    for (int i = 0; i < 2; ++i) {
        if (engine::AudioSource* source = Source(i)) {
            source->Loop = true;
            source->SetVolume(0);
        }
    }
    if (engine::AudioSource* oneShot = OneShotAudioSource.Get()) {
        oneShot->Loop = false;
        oneShot->SetVolume(1);
    }
}

void GameStateMusicPlayer::OnGameStateChange(GameState newState, GameState oldState) {
    switch (newState) {
        case GameState::SPAWNING:
            // A time-trial boss round runs straight into the next round: its music goes on.
            if (oldState != GameState::BOSS_ALIVE)
                PlayFrom(SpawningClips);
            break;
        case GameState::BOSS_ALIVE:
            PlayFrom(BossClips);
            break;
        case GameState::LOW_HEALTH:
            PlayFrom(LowHealthClips);
            break;
        case GameState::LOSE:
            PlayFrom(LoseClips);
            break;
        case GameState::VICTORY:
            PlayFrom(VictoryClips);
            break;
        // No new track is chosen; what is playing carries on into the pause.
        case GameState::BETWEEN_ROUNDS:
            break;
    }
}

void GameStateMusicPlayer::OnLowHealthReached(bool DroppedBelow) {
    const Dunmarch::RoundSpawner* round = RoundSpawner.Get();
    // Without a round spawner the state counts as BETWEEN_ROUNDS, so health changes then leave the
    // music alone.
    const GameState state = round ? round->GetGameState() : GameState::BETWEEN_ROUNDS;
    if (state == GameState::BETWEEN_ROUNDS)
        return;
    if (DroppedBelow) {
        CancelInvoke();
        PlayLowHealthClip();
        PlayHeartbeat();
    } else {
        // Replays the track of the current match state. Passing LOW_HEALTH as the old state
        // matters for SPAWNING, which would keep the running track if the old state were
        // BOSS_ALIVE.
        OnGameStateChange(state, GameState::LOW_HEALTH);
    }
}

void GameStateMusicPlayer::PlayLowHealthClip() {
    PlayFrom(LowHealthClips);
}

void GameStateMusicPlayer::PlayHeartbeat() {
    // Keeps a single chain of beats: without this, a second call while one is pending would leave
    // two chains running.
    CancelInvoke(PLAY_HEARTBEAT);
    engine::AudioSource* source = HeartbeatAudioSource.Get();
    if (!source || HeartbeatClips.empty())
        return;
    // The upper bound is exclusive, so three clips give index 0, 1 or 2; the empty list has
    // already returned above.
    const auto& chosen = HeartbeatClips[static_cast<std::size_t>(
        engine::Random::Shared().Range(0, static_cast<int>(HeartbeatClips.size())))];
    CurrentHeartbeatClip = chosen.asset;
    const float length = CurrentHeartbeatClip ? CurrentHeartbeatClip->Length : 0.0f;
    // Written as a negation so that NaN is caught along with zero and negative lengths. A clip
    // that did not load counts as length 0.
    if (!(length > 0)) {
        // A beat every frame would be noise; bad clip data ends the heartbeat.
        engine::Log::Warning("Heartbeat clip \"" + chosen.path + "\" has no length; the heartbeat stops");
        return;
    }
    source->PlayOneShot(CurrentHeartbeatClip);
    // Half a clip apart, so that beats overlap.
    Invoke(PLAY_HEARTBEAT, length / 2, [this] { PlayHeartbeat(); });
}

void GameStateMusicPlayer::HandleRoundEvents(Dunmarch::RoundSpawner::RoundEventType Type,
                                             const std::string&) {
    using Type_ = Dunmarch::RoundSpawner::RoundEventType;
    if (Type != Type_::PLAYER_DIE && Type != Type_::END)
        return;
    // Drops the pending PlayHeartbeat call, which ends its chain, before the closing clip sounds.
    CancelInvoke();
    PlaySting(Type == Type_::PLAYER_DIE ? DeathClip : VictoryClip);
}

void GameStateMusicPlayer::PlaySting(const engine::AssetRef<engine::AudioClip>& clip) {
    engine::AudioSource* source = OneShotAudioSource.Get();
    if (source && clip.asset)
        source->PlayOneShot(clip.asset);
}

void GameStateMusicPlayer::PlayFrom(const ClipList& clips) {
    // Unfinished fades must stop before new ones start, since the two sources swap roles and an
    // old routine would write volumes against the new one.
    StopRoutine(FadeInCoroutine);
    StopRoutine(FadeOutCoroutine);
    if (engine::AudioSource* current = Source(LastPlayedIndex))
        FadeOutCoroutine = StartRoutine(FadeOut(current));
    // Switches between 0 and 1. The index starts at 0, so the first track plays on source 1 while
    // the fade-out of the still silent source 0 ends at once.
    LastPlayedIndex = LastPlayedIndex == 1 ? 0 : 1;
    engine::AudioSource* next = Source(LastPlayedIndex);
    // The old track is already fading by now, so an empty clip list fades the music to silence.
    if (!next || clips.empty())
        return;
    const auto& chosen =
        clips[static_cast<std::size_t>(engine::Random::Shared().Range(0, static_cast<int>(clips.size())))];
    next->SetClip(chosen.asset);
    next->Play();
    FadeInCoroutine = StartRoutine(FadeIn(next));
}

engine::AudioSource* GameStateMusicPlayer::Source(int index) const {
    if (index < 0 || index >= static_cast<int>(BlendedAudioSources.size()))
        return nullptr;
    return BlendedAudioSources[static_cast<std::size_t>(index)].Get();
}

float GameStateMusicPlayer::FadeProgress(float startTime) const {
    // A duration of zero or less counts as finished: the fade jumps to the end of its curve in one
    // step.
    if (!(FadeDuration > 0))
        return 1;
    // Elapsed share of the fade, 1.5 s of 3 s being 0.5. It grows past 1, so the fades cap it
    // before reading their curves.
    return (GetWorld().Time().Now() - startTime) / FadeDuration;
}

engine::Routine GameStateMusicPlayer::FadeOut(engine::Handle<engine::AudioSource> source) {
    const float start = GetWorld().Time().Now();
    // The handle is tested again after each wait, so a source that has gone away ends the fade.
    while (source && source->Volume() > 0) {
        const float progress = std::min(FadeProgress(start), 1.0f);
        source->SetVolume(FadeOutCurve.Evaluate(progress));
        // Ends the fade even if the curve does not come down to 0 at progress 1; the volume test
        // alone would then loop forever.
        if (progress >= 1)
            co_return;
        co_await engine::wait::Seconds{Wait1};
    }
}

engine::Routine GameStateMusicPlayer::FadeIn(engine::Handle<engine::AudioSource> source) {
    const float start = GetWorld().Time().Now();
    // Mirror of FadeOut: a volume of 1 reached early ends the loop, and progress 1 ends it
    // whatever the curve gives.
    while (source && source->Volume() < 1) {
        const float progress = std::min(FadeProgress(start), 1.0f);
        source->SetVolume(FadeInCurve.Evaluate(progress));
        if (progress >= 1)
            co_return;
        co_await engine::wait::Seconds{Wait2};
    }
}

}  // namespace QuarnSoftware::Dunmarch::Audio
