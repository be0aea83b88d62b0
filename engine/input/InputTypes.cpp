/*
 * Puts two types in the global registry; InputMapEntry is not registered here by itself.
 */
#include "engine/input/InputTypes.h"

#include "engine/input/InputMap.h"
#include "engine/input/TouchSelectable.h"

namespace engine {

void RegisterInputTypes() {
    TypeRegistry& registry = TypeRegistry::Global();
    registry.Add<TouchSelectable>();
    registry.Add<InputMap>();
}

}  // namespace engine
