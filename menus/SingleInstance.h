#pragma once
// The run-wide providers: the first instance of a provider class keeps its object across scene
// loads; a later copy (brought by another scene) removes its own object when it is created.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace QuarnSoftware::Dunmarch::UI {

// Answers whether self is the instance that stays.
template <class T>
bool KeepSingleInstance(T& self) {
    engine::World& world = self.GetWorld();
    if (world.template FindObjectsOfType<T>(true).size() < 2) {
        world.DontDestroyOnLoad(self.GetGameObject());
        return true;
    }
    world.Destroy(self.GetGameObject());
    return false;
}

}  // namespace QuarnSoftware::Dunmarch::UI
