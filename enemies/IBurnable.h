#pragma once
// Something that can be set on fire.

#include <string>

namespace QuarnSoftware::Dunmarch::AI {

class IBurnable {
public:
    virtual ~IBurnable() = default;
    // True when a new burn started; false when it was burning already (only the time left is reset).
    virtual bool GetBurned(float Duration, int Damage, int TicksPerSecond, const std::string& PlayerId) = 0;

protected:
    IBurnable() = default;
};

}  // namespace QuarnSoftware::Dunmarch::AI
