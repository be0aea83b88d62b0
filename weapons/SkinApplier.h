#pragma once
// Shows the equipped skin on a gun model: the first configuration whose skin is equipped for the
// selected gun gives every renderer of the model its material and switches on its particles.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/AssetDatabase.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Material.h"

namespace engine {
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

namespace QuarnSoftware::Dunmarch::Guns {

class SkinApplier : public engine::Component {
    DUNMARCH_COMPONENT(SkinApplier)
public:
    struct Configuration {
        std::string SkinName;
        // Optional.
        engine::AssetRef<engine::Material> Material;
        engine::Handle<engine::ParticleSystem> ParticleSystem;
        static const engine::TypeInfo& StaticType();
    };

    std::vector<Configuration> Configurations;
    // Every mesh renderer of the model, found when created.
    std::vector<engine::Handle<engine::MeshRenderer>> Renderers;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void Apply(const Configuration& skin);
};

}  // namespace QuarnSoftware::Dunmarch::Guns
