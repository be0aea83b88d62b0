#pragma once
// Scene objects that exist only on some devices or input setups: each of these components destroys
// its own object when its condition holds.

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Application.h"

namespace QuarnSoftware::Dunmarch {

// Destroys its object, when created, unless the device is a phone or tablet.
class NonMobileDestroyer : public engine::Component {
    DUNMARCH_COMPONENT(NonMobileDestroyer)
protected:
    void OnCreate() override;
};

}  // namespace QuarnSoftware::Dunmarch

namespace QuarnSoftware::Dunmarch::Utility {

// Destroys its object, when created, when no game controller is supported.
class NoControllerObjectDestroyer : public engine::Component {
    DUNMARCH_COMPONENT(NoControllerObjectDestroyer)
protected:
    void OnCreate() override;
};

// Destroys its object in the first frame in which the controller input is switched on.
class ControllerEnabledObjectDestroyer : public engine::Component {
    DUNMARCH_COMPONENT(ControllerEnabledObjectDestroyer)
protected:
    void OnFrame() override;
};

}  // namespace QuarnSoftware::Dunmarch::Utility

namespace QuarnSoftware::Utility {

// Destroys its object, when created, on the listed device types.
class PlatformObjectDestroyer : public engine::Component {
    DUNMARCH_COMPONENT(PlatformObjectDestroyer)
public:
    std::vector<engine::DeviceType> DestroyOnTypes;

protected:
    void OnCreate() override;
};

}  // namespace QuarnSoftware::Utility
