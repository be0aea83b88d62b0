/*
 * Turns a template path into a shared object pool, or into nullptr when there is no template to
 * fill it with.
 */
#include "enemies/bosses/BossPools.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"
#include "weapons/PrefabPool.h"

namespace QuarnSoftware::Dunmarch::AI::Bosses {

engine::ObjectPool* GetOrCreateTemplatePool(engine::World& world, const std::string& templatePath, int size,
                                            const std::string& owner) {
    engine::Template source;
    if (!templatePath.empty())
        source = world.Assets().LoadTemplate(templatePath);
    // An empty path leaves source unset, so it ends here together with a failed load.
    if (!source) {
        engine::Log::Warning("No template \"" + templatePath + "\" for the pool of " + owner);
        return nullptr;
    }
    engine::PoolSettings settings;
    // A negative size counts as 0: -3 gives a pool that starts empty and grows on demand.
    settings.size = std::max(size, 0);
    settings.grow = true;
    settings.createAllAtOnce = true;
    settings.shared = true;
    return &engine::ObjectPool::GetOrCreate(world, Guns::TemplateRootName(source) + " Pool", source,
                                            settings);
}

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses
