/*
 * Turns a gun's numbers into bar fills. Setup looks the gun up by name on the holder, swaps in a
 * modified copy when asked, and passes one value per stat to Show, which clamps it to 0..1 and
 * skips a bar that is not set. The scales are mutable statics shared by all instances, so a
 * changed scale shows at the next Setup.
 */
#include "menus/GunStatsProgressBars.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/base/Log.h"

namespace QuarnSoftware::Dunmarch::Guns::UI {

namespace {

void Show(const GunStatsProgressBars::Bar& bar, float value) {
    if (Dunmarch::UI::SimpleProgressBar* progress = bar.Get())
        progress->SetProgress(std::clamp(value, 0.0f, 1.0f));
}

}  // namespace

const engine::TypeInfo& GunStatsProgressBars::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<GunStatsProgressBars, engine::Component>(
            "GunStatsProgressBars", [](auto& t) {
                t.Field("GunHolder", &GunStatsProgressBars::GunHolder)
                    .Field("DamageProgressBar", &GunStatsProgressBars::DamageProgressBar)
                    .Field("RangeProgressBar", &GunStatsProgressBars::RangeProgressBar)
                    .Field("AccuracyProgressBar", &GunStatsProgressBars::AccuracyProgressBar)
                    .Field("RPMProgressBar", &GunStatsProgressBars::RPMProgressBar)
                    .Field("FalloffProgressBar", &GunStatsProgressBars::FalloffProgressBar);
            });
    return type;
}

std::shared_ptr<const GunScriptableObject> GunStatsProgressBars::FindGun(const Guns::GunHolder* holder,
                                                                         const std::string& name) {
    if (!holder)
        return nullptr;
    // Empty entries are skipped before their Name is read.
    for (const auto& gun : holder->Guns) {
        if (gun && gun->Name == name)
            return gun.asset;
    }
    return nullptr;
}

int GunStatsProgressBars::GetDamage(const GunScriptableObject& Gun) {
    // Variable damage counts as the middle of its range: 8 bullets of 10 to 20 damage give 8 * 15
    // = 120.
    int damage = Gun.UseVariableDamage ? Gun.NumberOfBullets * ((Gun.DamageFloor + Gun.DamageCeiling) / 2)
                                       : Gun.Damage * Gun.NumberOfBullets;
    // Burning is added once per trigger pull, not per bullet: 2 a tick at 5 ticks a second adds
    // 10.
    if (Gun.BurnEnemies)
        damage += Gun.BurnDamagePerTick * Gun.BurnTicksPerSecond;
    return damage;
}

void GunStatsProgressBars::Setup(const std::string& Gun, bool ApplyModifiers) {
    std::shared_ptr<const GunScriptableObject> gun = FindGun(GunHolder.Get(), Gun);
    if (!gun) {
        engine::Log::Error("Cannot show the stats of " + Gun + ": it is not on the gun holder.");
        return;
    }
    // The local pointer now owns the copy and keeps it alive until the bars are filled.
    if (ApplyModifiers)
        gun = GunScriptableObject::CreateInstanceFromBase(*gun, true);
    // Reduces to damage / MAX_DAMAGE: 75 of 150 fills half the bar.
    Show(DamageProgressBar, 1 - (MAX_DAMAGE - static_cast<float>(GetDamage(*gun))) / MAX_DAMAGE);
    Show(RangeProgressBar, 1 - (MAX_RANGE - gun->AutoDestroyTime) / MAX_RANGE);
    // Smaller offsets score higher: a distance of 0 fills the bar, 0.2 gives half, and 0.4 or more
    // empties it.
    Show(AccuracyProgressBar, 1 - glm::distance(MAX_ACCURACY, gun->ForwardOffsets) * 2.5f);
    // A fire rate of 0 gives an infinite rate, which fills the bar.
    Show(RPMProgressBar, 1 - (MAX_RPM - 1 / gun->FireRate) / MAX_RPM);
    // A reversed scale: 0.25 s of 1 s gives 0.75.
    Show(FalloffProgressBar, (MAX_MAX_DAMAGE_TIME - gun->MaxDamageTime) / MAX_MAX_DAMAGE_TIME);
}

}  // namespace QuarnSoftware::Dunmarch::Guns::UI
