/*
 * Describes NavAgentType to the reflection system and adds the navigation components,
 * NavigationSettings included, to the global type registry.
 */
#include "engine/navigation/NavigationTypes.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshLink.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavigationSettings.h"

namespace engine {

const TypeInfo& NavAgentType::StaticType() {
    // Built on the first call and shared from then on. The strings are the designer-facing names,
    // so a C++ member can be renamed without touching them.
    static const TypeInfo type = TypeInfo::Make<NavAgentType>("NavAgentType", [](auto& t) {
        t.Field("Id", &NavAgentType::id)
            .Field("Name", &NavAgentType::name)
            .Field("Radius", &NavAgentType::radius)
            .Field("Height", &NavAgentType::height)
            .Field("MaxClimb", &NavAgentType::maxClimb)
            .Field("MaxSlope", &NavAgentType::maxSlope);
    });
    return type;
}

void RegisterNavigationTypes() {
    TypeRegistry& registry = TypeRegistry::Global();
    registry.Add<NavMeshSource>();
    registry.Add<NavMeshLink>();
    registry.Add<NavMeshAgent>();
    registry.Add<NavigationSettings>();
}

}  // namespace engine
