#pragma once
// Where the world's sounds go. Headless runs have none (the game is silent but playback state still
// advances with game time); the window front end implements it on the audio device.

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Object.h"

namespace engine {

// One sound that is playing this frame.
struct AudioVoice {
    std::shared_ptr<const AudioClip> clip;
    double position = 0;  // seconds into the clip
    float gain = 0;       // source volume x one-shot scale x mixer group gain; 0 when muted
    float pitch = 1;
    float spatialBlend = 0;  // 0 plain stereo, 1 fully positioned at `worldPosition`
    Vec3 worldPosition{0};
    bool loop = false;
    ObjectId source;  // the AudioSource component
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Called once per frame (render phase) with every voice playing; an empty list means silence.
    virtual void Mix(const std::vector<AudioVoice>& voices) = 0;
};

}  // namespace engine
