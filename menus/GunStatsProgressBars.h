#pragma once
// Five bars describing a gun: damage, range, accuracy, rate of fire and damage falloff, each a value
// in 0..1 against a fixed scale. The gun list's cards and the customization page show them for the
// copy of a gun with the player's equipped options and skin applied.

#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "core/SimpleProgressBar.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "weapons/GunHolder.h"
#include "weapons/GunScriptableObject.h"

namespace QuarnSoftware::Dunmarch::Guns::UI {

class GunStatsProgressBars : public engine::Component {
    DUNMARCH_COMPONENT(GunStatsProgressBars)
public:
    using Bar = engine::Handle<Dunmarch::UI::SimpleProgressBar>;

    // The scales of the bars.
    static inline float MAX_DAMAGE = 150;
    // Seconds of bullet lifetime.
    static inline float MAX_RANGE = 5;
    static inline glm::vec3 MAX_ACCURACY{0.0f};
    // Shots per second.
    static inline float MAX_RPM = 40;
    // Seconds.
    static inline float MAX_MAX_DAMAGE_TIME = 1;

    // Given by the page.
    engine::Handle<Guns::GunHolder> GunHolder;
    Bar DamageProgressBar;
    Bar RangeProgressBar;
    Bar AccuracyProgressBar;
    Bar RPMProgressBar;
    Bar FalloffProgressBar;

    // Fills the bars for the holder's gun of that name; with ApplyModifiers, for its copy with the
    // equipped options and skin. A gun the holder lacks is logged and leaves the bars as they are.
    void Setup(const std::string& Gun, bool ApplyModifiers);
    // Damage of one trigger pull, burning per second included.
    static int GetDamage(const GunScriptableObject& Gun);

    // The first gun of the holder with that Name; nullptr when none (or no holder).
    static std::shared_ptr<const GunScriptableObject> FindGun(const Guns::GunHolder* holder,
                                                              const std::string& name);
};

}  // namespace QuarnSoftware::Dunmarch::Guns::UI
