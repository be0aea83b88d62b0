/*
 * Works out playback from the game clock on demand: a voice stores only an anchor (a time and the
 * position it had then), and its position, end and loop wrap follow from that. Pitch and pause
 * apply to the whole source, so a pitch change or a resume must first move the anchors through
 * Reanchor. Enabling registers the source with the AudioSystem and may start Clip; disabling stops
 * everything and removes it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// A source replays a one-shot on every shot of a fast gun; this bounds the voices of one source.
constexpr std::size_t kMaxOneShots = 32;

// Designer values may be anything; reads clamp them like writes do.
float Limited(float value, float low, float high) {
    // Values that are not finite become the low limit, so such a volume is silent and such a pitch
    // holds the sound.
    return std::isfinite(value) ? std::clamp(value, low, high) : low;
}

}  // namespace

const TypeInfo& AudioSource::StaticType() {
    static const TypeInfo type = TypeInfo::MakeDerived<AudioSource, Component>("AudioSource", [](auto& t) {
        t.Field("Clip", &AudioSource::Clip);
        t.Field("Volume", &AudioSource::m_Volume);
        t.Field("Pitch", &AudioSource::m_Pitch);
        t.Field("Loop", &AudioSource::Loop);
        t.Field("PlayOnAwake", &AudioSource::PlayOnAwake);
        t.Field("SpatialBlend", &AudioSource::m_SpatialBlend);
        t.Field("Mute", &AudioSource::Mute);
        t.Field("OutputGroup", &AudioSource::OutputGroup);
    });
    return type;
}

float AudioSource::Volume() const {
    return Limited(m_Volume, 0, 1);
}
float AudioSource::Pitch() const {
    return Limited(m_Pitch, 0, kMaxPitch);
}
float AudioSource::SpatialBlend() const {
    return Limited(m_SpatialBlend, 0, 1);
}

void AudioSource::SetVolume(float volume) {
    if (!std::isfinite(volume))
        return Log::Warning("AudioSource on '" + Name() + "': volume is not a number");
    m_Volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float pitch) {
    if (!std::isfinite(pitch))
        return Log::Warning("AudioSource on '" + Name() + "': pitch is not a number");
    // Must come before the new pitch is stored, because Position applies the current pitch to all
    // the time since the anchor. After 2 s at pitch 1, a change to 2 would otherwise jump from
    // position 2 to 4.
    Reanchor(Now());
    m_Pitch = std::clamp(pitch, 0.0f, kMaxPitch);
}

void AudioSource::SetSpatialBlend(float blend) {
    if (!std::isfinite(blend))
        return Log::Warning("AudioSource on '" + Name() + "': spatial blend is not a number");
    m_SpatialBlend = std::clamp(blend, 0.0f, 1.0f);
}

// A voice already playing holds its own clip, so the new one is heard only from the next Play.
void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    Clip.path.clear();
    Clip.asset = std::move(clip);
}

double AudioSource::Now() const {
    return GetWorld().Time().NowPrecise();
}

double AudioSource::Position(const Voice& voice) const {
    double at = m_PausedAt.value_or(Now());
    // A pitch change during a pause puts the anchor later than the pause time. The limit of 0 then
    // keeps the position still instead of moving it back.
    return voice.startPosition + std::max(0.0, at - voice.startTime) * Pitch();
}

bool AudioSource::HasEnded(const Voice& voice, bool loops) const {
    double length = voice.clip->Seconds();
    // A loop without length counts as ended, which also keeps the wrapping code from dividing by
    // 0.
    if (loops && length > 0)
        return false;
    return Position(voice) >= length;
}

void AudioSource::Reanchor(double at) {
    auto move = [&](Voice& voice) {
        // The position has to be read before startTime changes, since it is computed from the old
        // anchor.
        voice.startPosition = Position(voice);
        voice.startTime = at;
    };
    if (m_Main)
        move(*m_Main);
    for (Voice& voice : m_OneShots)
        move(voice);
}

bool AudioSource::CanPlay(const char* operation) {
    if (IsActiveAndEnabled())
        return true;
    Log::Warning("AudioSource on '" + Name() + "' is disabled; " + operation + " ignored");
    return false;
}

void AudioSource::Play() {
    if (!Clip)
        return Log::Warning("AudioSource on '" + Name() + "': Play without a clip");
    if (!CanPlay("Play"))
        return;
    // Resuming first also re-anchors paused one-shots, which then go on beside the restarted main
    // clip.
    if (m_PausedAt)
        UnPause();
    m_Main = Voice{Clip.asset, 1, Now(), 0};
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) {
        // Once per source: a gun without its sound would otherwise log every shot.
        if (!m_WarnedOneShotWithoutClip)
            Log::Warning("AudioSource on '" + Name() + "': PlayOneShot without a clip");
        m_WarnedOneShotWithoutClip = true;
        return;
    }
    if (!CanPlay("PlayOneShot"))
        return;
    // Ended voices go first, so a sounding one-shot is not removed while finished ones fill the
    // list.
    DropEndedVoices();
    if (m_OneShots.size() >= kMaxOneShots)
        m_OneShots.erase(m_OneShots.begin());  // the oldest gives way
    float scale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f;
    // A one-shot added during a pause is anchored at the pause time, so it waits at position 0
    // until UnPause.
    double now = m_PausedAt.value_or(Now());
    m_OneShots.push_back(Voice{std::move(clip), scale, now, 0});
}

void AudioSource::Stop() {
    m_Main.reset();
    m_OneShots.clear();
    m_PausedAt.reset();
}

void AudioSource::Pause() {
    // A second Pause keeps the first pause time, so the held position does not move.
    if (!m_PausedAt)
        m_PausedAt = Now();
}

void AudioSource::UnPause() {
    if (!m_PausedAt)
        return;
    Reanchor(Now());  // positions are read at the pause time while paused
    // Cleared only after Reanchor. A voice started at 3, paused at 5 and resumed at 9 is anchored
    // at 9 with position 2, so the 4 s of pause are not counted.
    m_PausedAt.reset();
}

bool AudioSource::IsPlaying() const {
    if (m_PausedAt)
        return false;
    // Loop is read live: turning it off at position 5 of a 2 s clip ends the clip at once.
    if (m_Main && !HasEnded(*m_Main, Loop))
        return true;
    return std::any_of(m_OneShots.begin(), m_OneShots.end(),
                       [this](const Voice& v) { return !HasEnded(v, false); });
}

float AudioSource::Time() const {
    if (!m_Main || HasEnded(*m_Main, Loop))
        return 0;
    double position = Position(*m_Main);
    double length = m_Main->clip->Seconds();
    // Position keeps growing over the loops, so 5 s into a looping 2 s clip is reported as 1.
    return static_cast<float>(Loop && length > 0 ? std::fmod(position, length) : position);
}

std::vector<AudioVoice> AudioSource::Voices() const {
    std::vector<AudioVoice> voices;
    if (m_PausedAt || !IsActiveAndEnabled())
        return voices;
    // A muted voice is still listed, with gain 0, so its position goes on being reported.
    float gain = Mute ? 0.0f : Volume();
    auto add = [&](const Voice& voice, bool loops) {
        if (HasEnded(voice, loops))
            return;
        double length = voice.clip->Seconds();
        double position = loops && length > 0 ? std::fmod(Position(voice), length) : Position(voice);
        voices.push_back({voice.clip, position, gain * voice.volumeScale, Pitch(), SpatialBlend(),
                          GetTransform().Position(), loops, Id()});
    };
    if (m_Main)
        add(*m_Main, Loop);
    // One-shots never loop, whatever Loop says.
    for (const Voice& voice : m_OneShots)
        add(voice, false);
    return voices;
}

void AudioSource::DropEndedVoices() {
    // Held voices are kept for UnPause.
    if (m_PausedAt)
        return;
    if (m_Main && HasEnded(*m_Main, Loop))
        m_Main.reset();
    std::erase_if(m_OneShots, [this](const Voice& voice) { return HasEnded(voice, false); });
}

void AudioSource::OnEnabled() {
    // Without an AudioSystem the source still keeps its playback state.
    if (auto* system = GetWorld().GetSystem<AudioSystem>())
        system->Add(*this);
    if (PlayOnAwake && !m_PlayedOnAwake && Clip)
        Play();
    // Set even if nothing was played, so a clip assigned later does not start by itself when the
    // source is enabled again.
    m_PlayedOnAwake = true;
}

void AudioSource::OnDisabled() {
    // Also clears a pause, so the source comes back neither paused nor with old voices.
    Stop();
    if (auto* system = GetWorld().GetSystem<AudioSystem>())
        system->Remove(*this);
}

}  // namespace engine
