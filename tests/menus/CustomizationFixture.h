#pragma once
// A menu world with a gun catalogue for the gun list and customization tests: guns built in code,
// published to the game state and listed by a gun holder, an icon provider whose icons are set by
// the test, and a session so that user-data updates are sent.

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "menus/IconProvider.h"
#include "tests/menus/MenuFixture.h"
#include "weapons/GunHolder.h"
#include "weapons/GunScriptableObject.h"

namespace QuarnSoftware::Dunmarch::Testing {

class CustomizationFixture : public MenuFixture {
protected:
    using Gun = std::shared_ptr<Guns::GunScriptableObject>;
    struct Option {
        std::string name;
        int unlockLevel = 0;
        bool equipped = false;
    };

    void SetUp() override;

    static Gun MakeGun(const std::string& name, int unlockLevel = 1, bool autoUnlock = true);
    static void AddSlot(const Gun& gun, Model::Guns::SlotType slot, std::initializer_list<Option> options);
    static void AddSkin(const Gun& gun, const std::string& skin, int tier, int unlockLevel = 0,
                        bool autoUnlockable = false);
    // Publishes the guns as GlobalGameVariables::AllGuns and lists them, in this order, on a gun holder.
    void Publish(std::vector<Gun> guns);
    // An icon of that name in the provider's gun (or customization) icons.
    void AddGunIcon(const std::string& name);
    void AddCustomizationIcon(const std::string& name);
    static engine::AssetRef<engine::Sprite> Sprite(const std::string& name);
    // The user-data map of the newest user-data update.
    json SentUserData() const;

    Guns::GunHolder* holder = nullptr;
    UI::IconProvider* icons = nullptr;
};

}  // namespace QuarnSoftware::Dunmarch::Testing
