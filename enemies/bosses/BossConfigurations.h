#pragma once
// The copy operations of the boss configuration types, by concrete type. The boss spawner copies a
// boss's configuration through its kind's own Create (which copies the kind's fields too); a type
// without an entry is copied by EnemyScriptableObject::Create (base fields only).
//
// Entries are added by RegisterBossKind<Boss>() and by every Boss<T> when constructed; adding the
// same type again is harmless. Main thread only.

#include <functional>
#include <memory>
#include <typeindex>

#include "enemies/EnemyScriptableObject.h"
#include "engine/base/FieldTable.h"

namespace QuarnSoftware::Dunmarch::AI::Bosses {

class BossConfigurations {
public:
    using CreateFunction =
        std::function<std::shared_ptr<EnemyScriptableObject>(const EnemyScriptableObject&)>;

    template <class T>
    static void Register() {
        Add(typeid(T),
            [](const EnemyScriptableObject& configuration) -> std::shared_ptr<EnemyScriptableObject> {
                return static_cast<const T&>(configuration).Create();
            });
    }
    static void Add(std::type_index type, CreateFunction create);

    // The kind's copy of configuration; nullptr when its concrete type has no entry.
    static std::shared_ptr<EnemyScriptableObject> Create(const EnemyScriptableObject& configuration);
    static bool IsRegistered(const EnemyScriptableObject& configuration);
};

// Adds a boss kind's component and configuration types to the type registry and its configuration's
// copy to BossConfigurations. TBoss is a Boss<T>.
template <class TBoss>
void RegisterBossKind() {
    using Configuration = typename TBoss::Configuration;
    engine::TypeRegistry::Global().Add<Configuration>();
    engine::TypeRegistry::Global().Add<TBoss>();
    BossConfigurations::Register<Configuration>();
}

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses
