/*
 * Builds guns in memory and puts them where the menus look for them. The static helpers add slots
 * and skins to a gun, Publish hands the finished guns to a gun holder and to the catalogue, and
 * the icon helpers fill the provider made in SetUp. Guns are held by shared pointer, so a test can
 * keep its own and still read or change it after publishing. SentUserData reads back what a menu
 * sent.
 */
#include "tests/menus/CustomizationFixture.h"

#include "online/AuthenticationContext.h"
#include "weapons/AllGunsCatalog.h"

namespace QuarnSoftware::Dunmarch::Testing {

void CustomizationFixture::SetUp() {
    MenuFixture::SetUp();
    Game().AuthenticationContext = std::make_shared<services::AuthenticationContext>("ticket", PLAYER_ID);
    // Inactive, so it loads nothing of its own: the tests set its icons.
    engine::GameObject& provider = world.CreateGameObject("Icons");
    provider.SetActive(false);
    icons = &provider.AddComponent<UI::IconProvider>();
}

CustomizationFixture::Gun CustomizationFixture::MakeGun(const std::string& name, int unlockLevel,
                                                        bool autoUnlock) {
    auto gun = std::make_shared<Guns::GunScriptableObject>();
    gun->Name = name;
    gun->UnlockLevel = unlockLevel;
    gun->AutoUnlock = autoUnlock;
    return gun;
}

void CustomizationFixture::AddSlot(const Gun& gun, Model::Guns::SlotType slot,
                                   std::initializer_list<Option> options) {
    // A slot is appended without a search for an equal one, so the order of the calls gives its
    // index in CustomizationOptions.
    Guns::SlotModifierMap map;
    map.Slot = slot;
    for (const Option& option : options) {
        auto entry = std::make_shared<Model::Guns::GunCustomizationOption>();
        entry->Name = option.name;
        entry->Description = option.name + " description";
        entry->UnlockLevel = option.unlockLevel;
        entry->IsEquipped = option.equipped;
        map.Options.push_back(entry);
    }
    gun->CustomizationOptions.push_back(std::move(map));
}

void CustomizationFixture::AddSkin(const Gun& gun, const std::string& skin, int tier, int unlockLevel,
                                   bool autoUnlockable) {
    // The config is made for the first skin; later skins of the same gun are appended to it in
    // call order.
    if (!gun->SkinConfig) {
        gun->SkinConfig = std::make_shared<Guns::SkinConfigScriptableObject>();
        gun->SkinConfig->GunName = gun->Name;
    }
    Guns::SkinConfigScriptableObject::SkinConfig config;
    config.SkinName = skin;
    config.Description = skin + " skin";
    config.Tier = static_cast<Guns::SkinConfigScriptableObject::UnlockTier>(tier);
    config.UnlockLevel = unlockLevel;
    config.IsAutoUnlockable = autoUnlockable;
    gun->SkinConfig->SkinConfigs.push_back(std::move(config));
}

void CustomizationFixture::Publish(std::vector<Gun> guns) {
    // The menu scene's own holder (the real guns) makes way for the test's.
    for (Guns::GunHolder* sceneHolder : world.FindObjectsOfType<Guns::GunHolder>(true))
        world.Destroy(sceneHolder->GetGameObject());
    engine::GameObject& object = world.CreateGameObject("Gun Holder");
    object.SetActive(false);
    holder = &object.AddComponent<Guns::GunHolder>();
    // The holder is filled before the vector is moved into the catalogue below; after that move
    // its content can't be relied on.
    for (const Gun& gun : guns)
        holder->Guns.push_back({"guns/" + gun->Name, gun});
    Guns::AllGunsCatalog::Publish(std::move(guns));
}

engine::AssetRef<engine::Sprite> CustomizationFixture::Sprite(const std::string& name) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->Name = name;
    return {"sprites/" + name, sprite};
}

void CustomizationFixture::AddGunIcon(const std::string& name) {
    icons->GunIcons.push_back({name, Sprite(name)});
}

void CustomizationFixture::AddCustomizationIcon(const std::string& name) {
    icons->GunCustomizationIcons.push_back({name, Sprite(name)});
}

json CustomizationFixture::SentUserData() const {
    // The checks are expectations because the ASSERT_ macros need a void function. The newest
    // request must hold FunctionParameter and data, since a const body can't gain missing keys.
    const auto request = Last();
    EXPECT_EQ(request.operation, "ExecuteCloudScript");
    EXPECT_EQ(request.body.value("FunctionName", ""), "UpdateUserData");
    return request.body["FunctionParameter"]["data"];
}

}  // namespace QuarnSoftware::Dunmarch::Testing
