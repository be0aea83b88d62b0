/*
 * Turns names built at run time into pointers to live record members. The Utils sources check a
 * name against the gun or power-up list where needed, append a suffix and look up the result here.
 * Writing through a returned pointer changes the game state at once, and callers must test it for
 * null first.
 */
#include "core/UtilsFields.h"

#include <algorithm>

#include "core/GlobalGameVariables.h"

namespace QuarnSoftware::Dunmarch::Utility::UtilsFields {

namespace Models = Social::Playfab::Models;

namespace {
template <std::size_t N>
bool Contains(const std::array<const char*, N>& names, const std::string& name) {
    // Comparing with a std::string compares the characters, not the addresses of the literals.
    return std::find(names.begin(), names.end(), name) != names.end();
}
}  // namespace

bool IsGunName(const std::string& name) {
    return Contains(GUN_NAMES, name);
}
bool IsPowerupName(const std::string& name) {
    return Contains(Constants::ALL_POWERUPS, name);
}

bool* UserDataBool(const std::string& name) {
    Models::UserData& data = GlobalGameVariables::Instance().UserData;
    return Models::UserData::StaticType().Find(&data, name).As<bool>();
}

std::string* UserDataString(const std::string& name) {
    Models::UserData& data = GlobalGameVariables::Instance().UserData;
    return Models::UserData::StaticType().Find(&data, name).As<std::string>();
}

int* StatsCounter(Models::PlayerStats& stats, const std::string& name) {
    return Models::PlayerStats::StaticType().Find(&stats, name).As<int>();
}

}  // namespace QuarnSoftware::Dunmarch::Utility::UtilsFields
