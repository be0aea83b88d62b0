/*
 * Keeps one process-wide table from a configuration's concrete type to its copy function.
 */
#include "enemies/bosses/BossConfigurations.h"

#include <map>
#include <typeinfo>

namespace QuarnSoftware::Dunmarch::AI::Bosses {

namespace {
std::map<std::type_index, BossConfigurations::CreateFunction>& Table() {
    // Built on first use, so registration works even during static initialisation.
    static std::map<std::type_index, BossConfigurations::CreateFunction> table;
    return table;
}
}  // namespace

void BossConfigurations::Add(std::type_index type, CreateFunction create) {
    // The first entry for a type stays.
    Table().try_emplace(type, std::move(create));
}

std::shared_ptr<EnemyScriptableObject> BossConfigurations::Create(
    const EnemyScriptableObject& configuration) {
    // Looks up the dynamic type exactly; a subclass of a registered type is not found.
    const auto found = Table().find(typeid(configuration));
    return found == Table().end() ? nullptr : found->second(configuration);
}

bool BossConfigurations::IsRegistered(const EnemyScriptableObject& configuration) {
    return Table().contains(typeid(configuration));
}

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses
