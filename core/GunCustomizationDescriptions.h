/*
 * Gathers the option names as compile-time text, grouped by what the options change. The texts
 * serve as identifiers as well as labels: they are stored in preferences and matched exactly
 * against configuration records. Changing one therefore means changing the matching record, and
 * choices already stored under the old text would no longer match.
 */
#pragma once
// Display names of the gun customization options. An option's name is the Name of its
// configuration record and the value stored under the gun's "_Slot1".."_Slot3" keys.

#include "core/Constants.h"

namespace QuarnSoftware::Dunmarch::Utility {

// Defines a class nested in Constants outside that class's body, so Constants.h must come first
// with its declaration. Code that uses these names has to include this header as well.
class Constants::GunCustomizationDescriptions {
public:
    // These are character pointers, so compare them through std::string or std::string_view; ==
    // between two of them compares addresses, not text.
    static constexpr const char* NAME_STANDARD = "Standard";

    // Accuracy.
    static constexpr const char* NAME_ENHANCED_GRIPS = "Enhanced Grips";
    static constexpr const char* NAME_BRACED_GRIPS = "Braced Grips";
    static constexpr const char* NAME_COMPENSATOR = "Compensator";
    static constexpr const char* NAME_RED_DOT_SIGHT = "Red Dot Sight";
    static constexpr const char* NAME_LONG_BARREL = "Long Barrel";
    static constexpr const char* NAME_HALF_CHOKE = "Half Choke";
    static constexpr const char* NAME_FULL_CHOKE = "Full Choke";
    static constexpr const char* NAME_IRON_SIGHTS = "Iron Sights";
    static constexpr const char* NAME_FOCUSED_TIP = "Focused Tip";
    static constexpr const char* NAME_DIFFUSER_TIP = "Diffuser Tip";
    static constexpr const char* NAME_IGNITE = "Ignite";

    // Ammunition.
    static constexpr const char* NAME_EXPLOSIVE_ROUNDS = "Explosive Rounds";
    static constexpr const char* NAME_PIERCING_ROUNDS = "Piercing Rounds";
    static constexpr const char* NAME_DARTS = "Darts";
    // The NAME_ prefix also keeps this identifier valid, since one cannot begin with a digit.
    static constexpr const char* NAME_50_CALIBER_ROUNDS = "50 Caliber Rounds";
    static constexpr const char* NAME_LEAD_ROUNDS = "Lead Rounds";
    static constexpr const char* NAME_SPLINTER_ROUNDS = "Splinter Rounds";
    static constexpr const char* NAME_SLUG = "Slug";
    static constexpr const char* NAME_BIG_EXPLOSION = "Big Explosion";
    static constexpr const char* NAME_BIG_ROCKET = "Big Rocket";
    // Case and hyphen count in an exact match: "Instant-Arming Rocket" would be a different
    // option.
    static constexpr const char* NAME_INSTANT_ARMING_ROCKET = "Instant-arming Rocket";
    static constexpr const char* NAME_NAPALM_FUEL = "Napalm Fuel";
    static constexpr const char* NAME_LN2_FUEL = "LN2 Fuel";
    static constexpr const char* NAME_UNDEAD_BOMB = "Undead Bomb";

    // Fire modes.
    static constexpr const char* NAME_SUPERCHARGED = "Supercharged";
    static constexpr const char* NAME_BURST_FIRE = "Burst Fire";
    static constexpr const char* NAME_SEMI_AUTO = "Semi-Auto";
    static constexpr const char* NAME_FULL_AUTO = "Full Auto";
    static constexpr const char* NAME_THE_BIG_ONE = "The Big One";
    static constexpr const char* NAME_TAKE_AIM = "Take Aim";
    static constexpr const char* NAME_FIREBALL = "Fireball";
};

}  // namespace QuarnSoftware::Dunmarch::Utility
