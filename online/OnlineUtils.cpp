/*
 * Forwards the name change unchanged, handing the callback on by move so the facade owns it.
 */
#include "online/OnlineUtils.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab {

void OnlineUtils::SetUsername(const std::string& Username, PlayFabInterface::Callback callback) {
    PlayFabInterface::SetUserName(Username, std::move(callback));
}

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab
