/*
 * Registers a clip's fields for loading and turns its raw length into seconds that playback can
 * use, with 0 for unusable values.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>

namespace engine {

double AudioClip::Seconds() const {
    return std::isfinite(Length) && Length > 0 ? Length : 0.0;
}

const TypeInfo& AudioClip::StaticType() {
    static const TypeInfo type = TypeInfo::Make<AudioClip>("AudioClip", [](auto& t) {
        t.Field("Name", &AudioClip::Name);
        t.Field("Length", &AudioClip::Length);
    });
    return type;
}

}  // namespace engine
