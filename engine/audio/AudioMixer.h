#pragma once
// Volume routing: named groups in a tree (each with an optional volume parameter) and exposed
// parameters in decibels. The designer data is a configuration record:
//
//   {"type": "AudioMixer", "Name": "GameMixer",
//    "Parameters": [{"Name": "MasterVolume", "Default": 0}, {"Name": "SoundFXVolume", "Default": 0}],
//    "Groups": [{"Name": "Master", "VolumeParameter": "MasterVolume"},
//               {"Name": "SoundFX", "Parent": "Master", "VolumeParameter": "SoundFXVolume"}]}
//
// Loaded records are shared and read-only; the AudioSystem keeps the world's live copy, whose values
// last for the whole run (scene loads do not touch them).

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/FieldTable.h"

namespace engine {

struct MixerParameter {
    std::string Name;
    float Default = 0;  // decibels
    static const TypeInfo& StaticType();
};

struct MixerGroup {
    std::string Name;
    std::string Parent;           // empty for a root group
    std::string VolumeParameter;  // empty: the group passes its input unchanged
    static const TypeInfo& StaticType();
};

class AudioMixer {
public:
    static constexpr float kMinDecibels = -80;  // silence
    static constexpr float kMaxDecibels = 20;

    std::string Name;
    std::vector<MixerParameter> Parameters;
    std::vector<MixerGroup> Groups;

    // False (with a warning) for a name that is not exposed or a value that is not a number; values are
    // clamped to kMinDecibels..kMaxDecibels.
    bool SetFloat(std::string_view name, float decibels);
    // False for a name that is not exposed (decibels untouched).
    bool GetFloat(std::string_view name, float& decibels) const;

    bool HasGroup(std::string_view group) const;
    // Linear gain of the group: the product over it and its ancestors of 10^(dB / 20), 0 at
    // kMinDecibels. 1 for an unknown group.
    float GroupGain(std::string_view group) const;

    static const TypeInfo& StaticType();

private:
    const MixerParameter* FindParameter(std::string_view name) const;
    const MixerGroup* FindGroup(std::string_view name) const;

    std::map<std::string, float, std::less<>> m_Values;  // values set so far; others read their default
};

}  // namespace engine
