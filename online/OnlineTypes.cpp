/*
 * Registers the online components one by one in the global type registry.
 */
#include "online/OnlineTypes.h"

#include "engine/base/FieldTable.h"
#include "online/AvatarShower.h"
#include "online/DailyLoginRewardModal.h"
#include "online/DailyLoginRewardNotification.h"
#include "online/FacebookInitializer.h"
#include "online/OnlineMatchEndServices.h"
#include "online/PlayFabAccountRecovery.h"
#include "online/PlayFabSessionResumer.h"


namespace QuarnSoftware::Dunmarch::Social::Playfab {

// Call this before loading a scene that uses one of these types. A new component of this folder
// needs its own Add line here, since defining its StaticType alone does not register it.
void RegisterOnlineTypes() {
    engine::TypeRegistry::Global().Add<PlayFabSessionResumer>();
    engine::TypeRegistry::Global().Add<DailyLoginRewardModal>();
    engine::TypeRegistry::Global().Add<DailyLoginRewardNotification>();
    engine::TypeRegistry::Global().Add<PlayFabAccountRecovery>();
    engine::TypeRegistry::Global().Add<FacebookInitializer>();
    engine::TypeRegistry::Global().Add<AvatarShower>();
    engine::TypeRegistry::Global().Add<OnlineMatchEndServices>();
}

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab
