#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/World.h"

namespace engine {

AnimationSystem::AnimationSystem(World& world) {
    for (Animator* animator : world.FindObjectsOfType<Animator>()) {
        if (animator->IsActiveAndEnabled())
            Add(*animator);
    }
}

void AnimationSystem::Add(Animator& animator) {
    Handle<Animator> handle(animator);
    if (std::find(m_Animators.begin(), m_Animators.end(), handle) == m_Animators.end())
        m_Animators.push_back(handle);
}

void AnimationSystem::Remove(Animator& animator) {
    std::erase(m_Animators, Handle<Animator>(animator));
}

void AnimationSystem::Animate(float deltaTime) {
    // Events and IK passes may enable, disable or destroy animators: walk a copy.
    const std::vector<Handle<Animator>> animators = m_Animators;
    for (const Handle<Animator>& handle : animators) {
        Animator* animator = handle.Get();
        if (!animator || !animator->IsActiveAndEnabled() || animator->IsPendingDestroy())
            continue;
        animator->Advance(deltaTime);
        if (animator->IsActiveAndEnabled())
            animator->RunIkPass();
    }
    std::erase_if(m_Animators, [](const Handle<Animator>& handle) { return !handle; });
}

}  // namespace engine
