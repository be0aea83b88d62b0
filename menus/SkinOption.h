#pragma once
// One pooled row of the skins panel: a skin's name, picture and description
// with its lock. Any tap on the row chooses its skin; a locked row is covered
// by its lock overlay in the row's layout.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/GunLockedChecker.h"
#include "menus/LockOverlay.h"
#include "weapons/SkinConfigScriptableObject.h"

namespace QuarnSoftware::Dunmarch::UI {

class SkinsPanel;

class SkinOption : public engine::Component {
    DUNMARCH_COMPONENT(SkinOption)
public:
    using SkinConfig = Guns::SkinConfigScriptableObject::SkinConfig;

    engine::Handle<SkinUnlockedChecker> LockedChecker;
    engine::Handle<UI::LockOverlay> LockOverlay;
    engine::Handle<engine::Text> TitleText;
    engine::Handle<engine::Image> GunImage;
    engine::Handle<engine::Text> DescriptionText;
    engine::Handle<engine::EventTrigger> Trigger;
    // Given by the panel; runs after the row's skin was unlocked.
    std::function<void()> PostUnlockAction;

    void Setup(const std::string& Gun, const SkinConfig& Config, SkinsPanel& Parent);

    // The unlock price of a skin tier; nullopt for a value outside the table.
    static std::optional<int> CostOfTier(Guns::SkinConfigScriptableObject::UnlockTier tier);
    // The skin part of a "Gun_Skin" key (between the first and the second "_");
    // empty without "_".
    static std::string SkinOfKey(const std::string& key);

private:
    void SetupChecker(const std::string& Gun, const SkinConfig& Config, SkinsPanel& Parent);
    // The row's lock overlay is shown: the skin is not the player's yet.
    bool IsLocked() const;
};

}  // namespace QuarnSoftware::Dunmarch::UI
