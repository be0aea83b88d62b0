#pragma once
// The configuration of one power-up kind.

#include <memory>
#include <string>

#include "engine/base/Event.h"
#include "engine/base/FieldTable.h"

namespace QuarnSoftware::Dunmarch::Powerups {

class PowerupScriptableObject {
public:
    // Template path of the effect object (a Powerup).
    std::string Prefab;
    // One of Constants::ALL_POWERUPS.
    std::string Name;
    // Stock a pickup of a usable power-up adds.
    int UseCount = 0;
    // A pickup goes to the stock instead of acting at once.
    bool Usable = false;
    // Never raised.
    engine::Event<const std::string&> Use;

    // A copy of the five fields.
    std::shared_ptr<PowerupScriptableObject> Create() const;

    static const engine::TypeInfo& StaticType();
};

}  // namespace QuarnSoftware::Dunmarch::Powerups
