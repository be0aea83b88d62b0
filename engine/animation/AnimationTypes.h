#pragma once

namespace engine {

// Adds the animation component and record types to the global type registry (scenes and assets name
// them "Animator" and "AnimatorController"). Safe to call more than once.
void RegisterAnimationTypes();

}  // namespace engine
