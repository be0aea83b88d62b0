// The match music: state tracks, cross-fades, the low-health heartbeat and the stings.
#include "match/GameStateMusicPlayer.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSource.h"
#include "player/PlayerHealth.h"
#include "tests/core/RuntimeFixture.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using Audio::GameStateMusicPlayer;
using EventType = RoundSpawner::RoundEventType;

// The reference carries both the name and a clip already in memory, so no test has to wait for a
// load.
engine::AssetRef<engine::AudioClip> Clip(const std::string& name, float length = 60) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->Name = name;
    clip->Length = length;
    return {name, clip};
}

// Straight lines: the volume follows the fade's progress.
Model::Curve Line(float from, float to) {
    // Both tangents of each key equal the slope, which makes the curve between them a straight
    // line: Line(1, 0) gives 0.75 after a quarter.
    const float slope = to - from;
    return Model::Curve({{0, from, slope, slope}, {1, to, slope, slope}});
}

class GameStateMusicPlayerTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // The round and the health stay inactive. The tests use them only as holders of events and
        // state and raise the events by hand, so no running match interferes with the music.
        round = &Prepare<RoundSpawner>("Round (never created)");
        health = &Prepare<PlayerHealth>("Health (never created)");
        // Inactive only for now: it is switched on near the end of SetUp, when its sources, clips,
        // curves and event holders are in place.
        music = &Prepare<GameStateMusicPlayer>("Music");
        engine::GameObject& object = music->GetGameObject();
        for (int i = 0; i < 2; ++i) {
            sources[i] = &AddSource(object, "Music " + std::to_string(i));
            music->BlendedAudioSources.push_back(sources[i]);
        }
        oneShot = &AddSource(object, "Stings");
        heartbeat = &AddSource(object, "Heartbeat");
        music->OneShotAudioSource = oneShot;
        music->HeartbeatAudioSource = heartbeat;
        music->SpawningClips = {Clip("Spawning")};
        music->BossClips = {Clip("Boss")};
        music->LowHealthClips = {Clip("Low Health")};
        music->LoseClips = {Clip("Lose")};
        music->VictoryClips = {Clip("Victory")};
        music->HeartbeatClips = {Clip("Beat", 1.0f)};
        // A single sting for the one-shot source, not to be confused with VictoryClips, the
        // looping track of the victory state.
        music->VictoryClip = Clip("Round Won", 2);
        music->DeathClip = Clip("Died", 2);
        music->FadeOutCurve = Line(1, 0);
        music->FadeInCurve = Line(0, 1);
        music->RoundSpawner = round;
        music->PlayerHealth = health;
        object.SetActive(true);
        world.Step(kFrame);
    }

    engine::AudioSource& AddSource(engine::GameObject& parent, const std::string& name) {
        auto& source =
            world.CreateGameObject(name, &parent.GetTransform()).AddComponent<engine::AudioSource>();
        source.PlayOnAwake = false;
        return source;
    }

    // The clip of the source now playing the music.
    std::string Current() const {
        // Looks at the source chosen last, not at the louder one: just after a change the new
        // track is still silent.
        const engine::AudioClip* clip = sources[music->LastPlayedIndex]->GetClip();
        return clip ? clip->Name : std::string();
    }
    // Seconds of a whole cross-fade and a little.
    void FinishFade() { StepTo(Now() + 3.25f); }

    RoundSpawner* round = nullptr;
    PlayerHealth* health = nullptr;
    GameStateMusicPlayer* music = nullptr;
    engine::AudioSource* sources[2] = {};
    engine::AudioSource* oneShot = nullptr;
    engine::AudioSource* heartbeat = nullptr;
};

TEST_F(GameStateMusicPlayerTest, CreationSetsTheSourcesUp) {
    for (engine::AudioSource* source : sources) {
        EXPECT_TRUE(source->Loop);
        EXPECT_EQ(source->Volume(), 0);
    }
    EXPECT_FALSE(oneShot->Loop);
    EXPECT_EQ(oneShot->Volume(), 1);
    EXPECT_FLOAT_EQ(music->Wait1, 1.0f / 30.0f);
}

TEST_F(GameStateMusicPlayerTest, ConsecutiveTracksCrossFadeBetweenTheSources) {
    music->PlayFrom(music->SpawningClips);
    // The two sources take turns, the first track on source 1 and the next on source 0, so the
    // outgoing track can fade while the new one rises.
    EXPECT_EQ(music->LastPlayedIndex, 1);
    StepTo(Now() + 1.5f);
    EXPECT_NEAR(sources[1]->Volume(), 0.5f, 0.05f);
    FinishFade();
    EXPECT_EQ(sources[1]->Volume(), 1);
    music->PlayFrom(music->BossClips);
    EXPECT_EQ(music->LastPlayedIndex, 0);
    StepTo(Now() + 1.5f);
    // Half-way through the 3 s fade both lines stand at 0.5, one rising and one falling. The
    // tolerance leaves room for a volume that changes in steps.
    EXPECT_NEAR(sources[0]->Volume(), 0.5f, 0.05f);
    EXPECT_NEAR(sources[1]->Volume(), 0.5f, 0.05f);
    FinishFade();
    EXPECT_EQ(sources[0]->Volume(), 1);
    EXPECT_EQ(sources[1]->Volume(), 0);
    EXPECT_EQ(sources[0]->GetClip()->Name, "Boss");
    EXPECT_TRUE(sources[0]->IsPlaying());
}

TEST_F(GameStateMusicPlayerTest, EachStateHasItsTrack) {
    struct Case {
        GameState from;
        GameState to;
        const char* track;  // nullptr: the music goes on unchanged
    };
    // Going from the boss back to spawning, or on to the pause between rounds, leaves the music
    // alone. Spawning gets its track again only when it follows that pause.
    for (const Case& c : {Case{GameState::BETWEEN_ROUNDS, GameState::SPAWNING, "Spawning"},
                          Case{GameState::SPAWNING, GameState::BOSS_ALIVE, "Boss"},
                          Case{GameState::BOSS_ALIVE, GameState::SPAWNING, nullptr},
                          Case{GameState::BOSS_ALIVE, GameState::BETWEEN_ROUNDS, nullptr},
                          Case{GameState::BETWEEN_ROUNDS, GameState::SPAWNING, "Spawning"},
                          Case{GameState::SPAWNING, GameState::LOW_HEALTH, "Low Health"},
                          Case{GameState::SPAWNING, GameState::LOSE, "Lose"},
                          Case{GameState::SPAWNING, GameState::VICTORY, "Victory"}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.from)) + " -> " +
                     std::to_string(static_cast<int>(c.to)));
        music->PlayFrom(music->SpawningClips);
        // A marker clip in the playing source shows whether it was touched: a track put on it
        // would replace "Before", even if that track were the same one as earlier.
        sources[music->LastPlayedIndex]->SetClip(Clip("Before").asset);
        const int index = music->LastPlayedIndex;
        // The new state comes first and the old one second. No frame is stepped, so index and clip
        // have to change within the event itself.
        round->OnGameStateChange.Invoke(c.to, c.from);
        if (c.track) {
            EXPECT_NE(music->LastPlayedIndex, index);
            EXPECT_EQ(Current(), c.track);
        } else {
            EXPECT_EQ(music->LastPlayedIndex, index);
            EXPECT_EQ(Current(), "Before");
        }
    }
}

TEST_F(GameStateMusicPlayerTest, LowHealthBetweenRoundsChangesNothing) {
    music->PlayFrom(music->SpawningClips);
    // No state was set on the round, so it still counts as between rounds: the track must stay and
    // no heartbeat may start.
    health->OnLowHealth.Invoke(true);
    EXPECT_EQ(Current(), "Spawning");
    EXPECT_FALSE(heartbeat->IsPlaying());
    EXPECT_FALSE(music->IsInvoking(GameStateMusicPlayer::PLAY_HEARTBEAT));
}

TEST_F(GameStateMusicPlayerTest, LowHealthPlaysItsTrackAndABeatEveryHalfClip) {
    // Low health is ignored between rounds, so the round has to be spawning before the event is
    // raised.
    round->SetGameState(GameState::SPAWNING);
    health->OnLowHealth.Invoke(true);
    EXPECT_EQ(Current(), "Low Health");
    // The first beat sounds with the event itself, not half a clip later.
    EXPECT_EQ(heartbeat->Voices().size(), 1u);
    // The 1 s beat repeats every 0.5 s, so two overlap.
    StepTo(Now() + 0.5f);
    EXPECT_EQ(heartbeat->Voices().size(), 2u);
    // Back above the threshold: the round's track again, the heartbeat goes on.
    health->OnLowHealth.Invoke(false);
    EXPECT_EQ(Current(), "Spawning");
    EXPECT_TRUE(music->IsInvoking(GameStateMusicPlayer::PLAY_HEARTBEAT));
}

TEST_F(GameStateMusicPlayerTest, RoundEndAndDeathStopTheHeartbeatAndPlayTheirSting) {
    struct Case {
        EventType type;
        const char* sting;
    };
    for (const Case& c : {Case{EventType::END, "Round Won"}, Case{EventType::PLAYER_DIE, "Died"}}) {
        SCOPED_TRACE(c.sting);
        // Clears the sting of the row before, so that the single voice found below belongs to this
        // row.
        oneShot->Stop();
        round->SetGameState(GameState::SPAWNING);
        health->OnLowHealth.Invoke(true);
        // Makes sure there is a heartbeat to stop; otherwise its absence afterwards would prove
        // nothing.
        ASSERT_TRUE(music->IsInvoking(GameStateMusicPlayer::PLAY_HEARTBEAT));
        round->OnRoundEvent.Invoke(c.type, "message");
        EXPECT_FALSE(music->IsInvoking(GameStateMusicPlayer::PLAY_HEARTBEAT));
        const auto voices = oneShot->Voices();
        ASSERT_EQ(voices.size(), 1u);
        EXPECT_EQ(voices.front().clip->Name, c.sting);
    }
    // Other events play nothing.
    oneShot->Stop();
    round->OnRoundEvent.Invoke(EventType::START, "Starting Level 2");
    round->OnRoundEvent.Invoke(EventType::BOSS_SPAWN, "BOSS LEVEL!");
    EXPECT_TRUE(oneShot->Voices().empty());
}

TEST_F(GameStateMusicPlayerTest, HeartbeatClipWithoutLengthStopsTheHeartbeat) {
    // Beats repeat every half clip, so a length of 0 would mean an interval of 0. The player warns
    // and schedules nothing instead.
    music->HeartbeatClips = {Clip("Broken", 0)};
    music->PlayHeartbeat();
    EXPECT_FALSE(music->IsInvoking(GameStateMusicPlayer::PLAY_HEARTBEAT));
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "has no length"), 1u);
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
