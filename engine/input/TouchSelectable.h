#pragma once
// Marks an object (with a collider) as something a tap may select; a drag that starts on it is not a
// drag of the world behind it. Carries no data; the game looks for it on the hit collider and its
// parents.

#include "engine/core/Component.h"

namespace engine {

class TouchSelectable : public Component {
    DUNMARCH_COMPONENT(TouchSelectable)
};

}  // namespace engine
