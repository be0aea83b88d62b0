/*
 * Collects once what a fade changes on this object: its renderers, one slot for each of their
 * materials, and the alpha to return to. Both the start hook and an early first fade go through
 * Prepare, and the first call fixes the position that serves as identity and hash key.
 */
#include "player/FadingObject.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

namespace QuarnSoftware::Dunmarch::Utility {

const engine::TypeInfo& FadingObject::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<FadingObject, engine::Component>(
        "FadingObject", [](auto& t) { t.Field("Renderers", &FadingObject::Renderers); });
    return type;
}

// Folds the axes with factor 31 in unsigned arithmetic, so overflow wraps. Positions that compare
// equal also hash equal, as a map keyed by position requires.
int FadingObject::HashOf(const engine::Vec3& position) {
    std::size_t hash = 0;
    for (int axis = 0; axis < 3; ++axis)
        hash = hash * 31 + std::hash<float>{}(position[axis]);
    return static_cast<int>(hash);
}

void FadingObject::OnStart() {
    Prepare();
}

void FadingObject::Prepare() {
    if (m_Prepared)
        return;
    m_Prepared = true;
    Position = GetTransform().Position();
    if (Renderers.empty()) {
        std::vector<engine::Renderer*> found;
        GetGameObject().GetComponentsInChildren(found);
        for (engine::Renderer* renderer : found) {
            if (renderer->Enabled())
                Renderers.emplace_back(renderer);
        }
    }
    // Renderers with 2 and 1 materials give the slots (first, 0), (first, 1), (second, 0); an
    // empty handle adds none.
    for (const engine::Handle<engine::Renderer>& handle : Renderers) {
        engine::Renderer* renderer = handle.Get();
        for (int i = 0; renderer && i < renderer->MaterialCount(); ++i)
            Materials.push_back({handle, i});
    }
    const engine::Material* first = FirstMaterial();
    if (first && first->HasProperty(engine::Material::kColorProperty))
        InitialAlpha = first->MainColor().a;
}

// The caller keeps i below Materials.size(); only the renderer is checked here.
engine::Material* FadingObject::MaterialAt(std::size_t i) const {
    engine::Renderer* renderer = Materials[i].renderer.Get();
    return renderer ? renderer->GetMaterial(Materials[i].index) : nullptr;
}

}  // namespace QuarnSoftware::Dunmarch::Utility
