// The enemies' ambient sounds: the chance per check, the longest silence, the sound's placement.
#include "tests/match/MatchFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ObjectPool.h"
#include "match/AmbientAudioSoundPlayer.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

constexpr const char* kKind = "Simple Enemy";

class AmbientAudioSoundPlayerTest : public MatchFixture {
protected:
    // Sets the references while the objects wait for activation, then activates them together and
    // steps once, so start-up work is done before a test reads the player. A larger
    // limitSpeedFactor makes chance sounds rarer.
    AmbientAudioSoundPlayer& MakePlayer(float limitSpeedFactor = 3) {
        registry = &Prepare<AliveEnemyManager>("Alive Enemies");
        registry->SetJobExecutor(inlineJobs);
        auto& made = Prepare<AmbientAudioSoundPlayer>("Ambient");
        made.EnemyTracker = registry;
        made.AudioSourcePrefab = "Templates/Audio/Enemy Sound";
        made.LimitSpeedFactor = limitSpeedFactor;
        for (engine::GameObject* object : prepared)
            object->SetActive(true);
        Step();
        ambient = &made;
        return made;
    }

    // Enemies of the kind, each with one ambient clip, registered as spawned.
    void SpawnEnemies(int count) {
        // One clip is shared by all the enemies of the call; they stand 2 apart along x.
        auto clip = std::make_shared<engine::AudioClip>();
        clip->Name = "Groan";
        clip->Length = 1.5f;
        for (int i = 0; i < count; ++i) {
            engine::GameObject& object = world.CreateGameObject(kKind);
            object.GetTransform().SetPosition({static_cast<float>(i) * 2, 0, 5});
            auto& enemy = object.AddComponent<AI::Enemy>();
            enemy.AmbientSounds = {{"audio/Groan", clip}};
            enemies.push_back(&enemy);
            registry->OnEnemySpawn(enemy);
        }
    }

    // Game times of the kind's sounds over the given seconds, in frames of 1/60 s (a check every
    // second frame, 30 a second).
    std::vector<float> SoundsDuring(float seconds) {
        std::vector<float> times;
        // Starting from the current value keeps a sound played before the window out of the
        // result. Sounds are noticed by a change of this time after each frame, so two within one
        // frame would count once.
        float last = ambient->EnemyAudioConfigs[kKind].LastPlayTime;
        const float end = Now() + seconds;
        while (Now() < end) {
            world.Step(1.0f / 60.0f);
            const float played = ambient->EnemyAudioConfigs[kKind].LastPlayTime;
            if (played != last)
                times.push_back(played);
            last = played;
        }
        return times;
    }

    AmbientAudioSoundPlayer* ambient = nullptr;
    std::vector<AI::Enemy*> enemies;
};

TEST_F(AmbientAudioSoundPlayerTest, StartKnowsEveryKindAndTheChancePerEnemy) {
    MakePlayer();
    // At 30 checks a second, a chance of 1/2700 per enemy means one sound in 90 seconds on average
    // for a lone enemy.
    EXPECT_NEAR(ambient->simpleProbabilityOfPlayingEvent, 1.0f / 2700.0f, 1e-8f);
    EXPECT_EQ(ambient->EnemyAudioConfigs.size(), registry->EnemiesAlive.size());
    EXPECT_FALSE(ambient->EnemyAudioConfigs[kKind].HasEnemiesAlive);
    ASSERT_NE(engine::ObjectPool::Find(world, AmbientAudioSoundPlayer::POOL_NAME), nullptr);
    EXPECT_EQ(engine::ObjectPool::Find(world, AmbientAudioSoundPlayer::POOL_NAME)->TotalCount(), 10);
}

// The huge factor makes a chance sound practically impossible, which leaves the longest silence of
// 45 seconds as the trigger. In 100 seconds that gives sounds near 45 and 90; the third would be
// due near 135. The tolerance of 0.06 covers a little over three frames, because a sound can only
// start on a check.
TEST_F(AmbientAudioSoundPlayerTest, WithoutChanceAKindGroansEveryMaxDelay) {
    MakePlayer(1e12f);
    SpawnEnemies(3);
    const float spawnedAt = Now();
    const std::vector<float> sounds = SoundsDuring(100);
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_NEAR(sounds[0], spawnedAt + 45, 0.06f);
    EXPECT_NEAR(sounds[1], sounds[0] + 45, 0.06f);
}

// Ten enemies together have a chance of 10/2700 per check, and 30 checks a second make that one
// sound in 9 seconds, or about 100 in 900. The count is random with a spread of roughly 10, hence
// the wide bounds of 75 and 130.
TEST_F(AmbientAudioSoundPlayerTest, TenEnemiesGroanAboutEveryNineSecondsAndNeverWaitLongerThanMaxDelay) {
    MakePlayer();
    SpawnEnemies(10);
    // Starts at the spawn time, so the wait for the first sound is held to the limit as well.
    float previous = Now();
    const std::vector<float> sounds = SoundsDuring(900);
    ASSERT_GT(sounds.size(), 75u);
    ASSERT_LT(sounds.size(), 130u);
    for (float time : sounds) {
        EXPECT_LE(time - previous, 45.06f);
        previous = time;
    }
}

TEST_F(AmbientAudioSoundPlayerTest, SoundPlaysFromTheEnemyAndFollowsIt) {
    MakePlayer();
    SpawnEnemies(1);
    // Called directly, so the test depends on neither chance nor elapsed time.
    ambient->PlaySoundForZombieType(kKind);
    engine::AudioSource* source = ambient->AudioSource.Get();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->GetTransform().Parent(), &enemies[0]->GetTransform());
    EXPECT_EQ(source->GetTransform().Position(), enemies[0]->GetTransform().Position());
    const auto voices = source->Voices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices.front().clip->Name, "Groan");
    // No frame is stepped between the move and the check: the source follows purely because its
    // transform is a child of the enemy's.
    enemies[0]->GetTransform().SetPosition({7, 0, 7});
    EXPECT_EQ(source->GetTransform().Position(), engine::Vec3(7, 0, 7));
}

// The 50 seconds exceed the longest silence of 45, so a kind still counted as alive would be
// forced to make a sound. The flag is expected to drop with the last death, before another frame
// runs.
TEST_F(AmbientAudioSoundPlayerTest, NoSoundOnceTheKindIsGone) {
    MakePlayer(1e12f);
    SpawnEnemies(2);
    for (AI::Enemy* enemy : enemies)
        registry->OnEnemyDie(*enemy, kPlayerId, {});
    EXPECT_FALSE(ambient->EnemyAudioConfigs[kKind].HasEnemiesAlive);
    EXPECT_TRUE(SoundsDuring(50).empty());
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
