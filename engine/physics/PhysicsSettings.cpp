/*
 * Applies a JSON settings document to a live PhysicsWorld, gravity first and then the layer rules.
 * Gravity is taken whole or not at all, while layer rules apply entry by entry, so one bad name
 * does not cost the others.
 */
#include "engine/physics/PhysicsSettings.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/core/Layers.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

bool ApplyGravity(PhysicsWorld& physics, const nlohmann::json& gravity) {
    if (!gravity.is_array() || gravity.size() != 3 ||
        !std::all_of(gravity.begin(), gravity.end(), [](const auto& v) { return v.is_number(); })) {
        Log::Error("Physics settings: \"Gravity\" must be three numbers; keeping " +
                   std::to_string(physics.Gravity().y) + " on y");
        return false;
    }
    physics.SetGravity(Vec3(gravity[0].get<float>(), gravity[1].get<float>(), gravity[2].get<float>()));
    return true;
}

int LayerNamed(const nlohmann::json& name) {
    // A value that is not a string takes the same -1 path as an unknown name, so callers only test
    // for a negative layer.
    const int layer = name.is_string() ? Layers::NameToLayer(name.get<std::string>()) : -1;
    if (layer < 0)
        Log::Error("Physics settings: unknown layer " + name.dump());
    return layer;
}

bool ApplyCollidesOnlyWith(PhysicsWorld& physics, const nlohmann::json& rules) {
    if (!rules.is_object()) {
        Log::Error("Physics settings: \"CollidesOnlyWith\" must be an object of layer lists");
        return false;
    }
    bool clean = true;
    for (const auto& [name, partners] : rules.items()) {
        const int layer = LayerNamed(name);
        if (layer < 0 || !partners.is_array()) {
            clean = false;
            continue;
        }
        // One bit per permitted partner: layers 3 and 5 give 8 + 32 = 40.
        std::uint32_t allowed = 0;
        for (const auto& partner : partners) {
            const int other = LayerNamed(partner);
            if (other < 0)
                clean = false;
            else
                allowed |= 1u << other;
        }
        // Unlisted layers are switched off here too, so an empty list leaves the layer colliding
        // with nothing. Each call sets both directions, so for a pair covered by two rules the one
        // visited last decides.
        for (int other = 0; other < Layers::kCount; ++other)
            physics.IgnoreLayerCollision(layer, other, ((allowed >> other) & 1u) == 0);
    }
    return clean;
}

}  // namespace

bool ApplyPhysicsSettings(PhysicsWorld& physics, const nlohmann::json& settings) {
    if (!settings.is_object()) {
        Log::Error("Physics settings: the document must be an object; nothing applied");
        return false;
    }
    bool clean = true;
    if (auto gravity = settings.find("Gravity"); gravity != settings.end())
        clean = ApplyGravity(physics, *gravity) && clean;
    // The helper stands left of && so that it still runs after gravity was rejected.
    if (auto rules = settings.find("CollidesOnlyWith"); rules != settings.end())
        clean = ApplyCollidesOnlyWith(physics, *rules) && clean;
    return clean;
}

}  // namespace engine
