/*
 * Hands a scene's list of agent types to the world's navigation system when the component is
 * created; without such a system it logs a warning and registers nothing.
 */
#include "engine/navigation/NavigationSettings.h"

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationSystem.h"

namespace engine {

const TypeInfo& NavigationSettings::StaticType() {
    static const TypeInfo type = TypeInfo::MakeDerived<NavigationSettings, Component>(
        "NavigationSettings", [](auto& t) { t.Field("AgentTypes", &NavigationSettings::AgentTypes); });
    return type;
}

void NavigationSettings::OnCreate() {
    NavigationSystem* navigation = NavigationSystem::Of(GetWorld());
    if (!navigation) {
        Log::Warning("NavigationSettings on '" + Name() + "': the world has no navigation system");
        return;
    }
    // Ids decide the outcome: an entry with id 0 replaces the built-in type, and of two entries
    // with the same id the later one wins.
    for (const NavAgentType& type : AgentTypes) navigation->RegisterAgentType(type);
}

}  // namespace engine
