/*
 * Empties the store that PlatformServices hands out and saves it in the same call, so the deletion
 * does not wait for a later save; with no store set it logs a warning and changes nothing.
 */
#include "core/ResetPlayerPrefs.h"

#include "core/PlatformServices.h"
#include "engine/base/Log.h"
#include "engine/storage/Preferences.h"

namespace QuarnSoftware::Utility {

const engine::TypeInfo& ResetPlayerPrefs::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<ResetPlayerPrefs, engine::Component>(
        "ResetPlayerPrefs", [](auto& t) { t.Method("Reset", &ResetPlayerPrefs::Reset); });
    return type;
}

void ResetPlayerPrefs::Reset() {
    engine::Preferences* store = Dunmarch::Utility::PlatformServices::Preferences();
    if (!store) {
        engine::Log::Warning("No preference store set: there are no preferences to reset");
        return;
    }
    store->DeleteAll();
    store->Save();
}

}  // namespace QuarnSoftware::Utility
