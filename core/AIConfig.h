#pragma once
// Per navigation agent type, the round from which its jump links open.

#include "engine/base/FieldTable.h"

namespace QuarnSoftware::Dunmarch::AI {

class AIConfig {
public:
    AIConfig() = default;
    AIConfig(int aiType, int levelToStartJumping)
        : AiType(aiType), LevelToStartJumping(levelToStartJumping) {}

    AIConfig Clone() const { return AIConfig(AiType, LevelToStartJumping); }

    // Index of an agent type in the navigation settings.
    int AiType = 0;
    int LevelToStartJumping = 0;

    static const engine::TypeInfo& StaticType();
};

}  // namespace QuarnSoftware::Dunmarch::AI
