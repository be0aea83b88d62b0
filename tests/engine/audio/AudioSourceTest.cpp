/*
 * Checks when a source counts as playing and where in its clip it stands, driven by fixed 0.1 s
 * world steps instead of real time. A test adds a source to the fixture's object, starts it, steps
 * the world and then asks IsPlaying and Time. Enabling and disabling go through the source or its
 * object, and refused calls are observed through the captured log.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::LogLevel;

namespace {

constexpr float kDt = 0.1f;

std::shared_ptr<const AudioClip> Clip(float length, std::string name = "Shot") {
    return std::make_shared<const AudioClip>(AudioClip{std::move(name), length});
}

// Members are built in this order and destroyed in reverse, so the log is capturing before the
// world exists and still captures while it is torn down.
struct AudioSourceTest : ::testing::Test {
    engine::LogCapture log;
    engine::World world;
    engine::GameObject& object = world.CreateGameObject("Gun");

    // Added on an inactive object so the clip is in place before the first enable.
    AudioSource& AddSource(std::shared_ptr<const AudioClip> clip, bool playOnAwake) {
        object.SetActive(false);
        auto& source = object.AddComponent<AudioSource>();
        source.SetClip(std::move(clip));
        source.PlayOnAwake = playOnAwake;
        // This activation is the first enable, so awake play, if asked for, has already begun when
        // the source is returned.
        object.SetActive(true);
        return source;
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i)
            world.Step(kDt);
    }
};

TEST_F(AudioSourceTest, OneShotEndsWhenItsLengthHasPassed) {
    struct Case {
        float pitch;
        int framesPlaying;  // 0.1 s frames after which it still sounds
    };
    // Pitch divides the 0.5 s length: at pitch 2 the shot lasts 0.25 s, so it sounds at 0.2 s and
    // has ended at 0.3 s. At pitch 0.5 it lasts 1 s, so frame 9 still sounds and frame 10 ends it.
    for (const Case c : {Case{1, 4}, Case{2, 2}, Case{0.5f, 9}}) {
        SCOPED_TRACE(c.pitch);
        auto& source = AddSource(nullptr, false);
        source.SetPitch(c.pitch);
        source.PlayOneShot(Clip(0.5f));
        Steps(c.framesPlaying);
        EXPECT_TRUE(source.IsPlaying());
        Steps(1);
        EXPECT_FALSE(source.IsPlaying());
        EXPECT_EQ(source.GetClip(), nullptr);  // a one-shot does not take the source's clip
        // The cases share one object, so each removes its source before the next adds another; the
        // zero step moves no time.
        world.Destroy(source);
        world.Step(0);
    }
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysOnlyTheFirstTimeTheSourceIsEnabled) {
    for (bool playOnAwake : {true, false}) {
        SCOPED_TRACE(playOnAwake);
        auto& source = AddSource(Clip(10, "Music"), playOnAwake);
        EXPECT_EQ(source.IsPlaying(), playOnAwake);
        source.SetEnabled(false);
        source.SetEnabled(true);
        EXPECT_FALSE(source.IsPlaying());  // disabling stopped it and awake play happens once
        world.Destroy(source);
        world.Step(0);
    }
}

TEST_F(AudioSourceTest, LoopingClipKeepsPlayingAndTimeWraps) {
    auto& source = AddSource(Clip(0.4f), false);
    source.Loop = true;
    source.Play();
    Steps(5);
    EXPECT_TRUE(source.IsPlaying());
    // 0.5 s into a 0.4 s loop is 0.1 s into the second pass.
    EXPECT_NEAR(source.Time(), 0.1f, 1e-4);
    source.Loop = false;  // the clip now ends at its length
    // No step comes between, so clearing Loop is by itself enough for the source to report that it
    // has ended, with its time back at 0.
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionUntilUnPause) {
    auto& source = AddSource(Clip(1), false);
    source.Play();
    Steps(3);
    source.Pause();
    Steps(5);
    EXPECT_FALSE(source.IsPlaying());
    // The five paused steps add nothing; the two after UnPause carry on from 0.3 s to 0.5 s.
    EXPECT_NEAR(source.Time(), 0.3f, 1e-4);
    source.UnPause();
    Steps(2);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.5f, 1e-4);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, DisabledSourceRefusesToPlayAndDisablingStopsIt) {
    auto& source = AddSource(Clip(5), false);
    // A one-shot and the source's own clip both run here, so the check after deactivation fails if
    // only one of them is stopped.
    source.PlayOneShot(Clip(5));
    source.Play();
    object.SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AudioSource on 'Gun' is disabled; Play ignored"));
}

TEST_F(AudioSourceTest, PlayWithoutAClipIsAWarning) {
    auto& source = AddSource(nullptr, true);  // no clip: awake play is silently skipped
    EXPECT_FALSE(source.IsPlaying());
    // This has to come before the explicit calls below, which do warn.
    EXPECT_TRUE(log.Entries().empty());
    source.Play();
    source.PlayOneShot(nullptr);
    source.PlayOneShot(nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AudioSource on 'Gun': Play without a clip"));
    EXPECT_EQ(log.Count(LogLevel::Warning, "AudioSource on 'Gun': PlayOneShot without a clip"), 1u)
        << "once per source, not once per shot";
}

TEST_F(AudioSourceTest, VolumeIsClampedToZeroToOne) {
    struct Case {
        float set;
        float read;
    };
    auto& source = AddSource(nullptr, false);
    // The order matters: NaN is ignored, so the last case reads the 0.3 set by the one before it.
    for (const Case c : {Case{1.5f, 1}, Case{-0.2f, 0}, Case{0.3f, 0.3f}, Case{NAN, 0.3f}}) {
        SCOPED_TRACE(c.set);
        source.SetVolume(c.set);
        EXPECT_FLOAT_EQ(source.Volume(), c.read);
    }
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AudioSource on 'Gun': volume is not a number"));
    // Designer data is clamped when read.
    ASSERT_TRUE(AudioSource::StaticType().Find(&source, "Volume").Set(4.0));
    EXPECT_FLOAT_EQ(source.Volume(), 1);
}

TEST_F(AudioSourceTest, ClipOfNoLengthEndsAtOnce) {
    auto& source = AddSource(Clip(0), false);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    // NaN compares false with every number, so a plain test of time against length would never end
    // this shot.
    source.PlayOneShot(Clip(NAN));
    EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
