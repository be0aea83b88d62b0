/*
 * Checks a mixer's exposed decibel values and the linear gains they produce. The tests each build
 * a fresh TestMixer, so a value set in one cannot reach another. SetFloat changes a parameter,
 * GetFloat reads it back, and GroupGain combines the values from a group up to its root into one
 * factor.
 */
#include <gtest/gtest.h>

#include "TestMixer.h"
#include "engine/audio/AudioMixer.h"
#include "engine/base/Log.h"

using engine::AudioMixer;
using engine::LogLevel;
using testing_support::TestMixer;

namespace {

TEST(AudioMixerTest, SetFloatAnswersFalseForAParameterThatIsNotExposed) {
    engine::LogCapture log;
    AudioMixer mixer = TestMixer();
    // 12 is neither a default nor a limit, so finding it afterwards shows that a failed GetFloat
    // leaves the caller's variable alone.
    float value = 12;
    EXPECT_FALSE(mixer.SetFloat("EffectsVolume", -10));
    EXPECT_FALSE(mixer.GetFloat("EffectsVolume", value));
    EXPECT_EQ(value, 12);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AudioMixer 'Test': no exposed parameter 'EffectsVolume'"));
}

TEST(AudioMixerTest, ValuesStartAtTheirDefaultAndAreClamped) {
    struct Case {
        float set;
        float read;
    };
    engine::LogCapture log;
    AudioMixer mixer = TestMixer();
    float value = 0;
    ASSERT_TRUE(mixer.GetFloat("MusicVolume", value));
    EXPECT_EQ(value, -6);
    for (const Case c : {Case{-80, -80}, Case{-200, -80}, Case{0, 0}, Case{35, 20}, Case{-12.5f, -12.5f}}) {
        SCOPED_TRACE(c.set);
        EXPECT_TRUE(mixer.SetFloat("SoundFXVolume", c.set));
        ASSERT_TRUE(mixer.GetFloat("SoundFXVolume", value));
        EXPECT_EQ(value, c.read);
    }
    // NaN is refused rather than clamped, so the -12.5 from the last case stays.
    EXPECT_FALSE(mixer.SetFloat("SoundFXVolume", NAN));
    mixer.GetFloat("SoundFXVolume", value);
    EXPECT_EQ(value, -12.5f);
}

TEST(AudioMixerTest, GroupGainMultipliesDownTheTree) {
    AudioMixer mixer = TestMixer();
    mixer.SetFloat("MusicVolume", -20);
    mixer.SetFloat("MasterVolume", -6.0206f);
    // -20 dB is 0.1 and -6.0206 dB is 0.5, so Music under Master gives 0.05.
    EXPECT_NEAR(mixer.GroupGain("Music"), 0.05f, 1e-4);
    EXPECT_NEAR(mixer.GroupGain("SoundFX"), 0.5f, 1e-4);
    mixer.SetFloat("SoundFXVolume", -80);  // what a volume slider at 0 sets
    // The -80 dB floor counts as true silence, exactly 0, where the plain formula would leave
    // 0.0001 before Master is applied.
    EXPECT_EQ(mixer.GroupGain("SoundFX"), 0);
    EXPECT_EQ(mixer.GroupGain("Nowhere"), 1);
}

TEST(AudioMixerTest, ParentCycleInBadDataEnds) {
    AudioMixer mixer = TestMixer();
    mixer.Groups = {{"A", "B", "MasterVolume"}, {"B", "A", "MusicVolume"}};
    EXPECT_NEAR(mixer.GroupGain("A"), 0.5f, 0.01f);  // -6 dB once, then the walk stops
}

}  // namespace
