/*
 * Dresses a gun model in its equipped skin. OnCreate collects the renderers, and OnStart then
 * looks for the equipped configuration and hands it to Apply, so the collection must come first.
 * Apply sets the material, then prepares and switches on the particles.
 */
#include "weapons/SkinApplier.h"

#include "core/GlobalGameVariables.h"
#include "core/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace QuarnSoftware::Dunmarch::Guns {

const engine::TypeInfo& SkinApplier::Configuration::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::Make<Configuration>("SkinApplier::Configuration", [](auto& t) {
            t.Field("SkinName", &Configuration::SkinName)
                .Field("Material", &Configuration::Material)
                .Field("ParticleSystem", &Configuration::ParticleSystem);
        });
    return type;
}

const engine::TypeInfo& SkinApplier::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<SkinApplier, engine::Component>(
        "SkinApplier", [](auto& t) { t.Field("Configurations", &SkinApplier::Configurations); });
    return type;
}

void SkinApplier::OnCreate() {
    std::vector<engine::MeshRenderer*> renderers;
    GetGameObject().GetComponentsInChildren(renderers, true);
    Renderers.assign(renderers.begin(), renderers.end());
}

void SkinApplier::OnStart() {
    const std::string& gun = Utility::GlobalGameVariables::Instance().UserData.SelectedGun;
    for (const Configuration& skin : Configurations) {
        // The first equipped skin in list order wins. If none matches, the model keeps the look it
        // came with.
        if (Utility::Utils::IsSkinEquipped(gun, skin.SkinName)) {
            Apply(skin);
            return;
        }
    }
}

void SkinApplier::Apply(const Configuration& skin) {
    if (skin.Material) {
        for (const auto& renderer : Renderers) {
            // A handle can be empty by now if its renderer is gone.
            if (!renderer)
                continue;
            // At least slot 0 is set, even on a renderer that reports no materials; with three
            // materials, slots 0 to 2 all get the skin's material.
            for (int slot = 0; slot < std::max(renderer->MaterialCount(), 1); ++slot)
                renderer->SetSharedMaterial(skin.Material.asset, slot);
        }
    }
    engine::ParticleSystem* particles = skin.ParticleSystem.Get();
    if (!particles)
        return;
    // A mesh-shaped emitter takes the mesh of the first renderer, so its particles follow this
    // model's form. This happens before the object is activated, so the emitter starts with the
    // right mesh.
    if (particles->Shape.Type == engine::ParticleShapeType::Mesh && !Renderers.empty() && Renderers.front()) {
        if (const auto* filter = Renderers.front()->GetGameObject().GetComponent<engine::MeshFilter>())
            particles->Shape.Mesh = filter->Mesh;
    }
    particles->GetGameObject().SetActive(true);
}

}  // namespace QuarnSoftware::Dunmarch::Guns
