/*
 * Registers the five boss kinds through RegisterBossKind, while ChargeCollider goes straight into
 * the type registry: it is a plain component without a configuration type, so it needs none of the
 * steps for a kind.
 */
#include "enemies/bosses/BossKindTypes.h"

#include "enemies/bosses/BossConfigurations.h"
#include "enemies/bosses/ChargeCollider.h"
#include "enemies/bosses/Ghoul.h"
#include "enemies/bosses/Mummy.h"
#include "enemies/bosses/Skeleton.h"
#include "enemies/bosses/Spider.h"
#include "enemies/bosses/Vampire.h"

namespace QuarnSoftware::Dunmarch {

void RegisterBossKindTypes() {
    AI::Bosses::RegisterBossKind<AI::Bosses::Ghoul>();
    AI::Bosses::RegisterBossKind<AI::Bosses::Mummy>();
    AI::Bosses::RegisterBossKind<AI::Bosses::Skeleton>();
    AI::Bosses::RegisterBossKind<AI::Bosses::Spider>();
    AI::Bosses::RegisterBossKind<AI::Bosses::Vampire>();
    engine::TypeRegistry::Global().Add<AI::Bosses::ChargeCollider>();
}

}  // namespace QuarnSoftware::Dunmarch
