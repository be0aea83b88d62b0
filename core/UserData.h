/*
 * Holds the user data as plain named members, each starting at a locked, unequipped or standard
 * value, so a fresh record is usable before backend data arrives. The Utils functions build a key
 * from a gun or power-up name, and UtilsFields turns that key into a pointer to the member through
 * StaticType. Reads and writes then act directly on the one record in GlobalGameVariables.
 * Renaming a member therefore breaks lookups at run time, where the compiler can't notice.
 */
#pragma once
// The local copy of the backend's read-only user data. Field names are, character for character,
// the backend's user-data keys: the exchange with the backend and the unlock rules find a field by
// its name through the field table, so a name is part of the wire format.
//
// The online facade exposes this record as PlayFabInterface::UserData.

#include <string>

#include "engine/base/FieldTable.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab::Models {

// The record keeps no rules of its own: it can hold an equipped power-up that is not unlocked, or
// a selected gun that is still locked. The Utils functions make such checks when they read it.
class UserData {
public:
    // The field table used for by-name access. A member that is not in the table can still be used
    // from C++ but can't be found by its name, so a new field needs both.
    static const engine::TypeInfo& StaticType();

    // Purchase flags of guns and power-ups.
    bool Unlocked_M4A1 = false;
    bool Unlocked_Shotgun = false;
    // The lower-case u is part of the key and recurs in AK74u_Skin and the AK74u_Unlocked_ flags,
    // so the gun name must be passed in exactly this spelling.
    bool Unlocked_AK74u = false;
    bool Unlocked_SMAW = false;
    bool Unlocked_Minigun = false;
    bool Unlocked_Deagle = false;
    bool Unlocked_Glock = false;
    bool Unlocked_Flamethrower = false;
    bool Unlocked_GrenadeLauncher = false;
    bool Unlocked_Health = false;
    // Grenade is a power-up and GrenadeLauncher a gun. Their keys share a beginning, so match
    // whole names, not prefixes.
    bool Unlocked_Grenade = false;
    bool Unlocked_DoubleExperience = false;
    bool Unlocked_DoubleDamage = false;
    bool Unlocked_Invulnerability = false;
    bool Unlocked_RapidFire = false;
    bool Unlocked_PerfectAim = false;

    // Equipped skin of each gun.
    std::string Glock_Skin = "Standard";
    // The skin fields start non-empty for a reason: IsSkinEquipped takes an empty skin for
    // unreadable data and logs an error.
    std::string Deagle_Skin = "Standard";
    std::string Shotgun_Skin = "Standard";
    std::string M4A1_Skin = "Standard";
    std::string AK74u_Skin = "Standard";
    std::string SMAW_Skin = "Standard";
    std::string Minigun_Skin = "Standard";
    std::string Flamethrower_Skin = "Standard";
    std::string GrenadeLauncher_Skin = "Standard";

    // Slot-option and skin purchase flags: gun + "_Unlocked_" + name. "M4A1_Unlocked_PieringRounds" is
    // spelled so; stored names are part of the wire format.
    bool Glock_Unlocked_EnhancedGrips = false;
    bool Glock_Unlocked_RedDotSight = false;
    bool Glock_Unlocked_LongBarrel = false;
    bool Glock_Unlocked_SplinterRounds = false;
    bool Glock_Unlocked_LeadRounds = false;
    bool Glock_Unlocked_ExplosiveRounds = false;
    bool Glock_Unlocked_BurstFire = false;
    bool Glock_Unlocked_TakeAim = false;
    bool Glock_Unlocked_Golden = false;
    bool Deagle_Unlocked_LongBarrel = false;
    bool Deagle_Unlocked_EnhancedGrips = false;
    bool Deagle_Unlocked_BracedGrips = false;
    bool Deagle_Unlocked_LeadRounds = false;
    // The option part may begin with a digit because the gun prefix comes first in the identifier.
    bool Deagle_Unlocked_50CaliberRounds = false;
    bool Deagle_Unlocked_PiercingRounds = false;
    bool Deagle_Unlocked_TakeAim = false;
    bool Deagle_Unlocked_Supercharged = false;
    bool Deagle_Unlocked_Golden = false;
    bool Shotgun_Unlocked_LongBarrel = false;
    bool Shotgun_Unlocked_HalfChoke = false;
    bool Shotgun_Unlocked_FullChoke = false;
    bool Shotgun_Unlocked_Darts = false;
    bool Shotgun_Unlocked_Slug = false;
    bool Shotgun_Unlocked_ExplosiveRounds = false;
    bool Shotgun_Unlocked_SemiAuto = false;
    bool Shotgun_Unlocked_FullAuto = false;
    bool Shotgun_Unlocked_Golden = false;
    bool M4A1_Unlocked_EnhancedGrips = false;
    bool M4A1_Unlocked_LongBarrel = false;
    bool M4A1_Unlocked_RedDotSight = false;
    bool M4A1_Unlocked_PieringRounds = false;
    bool M4A1_Unlocked_LeadRounds = false;
    bool M4A1_Unlocked_SplinterRounds = false;
    bool M4A1_Unlocked_BurstFire = false;
    bool M4A1_Unlocked_Supercharged = false;
    bool M4A1_Unlocked_Golden = false;
    bool AK74u_Unlocked_EnhancedGrips = false;
    bool AK74u_Unlocked_RedDotSight = false;
    bool AK74u_Unlocked_LongBarrel = false;
    bool AK74u_Unlocked_SplinterRounds = false;
    bool AK74u_Unlocked_LeadRounds = false;
    bool AK74u_Unlocked_PiercingRounds = false;
    bool AK74u_Unlocked_BurstFire = false;
    bool AK74u_Unlocked_Supercharged = false;
    bool AK74u_Unlocked_Golden = false;
    bool SMAW_Unlocked_BracedGrips = false;
    bool SMAW_Unlocked_LongBarrel = false;
    bool SMAW_Unlocked_IronSights = false;
    bool SMAW_Unlocked_BigRocket = false;
    bool SMAW_Unlocked_BigExplosion = false;
    // The lower-case a belongs to the key. Stored names drop blanks and hyphens without changing
    // case, so a display name like "Instant-arming Rocket" would end up in this form.
    bool SMAW_Unlocked_InstantarmingRocket = false;
    bool SMAW_Unlocked_Supercharged = false;
    bool SMAW_Unlocked_TheBigOne = false;
    bool SMAW_Unlocked_Golden = false;
    bool Minigun_Unlocked_EnhancedGrips = false;
    bool Minigun_Unlocked_Compensator = false;
    bool Minigun_Unlocked_LongBarrel = false;
    bool Minigun_Unlocked_LeadRounds = false;
    bool Minigun_Unlocked_ExplosiveRounds = false;
    bool Minigun_Unlocked_50CaliberRounds = false;
    bool Minigun_Unlocked_Supercharged = false;
    bool Minigun_Unlocked_TakeAim = false;
    bool Minigun_Unlocked_Golden = false;
    bool Flamethrower_Unlocked_FocusedTip = false;
    bool Flamethrower_Unlocked_DiffuserTip = false;
    bool Flamethrower_Unlocked_Ignite = false;
    bool Flamethrower_Unlocked_LiquidNitrogen = false;
    bool Flamethrower_Unlocked_Napalm = false;
    bool Flamethrower_Unlocked_UndeadBomb = false;
    bool Flamethrower_Unlocked_Supercharged = false;
    bool Flamethrower_Unlocked_Fireball = false;
    bool Flamethrower_Unlocked_Golden = false;
    // This gun has skin flags only, with none for barrels, grips or rounds.
    bool GrenadeLauncher_Unlocked_Golden = false;
    bool GrenadeLauncher_Unlocked_Pumpkin = false;

    // Power-up loadout and boosts.
    bool Health_Equipped = false;
    // These flags are independent, so the record itself sets no limit on how many power-ups are
    // equipped together. GetEquippedPowerups collects those that are set.
    bool Grenade_Equipped = false;
    bool DoubleExperience_Equipped = false;
    bool DoubleDamage_Equipped = false;
    bool Invulnerability_Equipped = false;
    bool RapidFire_Equipped = false;
    bool PerfectAim_Equipped = false;
    // Boosting is stored apart from equipping: SetBoosted changes just this flag, and a power-up
    // can be boosted while it is not equipped.
    bool Health_Boosted = false;
    bool Grenade_Boosted = false;
    bool DoubleExperience_Boosted = false;
    bool DoubleDamage_Boosted = false;
    bool Invulnerability_Boosted = false;
    bool RapidFire_Boosted = false;
    bool PerfectAim_Boosted = false;

    // Loadout and rewards.
    std::string SelectedGun = "Glock";
    // An amount kept as text, so by-name access goes through UserDataString and arithmetic needs a
    // conversion first.
    std::string LeaderboardRewardAmount = "0";
    // Shares the Unlocked_ prefix with the guns and power-ups but belongs to neither group.
    bool Unlocked_FreeVideoTokens = false;
};

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab::Models
