#include "TypeRegistration.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/CoreTypes.h"
#include "engine/input/InputTypes.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/physics/RegisterPhysicsTypes.h"

namespace dunmarch_app {

void RegisterAllTypes() {
    engine::RegisterCoreTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterNavigationTypes();
    engine::RegisterAnimationTypes();
    engine::RegisterAudioTypes();
    engine::RegisterInputTypes();
}

}  // namespace dunmarch_app
