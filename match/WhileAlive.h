#pragma once
// Listeners that a component adds to another object's event. The publisher may outlive the
// subscriber (a pooled enemy, a player), so the listener reaches its owner through a handle and
// does nothing once the owner is gone.

#include <utility>

#include "engine/core/Handle.h"

namespace QuarnSoftware::Dunmarch {

// fn(owner, event arguments...) while owner lives.
template <class T, class Fn>
auto WhileAlive(T& owner, Fn fn) {
    return [handle = engine::Handle<T>(owner), fn = std::move(fn)](auto&&... args) {
        if (T* self = handle.Get())
            fn(*self, std::forward<decltype(args)>(args)...);
    };
}

}  // namespace QuarnSoftware::Dunmarch
