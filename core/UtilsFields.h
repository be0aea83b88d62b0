#pragma once
// By-name access to the game state's records, shared by the sources of Utils. A name that the
// record does not have finds nothing (nullptr).

#include <array>
#include <string>

#include "core/Constants.h"
#include "core/PlayerStats.h"
#include "core/UserData.h"

namespace QuarnSoftware::Dunmarch::Utility::UtilsFields {

inline constexpr std::array<const char*, 9> GUN_NAMES{
    Constants::GLOCK,   Constants::DEAGLE,       Constants::SHOTGUN,
    Constants::M4A1,    Constants::AK74U,        Constants::SMAW,
    Constants::MINIGUN, Constants::FLAMETHROWER, Constants::GRENADE_LAUNCHER};

bool IsGunName(const std::string& name);
bool IsPowerupName(const std::string& name);

// Fields of GlobalGameVariables::Instance().UserData.
bool* UserDataBool(const std::string& name);
std::string* UserDataString(const std::string& name);

int* StatsCounter(Social::Playfab::Models::PlayerStats& stats, const std::string& name);

}  // namespace QuarnSoftware::Dunmarch::Utility::UtilsFields
