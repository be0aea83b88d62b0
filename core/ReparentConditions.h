#pragma once
// Conditions a Reparenter asks before moving its object under another parent.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Application.h"

namespace QuarnSoftware::Utility {

class ReparentCondition : public engine::Component {
    DUNMARCH_COMPONENT(ReparentCondition)
public:
    virtual bool ShouldReparent() = 0;

protected:
    ReparentCondition() = default;
};

// True on the listed device types.
class PlatformReparentCondition : public ReparentCondition {
    DUNMARCH_COMPONENT(PlatformReparentCondition)
public:
    std::vector<engine::DeviceType> Platforms;

    bool ShouldReparent() override;
};

// The boolean preference Key ("True" / "False"; DefaultValue when absent), inverted when Negate.
class PlayerPrefsReparentCondition : public ReparentCondition {
    DUNMARCH_COMPONENT(PlayerPrefsReparentCondition)
public:
    std::string Key;
    bool Negate = false;
    bool DefaultValue = false;

    bool ShouldReparentFromPrefs() const;
    bool ShouldReparent() override;
};

}  // namespace QuarnSoftware::Utility
