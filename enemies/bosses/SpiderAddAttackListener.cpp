/*
 * Gives the adds' EndAttack animation event a receiver that does nothing, registered by name so
 * that the event has a method to call.
 */
#include "enemies/bosses/SpiderAddAttackListener.h"

namespace QuarnSoftware::Dunmarch::AI::Bosses {

void SpiderAddAttackListener::EndAttack(int /*attack*/) {}

const engine::TypeInfo& SpiderAddAttackListener::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<SpiderAddAttackListener, engine::Component>(
            "SpiderAddAttackListener",
            [](auto& t) { t.Method("EndAttack", &SpiderAddAttackListener::EndAttack); });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses
