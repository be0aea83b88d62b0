/*
 * Answers gun catalogue queries from a public map that a test fills beforehand and can inspect
 * afterwards. Looking up an unlock level only reads the map, while equipping rewrites the flags in
 * one slot, so a test can read the outcome straight from the table.
 */
#pragma once
// A gun catalogue given as a table: gun -> slots -> (option name, unlock level, equipped).

#include <map>
#include <string>
#include <vector>

#include "core/GunCatalog.h"

namespace QuarnSoftware::Dunmarch::Testing {

class FakeGunCatalog : public Utility::GunCatalog {
public:
    struct Option {
        std::string name;
        int unlockLevel = 1;
        bool equipped = false;
    };
    using Slots = std::map<Model::Guns::SlotType, std::vector<Option>>;

    std::optional<int> FindOptionUnlockLevel(const std::string& gun,
                                             const std::string& option) const override {
        auto it = guns.find(gun);
        if (it == guns.end())
            return std::nullopt;
        // Slots are visited in SlotType order and the first option with a matching name wins. An
        // unknown gun and an unknown option both give nullopt.
        for (const auto& [slot, options] : it->second) {
            for (const Option& o : options) {
                if (o.name == option)
                    return o.unlockLevel;
            }
        }
        return std::nullopt;
    }

    EquipResult EquipSlotOption(const std::string& gun, Model::Guns::SlotType slot,
                                const std::string& option) override {
        auto it = guns.find(gun);
        if (it == guns.end())
            return EquipResult::NoSuchGun;
        auto slotIt = it->second.find(slot);
        if (slotIt == it->second.end())
            return EquipResult::NoSuchSlot;
        // The whole slot is rewritten, so equipping one option takes off the previous one. A name
        // that matches no option leaves the slot with nothing equipped, and the result is still
        // Equipped.
        for (Option& o : slotIt->second)
            o.equipped = o.name == option;
        return EquipResult::Equipped;
    }

    std::map<std::string, Slots> guns;
};

}  // namespace QuarnSoftware::Dunmarch::Testing
