#pragma once
// Lives in the scene "ResetLevel": when started, loads the selected level again (play again).

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"

namespace QuarnSoftware::Dunmarch::Utility {

class SceneLoader : public engine::Component {
    DUNMARCH_COMPONENT(SceneLoader)
public:
    // The scene load it started; empty before it starts.
    std::shared_ptr<engine::SceneLoadOperation> LoadOperation;

protected:
    void OnStart() override;
};

}  // namespace QuarnSoftware::Dunmarch::Utility
