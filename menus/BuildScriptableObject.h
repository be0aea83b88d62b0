#pragma once
// The build number of this build, stored as the resource "settings/Build"; the main menu copies it into
// Constants::BUILD_VERSION when it is created.

#include <string>

#include "engine/base/FieldTable.h"

namespace QuarnSoftware::Dunmarch {

class BuildScriptableObject {
public:
    static constexpr const char* RESOURCE_PATH = "settings/Build";

    static const engine::TypeInfo& StaticType();

    std::string BuildNumber = "1";
};

}  // namespace QuarnSoftware::Dunmarch
