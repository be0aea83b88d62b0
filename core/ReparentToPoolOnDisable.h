#pragma once
// A pooled object that, when deactivated, moves back under its pool's object before going back to
// the pool (objects handed out elsewhere in the hierarchy, such as interface cards). Without a set
// pool it looks above itself like its base, and without any pool it is destroyed. It goes back only
// when it is deactivated itself: when an ancestor is (a page closing), it stays in use where it is.

#include "core/AutoReaddToPoolOnDisable.h"

namespace QuarnSoftware::Dunmarch::ObjectPools {

class ReparentToPoolOnDisable : public AutoReaddToPoolOnDisable {
    DUNMARCH_COMPONENT(ReparentToPoolOnDisable)
protected:
    void OnDisabled() override;
};

}  // namespace QuarnSoftware::Dunmarch::ObjectPools
