#include "online/OnlineTypes.h"

#include "engine/base/FieldTable.h"
#include "online/PlayFabSessionResumer.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab {

void RegisterOnlineTypes() {
    engine::TypeRegistry::Global().Add<PlayFabSessionResumer>();
}

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab
