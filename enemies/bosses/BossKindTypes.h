#pragma once

namespace QuarnSoftware::Dunmarch {

// Adds the five boss kinds (Ghoul, Mummy, Skeleton, Spider, Vampire), their configuration types and the
// Ghoul's ChargeCollider to engine::TypeRegistry::Global(), and the configurations' copies to the boss
// spawner's copy table (BossConfigurations).
void RegisterBossKindTypes();

}  // namespace QuarnSoftware::Dunmarch
