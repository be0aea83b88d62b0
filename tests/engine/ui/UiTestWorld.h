#pragma once
// A world with a 1000 x 800 screen and a screen-space canvas (1 pixel per unit), plus helpers that
// make user-interface objects placed by their centre in canvas pixels.

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace testing_support {

class UiTestWorld : public ::testing::Test {
protected:
    UiTestWorld() {
        world.AddSystem<engine::Screen>(engine::Resolution{1000, 800, 60});
        canvasObject.AddComponent<engine::RectTransform>();
        canvas = &canvasObject.AddComponent<engine::Canvas>();
    }

    // An object under `parent` (the canvas by default) whose rectangle is centred at `center`
    // (relative to the parent's centre) with `size`.
    engine::GameObject& Make(const std::string& name, engine::Vec2 center = {0, 0},
                             engine::Vec2 size = {100, 40}, engine::GameObject* parent = nullptr) {
        engine::GameObject& object =
            world.CreateGameObject(name, &(parent ? *parent : canvasObject).GetTransform());
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SizeDelta = size;
        rect.SetAnchoredPosition(center);
        return object;
    }

    template <class T>
    T& MakeWidget(const std::string& name, engine::Vec2 center = {0, 0}, engine::Vec2 size = {100, 40},
                  engine::GameObject* parent = nullptr) {
        return Make(name, center, size, parent).AddComponent<T>();
    }

    engine::EventSystem& Events() { return engine::EventSystem::Of(world); }

    engine::LogCapture log;
    engine::World world;
    engine::GameObject& canvasObject = world.CreateGameObject("Canvas");
    engine::Canvas* canvas = nullptr;
};

}  // namespace testing_support
