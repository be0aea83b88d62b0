#include "engine/navigation/NavigationTypes.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshLink.h"
#include "engine/navigation/NavMeshSource.h"

namespace engine {

void RegisterNavigationTypes() {
    TypeRegistry& registry = TypeRegistry::Global();
    registry.Add<NavMeshSource>();
    registry.Add<NavMeshLink>();
    registry.Add<NavMeshAgent>();
}

}  // namespace engine
