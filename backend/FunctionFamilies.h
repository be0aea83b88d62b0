#pragma once
// Registers every server function family with the dispatcher.

#include "backend/CloudScript.h"

namespace backend {

class FunctionFamilies {
public:
    static void RegisterAll(CloudScript& script);
};

}  // namespace backend
