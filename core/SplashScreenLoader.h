#pragma once
// The first scene's start-up: applies the stored sound-effect and music volumes to the world's
// mixer, counts the run in "ApplicationRuns", keeps the screen awake, and loads "Tutorial" on the
// first run (until the main menu clears the first-run flag) or else "MainMenu".

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"

namespace QuarnSoftware::Dunmarch::Utility {

class SplashScreenLoader : public engine::Component {
    DUNMARCH_COMPONENT(SplashScreenLoader)
public:
    // The scene load it started; empty before it starts.
    std::shared_ptr<engine::SceneLoadOperation> LoadLevelOperation;

protected:
    void OnStart() override;

private:
    void ApplyVolumes();
    void CountRun();
};

}  // namespace QuarnSoftware::Dunmarch::Utility
