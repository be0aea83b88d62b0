#pragma once
// Receives the end-of-attack animation events of the Spider's adds, which carry no boss.

#include "engine/core/Component.h"

namespace QuarnSoftware::Dunmarch::AI::Bosses {

class SpiderAddAttackListener : public engine::Component {
    DUNMARCH_COMPONENT(SpiderAddAttackListener)
public:
    void EndAttack(int attack);
};

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses
