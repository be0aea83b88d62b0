#pragma once
// Plays clips on an object. Playback follows the game clock: a clip started at time t with pitch p is
// at position (now - t) x p, and a clip that does not loop has ended once that reaches its length.
// One main clip (Play, with Loop) plus any number of one-shots (PlayOneShot) may sound at once.
//
// Only an enabled source on an active object plays: Play on a disabled source is refused with a
// warning, and disabling the source (or deactivating its object) stops everything it plays.
// PlayOnAwake plays Clip the first time the source is enabled.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
    DUNMARCH_COMPONENT(AudioSource)

public:
    static constexpr float kMaxPitch = 3;

    AssetRef<AudioClip> Clip;
    bool Loop = false;
    bool PlayOnAwake = true;
    // Silences the output only; playback goes on.
    bool Mute = false;
    // Mixer group the sound goes through; empty: straight to the output, untouched by the mixer.
    std::string OutputGroup;

    // 0..1; writes are clamped (a value that is not a number is ignored with a warning).
    float Volume() const;
    void SetVolume(float volume);
    // 0..kMaxPitch: playback speed and pitch together; 0 holds the sound.
    float Pitch() const;
    void SetPitch(float pitch);
    // 0 (plain stereo) .. 1 (fully 3D).
    float SpatialBlend() const;
    void SetSpatialBlend(float blend);

    void SetClip(std::shared_ptr<const AudioClip> clip);
    const AudioClip* GetClip() const { return Clip.get(); }

    // Starts Clip from its beginning (also when it was playing or paused).
    void Play();
    // Ends the main clip and every one-shot.
    void Stop();
    // Holds everything at its position; UnPause continues from there.
    void Pause();
    void UnPause();
    // Plays a clip once over whatever plays, at Volume x volumeScale; it does not touch Clip or Time.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);
    void PlayOneShot(const AssetRef<AudioClip>& clip, float volumeScale = 1) {
        PlayOneShot(clip.asset, volumeScale);
    }

    // True while the main clip or a one-shot sounds (false while paused).
    bool IsPlaying() const;
    bool IsPaused() const { return m_PausedAt.has_value(); }
    // Seconds into the main clip (within the loop for a looping clip); 0 when it is not playing.
    float Time() const;

    // The voices sounding now, with the source's own gain (the AudioSystem adds the mixer's).
    std::vector<AudioVoice> Voices() const;
    // Drops one-shots and a main clip that have ended (the AudioSystem does this every frame).
    void DropEndedVoices();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    bool m_WarnedOneShotWithoutClip = false;
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        float volumeScale = 1;
        double startTime = 0;      // game time the position was last anchored at
        double startPosition = 0;  // seconds into the clip at startTime
    };

    double Now() const;
    // Seconds into the clip, not wrapped for loops.
    double Position(const Voice& voice) const;
    bool HasEnded(const Voice& voice, bool loops) const;
    // Moves every voice's anchor to now (before a pitch change or a resume).
    void Reanchor(double at);
    bool CanPlay(const char* operation);

    float m_Volume = 1;
    float m_Pitch = 1;
    float m_SpatialBlend = 0;
    std::optional<Voice> m_Main;
    std::vector<Voice> m_OneShots;
    std::optional<double> m_PausedAt;
    bool m_PlayedOnAwake = false;
};

}  // namespace engine
