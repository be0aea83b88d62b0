#pragma once
// The helpers of the game's Utils that call the backend facade. Utils lives in core, below this
// folder, so these live here (as StatsUpload holds Utils::UpdateStatsOnPlayFab).

#include <string>

#include "online/PlayFabInterface.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab {

class OnlineUtils {
public:
    // The game's Utils::SetUsername: forwards to PlayFabInterface::SetUserName and answers as it.
    static void SetUsername(const std::string& Username, PlayFabInterface::Callback callback);
};

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab
