/*
 * Supplies the runtime type records of the four optional match roles, each registered as derived
 * from engine::Component with a callback that adds no fields or methods, and each kept in a
 * function-local static so that it is built on the first call and shared afterwards.
 */
#include "match/RoundCollaborators.h"

namespace QuarnSoftware::Dunmarch {

const engine::TypeInfo& BossWaveSpawner::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<BossWaveSpawner, engine::Component>("BossWaveSpawner", [](auto&) {});
    return type;
}

const engine::TypeInfo& RoundHealthPickups::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<RoundHealthPickups, engine::Component>(
        "RoundHealthPickups", [](auto&) {});
    return type;
}

const engine::TypeInfo& MatchEndScreen::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<MatchEndScreen, engine::Component>("MatchEndScreen", [](auto&) {});
    return type;
}

const engine::TypeInfo& ExtraLifeOffer::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<ExtraLifeOffer, engine::Component>("ExtraLifeOffer", [](auto&) {});
    return type;
}

}  // namespace QuarnSoftware::Dunmarch
