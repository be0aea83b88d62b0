/*
 * Connects one gun's card to the shared gun state, with GunName as the key for each lookup and
 * change. Customize and Equip write the shared state first and then raise an event for the page;
 * UpdateEquipped and SetLevelProgress read that state back into the widgets. GunName must
 * therefore be set before any of them is called.
 */
#include "menus/GunCard.h"

#include "core/GlobalGameVariables.h"
#include "core/Utils.h"
#include "engine/core/GameObject.h"

namespace QuarnSoftware::Dunmarch::Guns::UI {

using Utility::Utils;

const engine::TypeInfo& GunCard::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<GunCard, engine::Component>("GunCard", [](auto& t) {
            t.Field("GunName", &GunCard::GunName)
                .Field("ProgressBars", &GunCard::ProgressBars)
                .Field("LevelProgressBar", &GunCard::LevelProgressBar)
                .Field("EquippedIcon", &GunCard::EquippedIcon)
                .Field("GunLockedChecker", &GunCard::GunLockedChecker)
                .Field("GunNameText", &GunCard::GunNameText)
                .Field("GunIcon", &GunCard::GunIcon)
                .Method("Customize", &GunCard::Customize)
                .Method("Equip", &GunCard::Equip);
        });
    return type;
}

void GunCard::Customize() {
    // Written before the event, so a listener that opens the customization page already finds the
    // right gun.
    Utility::GlobalGameVariables::Instance().CustomizeGun = GunName;
    OnCustomizeClick.Invoke();
}

// Does not refresh the equipped marker. The previously equipped card changes as well, so
// UpdateEquipped has to be called on both.
void GunCard::Equip() {
    Utils::SetEquippedGun(GunName);
    OnEquipClick.Invoke(GunName);
}

void GunCard::UpdateEquipped() {
    if (engine::Image* icon = EquippedIcon.Get())
        icon->GetGameObject().SetActive(Utils::GetEquippedGun() == GunName);
}

void GunCard::SetLevelProgress() {
    Dunmarch::UI::LevelProgressBar* bar = LevelProgressBar.Get();
    if (!bar)
        return;
    // The bar's fill and the level number come from separate lookups; a bar without a level text
    // still gets its progress.
    bar->SetProgress(Utils::GetGunProgressToNextLevel(GunName));
    if (engine::Text* level = bar->LevelText.Get())
        level->SetText(std::to_string(Utils::GetGunLevel(GunName)));
}

}  // namespace QuarnSoftware::Dunmarch::Guns::UI
