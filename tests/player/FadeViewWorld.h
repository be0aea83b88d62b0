#pragma once
// A camera at (0, 0, -10) looking along +Z at the player's object at the origin, and view blockers:
// boxes with a renderer of one "Standard" material, on the "ViewBlocker" layer unless told otherwise,
// with or without a FadingObject.

#include <string>

#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "player/FadingObject.h"
#include "tests/weapons/ArsenalFixture.h"

namespace QuarnSoftware::Dunmarch::Testing {

class FadeViewWorld : public ArsenalFixture {
protected:
    // Frames of 1 ms, so that fade steps end close to their due times.
    static constexpr float kFrame = 0.001f;

    FadeViewWorld() {
        cameraObject.GetTransform().SetPosition({0, 0, -10});
        camera = &cameraObject.AddComponent<engine::Camera>();
    }

    engine::GameObject& MakeBlocker(const std::string& name, const engine::Vec3& position,
                                    const engine::Vec3& size, bool fading = true,
                                    const char* layer = "ViewBlocker", float alpha = 1) {
        engine::GameObject& blocker = MakeWall(position, size, layer);
        blocker.SetName(name);
        auto material = std::make_shared<engine::Material>("Standard", name);
        material->SetMainColor({0.5f, 0.4f, 0.3f, alpha});
        blocker.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
        if (fading)
            blocker.AddComponent<Utility::FadingObject>();
        return blocker;
    }

    static engine::Material& MaterialOf(engine::GameObject& blocker) {
        return *blocker.GetComponent<engine::MeshRenderer>()->GetMaterial();
    }
    static float AlphaOf(engine::GameObject& blocker) { return MaterialOf(blocker).MainColor().a; }

    void RunFor(float seconds) {
        const float end = Now() + seconds;
        while (Now() + kFrame / 2 < end)
            world.Step(kFrame);
    }

    engine::GameObject& cameraObject = world.CreateGameObject("Main Camera");
    engine::Camera* camera = nullptr;
    engine::GameObject& playerObject = world.CreateGameObject("Player");
};

}  // namespace QuarnSoftware::Dunmarch::Testing
