/*
 * Keeps volumes in decibels by parameter name and turns them into one linear gain per group.
 * Values set at run time lie in m_Values, apart from the designer's defaults, which stay as
 * loaded. GetFloat chooses between the two, and GroupGain asks it for each group on the way up the
 * parent chain.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Designer defaults get the same limits as values set at run time.
float UsableDefault(float decibels) {
    // A default of 35 reads as 20, and one that is not finite reads as 0 dB, which leaves the
    // sound unchanged.
    return std::isfinite(decibels) ? std::clamp(decibels, AudioMixer::kMinDecibels, AudioMixer::kMaxDecibels)
                                   : 0.0f;
}

float DecibelsToGain(float decibels) {
    // The formula alone would give 0.0001 at -80 dB, so the lower limit is tested separately to
    // get real silence. -20 dB gives 0.1.
    return decibels <= AudioMixer::kMinDecibels ? 0.0f : std::pow(10.0f, decibels / 20.0f);
}

}  // namespace

const TypeInfo& MixerParameter::StaticType() {
    static const TypeInfo type = TypeInfo::Make<MixerParameter>("MixerParameter", [](auto& t) {
        t.Field("Name", &MixerParameter::Name);
        t.Field("Default", &MixerParameter::Default);
    });
    return type;
}

const TypeInfo& MixerGroup::StaticType() {
    static const TypeInfo type = TypeInfo::Make<MixerGroup>("MixerGroup", [](auto& t) {
        t.Field("Name", &MixerGroup::Name);
        t.Field("Parent", &MixerGroup::Parent);
        t.Field("VolumeParameter", &MixerGroup::VolumeParameter);
    });
    return type;
}

const TypeInfo& AudioMixer::StaticType() {
    static const TypeInfo type = TypeInfo::Make<AudioMixer>("AudioMixer", [](auto& t) {
        t.Field("Name", &AudioMixer::Name);
        t.Field("Parameters", &AudioMixer::Parameters);
        t.Field("Groups", &AudioMixer::Groups);
    });
    return type;
}

// Of several parameters with the same name, the first is used.
const MixerParameter* AudioMixer::FindParameter(std::string_view name) const {
    auto it =
        std::find_if(Parameters.begin(), Parameters.end(), [&](const auto& p) { return p.Name == name; });
    return it == Parameters.end() ? nullptr : &*it;
}

const MixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    auto it = std::find_if(Groups.begin(), Groups.end(), [&](const auto& g) { return g.Name == name; });
    return it == Groups.end() ? nullptr : &*it;
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    if (!FindParameter(name)) {
        Log::Warning("AudioMixer '" + Name + "': no exposed parameter '" + std::string(name) + "'");
        return false;
    }
    if (!std::isfinite(decibels)) {
        Log::Warning("AudioMixer '" + Name + "': " + std::string(name) + " is not a number; left unchanged");
        return false;
    }
    m_Values.insert_or_assign(std::string(name), std::clamp(decibels, kMinDecibels, kMaxDecibels));
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
    const MixerParameter* parameter = FindParameter(name);
    if (!parameter)
        return false;
    auto it = m_Values.find(name);
    // The default is limited on each read and not copied into m_Values, so only names that were
    // set have an entry there.
    decibels = it != m_Values.end() ? it->second : UsableDefault(parameter->Default);
    return true;
}

bool AudioMixer::HasGroup(std::string_view group) const {
    return FindGroup(group) != nullptr;
}

float AudioMixer::GroupGain(std::string_view group) const {
    // Also the result for an unknown group, as the walk then never starts.
    float gain = 1;
    const MixerGroup* current = FindGroup(group);
    // Bounded walk: a parent cycle in bad data ends after visiting every group once.
    for (std::size_t steps = 0; current && steps < Groups.size(); ++steps) {
        float decibels = 0;
        if (!current->VolumeParameter.empty() && GetFloat(current->VolumeParameter, decibels)) {
            // Decibels add up, so gains multiply: a group at -20 dB under a parent at -20 dB gets
            // 0.1 x 0.1 = 0.01.
            gain *= DecibelsToGain(decibels);
        }
        // A parent name that matches no group ends the walk, just like an empty one.
        current = current->Parent.empty() ? nullptr : FindGroup(current->Parent);
    }
    return gain;
}

}  // namespace engine
