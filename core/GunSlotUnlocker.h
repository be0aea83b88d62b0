#pragma once
// A placeholder component of the scenes; it does nothing.

#include "engine/core/Component.h"

class GunSlotUnlocker : public engine::Component {
    DUNMARCH_COMPONENT(GunSlotUnlocker)
protected:
    void OnStart() override {}
    void OnFrame() override {}
};
