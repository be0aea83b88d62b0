#pragma once
// A level's agent types, placed in its scene. When created it registers every type with the world's
// navigation system, before the scene's activation builds the meshes, so each type gets its mesh.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshTypes.h"

namespace engine {

class NavigationSettings : public Component {
    DUNMARCH_COMPONENT(NavigationSettings)
public:
    std::vector<NavAgentType> AgentTypes;

protected:
    void OnCreate() override;
};

}  // namespace engine
