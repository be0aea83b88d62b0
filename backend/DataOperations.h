#pragma once
// Reads of title and player data: GetTitleData, GetTitleNews, GetUserReadOnlyData,
// GetPlayerStatistics and GetUserInventory.

#include "backend/Operations.h"

namespace backend {

class DataOperations {
public:
    static void Register(OperationTable& table);
};

}  // namespace backend
