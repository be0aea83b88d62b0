#include "TypeRegistration.h"

#include "engine/core/ObjectPool.h"

namespace dunmarch_app {

void RegisterAllTypes() { engine::RegisterCoreTypes(); }

}  // namespace dunmarch_app
