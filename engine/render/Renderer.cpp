/*
 * Manages a renderer's material slots and turns its local bounds into world bounds. A slot can
 * hold a shared material and one of its own; reads go through Current(), while the calls that hand
 * out a changeable material go through MakeOwn().
 */
#include "engine/render/Renderer.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"

namespace engine {

const TypeInfo& Renderer::StaticType() {
    static const TypeInfo type = TypeInfo::MakeDerived<Renderer, Component>("Renderer", [](auto& t) {
        t.Field("Materials", &Renderer::m_Materials);
        t.Field("SortingOrder", &Renderer::SortingOrder);
    });
    return type;
}

// With 2 slots, indexes 0 and 1 pass, while -1 and 2 log an error naming the operation.
bool Renderer::CheckSlot(int index, const char* operation) const {
    if (index >= 0 && index < MaterialCount())
        return true;
    Log::Error(std::string(operation) + ": material slot " + std::to_string(index) + " of '" + Name() +
               "' does not exist (" + std::to_string(MaterialCount()) + " slots)");
    return false;
}

const Material* Renderer::SharedMaterial(int index) const {
    // Reading a missing slot is silent, unlike GetMaterial and the setters.
    if (index < 0 || index >= MaterialCount())
        return nullptr;
    return m_Materials[static_cast<std::size_t>(index)].Current();
}

std::vector<const Material*> Renderer::SharedMaterials() const {
    std::vector<const Material*> materials;
    for (const MaterialSlot& slot : m_Materials)
        materials.push_back(slot.Current());
    return materials;
}

void Renderer::SetSharedMaterial(std::shared_ptr<const Material> material, int index) {
    // Must come before CheckSlot, so that index 0 passes on an empty list; index 1 is still
    // refused there.
    if (index == 0 && m_Materials.empty())
        m_Materials.emplace_back();
    if (!CheckSlot(index, "SetSharedMaterial"))
        return;
    // Replacing the whole slot is what drops its own copy.
    m_Materials[static_cast<std::size_t>(index)] = MaterialSlot{{}, std::move(material), nullptr};
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<const Material>> materials) {
    // The slot count follows the given list, so an empty list leaves no slots.
    m_Materials.clear();
    for (auto& material : materials)
        m_Materials.push_back(MaterialSlot{{}, std::move(material), nullptr});
}

Material* Renderer::GetMaterial(int index) {
    if (!CheckSlot(index, "GetMaterial"))
        return nullptr;
    return &m_Materials[static_cast<std::size_t>(index)].MakeOwn();
}

std::vector<Material*> Renderer::GetMaterials() {
    std::vector<Material*> materials;
    for (MaterialSlot& slot : m_Materials)
        materials.push_back(&slot.MakeOwn());
    return materials;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material, int index) {
    if (index == 0 && m_Materials.empty())
        m_Materials.emplace_back();
    if (!CheckSlot(index, "SetMaterial"))
        return;
    // The shared material stays in the slot. Passing null clears the own one, and HasOwnMaterial
    // then answers false.
    m_Materials[static_cast<std::size_t>(index)].Own = std::move(material);
}

bool Renderer::HasOwnMaterial(int index) const {
    return index >= 0 && index < MaterialCount() &&
           m_Materials[static_cast<std::size_t>(index)].Own != nullptr;
}

Bounds Renderer::WorldBounds() const {
    return LocalBounds().ToWorld(GetTransform());
}

}  // namespace engine
