#pragma once
// An animator whose one-state controller declares the parameters a test reads back (no animation
// system runs, so triggers stay set until reset).

#include <initializer_list>
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"

namespace QuarnSoftware::Dunmarch::Testing {

inline engine::Animator& AddAnimatorProbe(engine::GameObject& object,
                                          std::initializer_list<const char*> triggers,
                                          std::initializer_list<const char*> floats = {}) {
    auto controller = std::make_shared<engine::AnimatorController>();
    for (const char* trigger : triggers)
        controller->Parameters.push_back({trigger, "Trigger", nullptr});
    for (const char* name : floats)
        controller->Parameters.push_back({name, "Float", 0.0});
    engine::ControllerLayer layer;
    layer.Name = "Base";
    layer.DefaultState = "Idle";
    layer.States.push_back({});
    layer.States.back().Name = "Idle";
    controller->Layers.push_back(layer);
    auto& animator = object.AddComponent<engine::Animator>();
    animator.SetController(controller);
    return animator;
}

}  // namespace QuarnSoftware::Dunmarch::Testing
