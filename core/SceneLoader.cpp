/*
 * Starts an asynchronous load of the scene held in the global Level when the component starts, so
 * Level must be set before then.
 */
#include "core/SceneLoader.h"

#include "core/GlobalGameVariables.h"
#include "engine/core/World.h"

namespace QuarnSoftware::Dunmarch::Utility {

const engine::TypeInfo& SceneLoader::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<SceneLoader, engine::Component>("SceneLoader", [](auto&) {});
    return type;
}

void SceneLoader::OnStart() {
    LoadOperation = GetWorld().Scenes().LoadSceneAsync(GlobalGameVariables::Instance().Level);
}

}  // namespace QuarnSoftware::Dunmarch::Utility
