/*
 * Checks the path from playing sources through the mixer to the output, and how the system finds
 * its mixer. On a world step the system gathers one voice per playing source, with its final gain,
 * clip position and place in the world, and passes the list to the output. The first test puts a
 * recording output and a known mixer in place; the others look at a mixer loaded from the game's
 * assets and at one that cannot be found.
 */
#include <gtest/gtest.h>

#include "TestMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"

using engine::AudioMixer;
using engine::LogLevel;
using testing_support::TestMixer;

namespace {

class RecordingOutput : public engine::AudioOutput {
public:
    // Stores a copy of the list for each call, so an early frame can still be examined after later
    // steps.
    void Mix(const std::vector<engine::AudioVoice>& voices) override { mixes.push_back(voices); }
    std::vector<std::vector<engine::AudioVoice>> mixes;
};

TEST(AudioSystemTest, OutputHearsEachPlayingSourceThroughItsGroup) {
    engine::LogCapture log;
    engine::World world;
    auto& audio = world.AddSystem<engine::AudioSystem>(world, "");
    // Replaces whatever mixer the system started with, so the gains below depend on known values
    // only.
    audio.Mixer() = TestMixer();
    audio.Mixer().SetFloat("SoundFXVolume", -6.0206f);
    auto output = std::make_shared<RecordingOutput>();
    audio.SetOutput(output);

    auto& object = world.CreateGameObject("Zombie");
    object.GetTransform().SetPosition({1, 0, 2});
    auto& source = object.AddComponent<engine::AudioSource>();
    source.OutputGroup = "SoundFX";
    source.SetVolume(0.8f);
    source.SetSpatialBlend(1);
    source.PlayOneShot(std::make_shared<engine::AudioClip>(engine::AudioClip{"Groan", 0.15f}), 0.5f);
    world.Step(0.1f);
    world.Step(0.1f);

    ASSERT_EQ(output->mixes.size(), 2u);
    ASSERT_EQ(output->mixes[0].size(), 1u);
    const engine::AudioVoice& voice = output->mixes[0][0];
    // Source volume 0.8, shot volume 0.5 and the group's -6.0206 dB, which is 0.5, multiply to
    // 0.2.
    EXPECT_NEAR(voice.gain, 0.8f * 0.5f * 0.5f, 1e-4);
    // The voice is reported after the step's time is added: 0.1 s at the first mix. The second
    // would be at 0.2 s, past the 0.15 s length, yet Mix is still called with an empty list.
    EXPECT_NEAR(voice.position, 0.1, 1e-6);
    EXPECT_EQ(voice.worldPosition, engine::Vec3(1, 0, 2));
    EXPECT_EQ(voice.spatialBlend, 1);
    EXPECT_EQ(voice.source, source.Id());
    EXPECT_TRUE(output->mixes[1].empty());  // ended after 0.15 s

    source.OutputGroup = "Voices";
    source.Mute = true;
    source.PlayOneShot(std::make_shared<engine::AudioClip>(engine::AudioClip{"Groan", 1}));
    world.Step(0.1f);
    world.Step(0.1f);
    // A muted source keeps its voice at gain 0, so it goes on advancing. The two steps also show
    // that the unknown group is reported once, not once per frame.
    ASSERT_EQ(output->mixes.back().size(), 1u);
    EXPECT_EQ(output->mixes.back()[0].gain, 0);
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "AudioSystem: mixer 'Test' has no group 'Voices'; its sources play unmixed"),
              1u);
}

TEST(AudioSystemTest, GameMixerExposesTheVolumesTheSettingsSet) {
    engine::LogCapture log;
    engine::RegisterAudioTypes();
    engine::World world(engine::WorldConfig{std::filesystem::path(DUNMARCH_SOURCE_DIR) / "assets"});
    auto& audio = world.AddSystem<engine::AudioSystem>(world);
    for (const char* name : {"MasterVolume", "SoundFXVolume", "MusicVolume"}) {
        SCOPED_TRACE(name);
        // Starts away from the expected 0, so a GetFloat that wrote nothing would be noticed.
        float value = 1;
        EXPECT_TRUE(audio.Mixer().GetFloat(name, value));
        EXPECT_EQ(value, 0);
    }
    for (const char* group : {"Master", "SoundFX", "Music"})
        EXPECT_TRUE(audio.Mixer().HasGroup(group)) << group;
    EXPECT_EQ(engine::AudioSystem::Of(world), &audio);
    EXPECT_TRUE(log.Entries().empty());
}

TEST(AudioSystemTest, MissingMixerIsLoggedAndLeavesAnEmptyMixer) {
    engine::LogCapture log;
    engine::World world(engine::WorldConfig{"/nonexistent"});
    auto& audio = world.AddSystem<engine::AudioSystem>(world, "audio/Missing");
    // The system still exists without its mixer data; it simply has no parameters to set.
    EXPECT_FALSE(audio.Mixer().SetFloat("MusicVolume", 0));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "AudioSystem: no mixer at 'audio/Missing'; mixer volumes cannot be set"));
}

}  // namespace
