#pragma once
// An animator with a one-state controller that knows the enemy's parameters, so tests can read
// which triggers and bools the enemy code set (no animation system runs, so triggers stay set).

#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"

namespace QuarnSoftware::Dunmarch::Testing {

inline std::shared_ptr<engine::AnimatorController> EnemyController() {
    auto controller = std::make_shared<engine::AnimatorController>();
    for (const char* trigger : {"Attack1", "Attack2", "Attack3", "Die", "FadeIn", "FadeOut"})
        controller->Parameters.push_back({trigger, "Trigger", nullptr});
    controller->Parameters.push_back({"Walk", "Bool", false});
    engine::ControllerLayer layer;
    layer.Name = "Base";
    layer.DefaultState = "Idle";
    layer.States.push_back({});
    layer.States.back().Name = "Idle";
    controller->Layers.push_back(layer);
    return controller;
}

inline engine::Animator& AddAnimatorProbe(engine::GameObject& object) {
    auto& animator = object.AddComponent<engine::Animator>();
    animator.SetController(EnemyController());
    return animator;
}

}  // namespace QuarnSoftware::Dunmarch::Testing
