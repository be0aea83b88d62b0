#pragma once
// The three customization slots of a gun, numbered 1..3 in user-data keys ("_Slot1".."_Slot3").

namespace QuarnSoftware::Dunmarch::Model::Guns {

enum class SlotType { Accuracy = 0, AmmoType = 1, FireMode = 2 };

}  // namespace QuarnSoftware::Dunmarch::Model::Guns
