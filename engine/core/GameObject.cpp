/*
 * Keeps a game object's components and its effective active state, and passes changes of that
 * state on to the components. SetActive leads to RefreshHierarchyActive, which marks the changed
 * part of the subtree through CollectActiveChanges and then calls RunActiveHooks on each object
 * marked. Attach does the same create-and-refresh pair for a component that joins an already
 * active object. Handles rather than pointers carry objects and components across hook calls,
 * because a hook may change what the pass is walking.
 */
#include "engine/core/GameObject.h"

#include "engine/base/Log.h"
#include "engine/core/LayerChangeCount.h"
#include "engine/core/World.h"

namespace engine {

namespace {
std::uint64_t g_LayerChanges = 0;
}  // namespace

std::uint64_t LayerChangeCount() {
    return g_LayerChanges;
}

GameObject::GameObject(World& world, std::string name, Scene* scene)
    : m_World(world), m_Name(std::move(name)), m_Scene(scene) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("Layer out of range for " + m_Name + ": " + std::to_string(layer));
        return;
    }
    // Setting the layer an object already has leaves the count alone, so systems that compare
    // counts do not sort again for nothing.
    if (layer != m_Layer)
        ++g_LayerChanges;
    m_Layer = layer;
}

void GameObject::SetActive(bool active) {
    if (m_ActiveSelf == active)
        return;
    m_ActiveSelf = active;
    RefreshHierarchyActive();
}

void GameObject::RefreshHierarchyActive() {
    // First the whole tree takes its new state, so a hook sees its children already active (or
    // inactive); then the hooks run, parents before children.
    std::vector<Handle<GameObject>> changed;
    CollectActiveChanges(changed);
    for (const Handle<GameObject>& handle : changed) {
        if (GameObject* object = handle.Get())
            object->RunActiveHooks();
    }
}

void GameObject::CollectActiveChanges(std::vector<Handle<GameObject>>& changed) {
    const Transform* parent = m_Transform.Parent();
    bool shouldBeActive =
        !m_Building && m_ActiveSelf && (!parent || parent->GetGameObject().m_ActiveInHierarchy);
    // Children depend on this object only through m_ActiveInHierarchy, so if it stays the same the
    // walk need not go deeper. A child switched off by its own flag therefore ends the walk when
    // its parent is activated.
    if (shouldBeActive == m_ActiveInHierarchy)
        return;
    // Must be set before the recursion, since each child reads its parent's flag.
    m_ActiveInHierarchy = shouldBeActive;
    changed.emplace_back(this);
    for (Transform* child : m_Transform.Children())
        child->GetGameObject().CollectActiveChanges(changed);
}

void GameObject::RunActiveHooks() {
    // Hooks may add or remove components and change this object's state again; walk a snapshot and
    // stop as soon as the state this pass is for no longer holds (a nested pass has taken over).
    const bool active = m_ActiveInHierarchy;
    std::vector<Handle<Component>> snapshot;
    snapshot.reserve(m_Components.size());
    for (const auto& component : m_Components)
        snapshot.emplace_back(component.get());
    for (const Handle<Component>& handle : snapshot) {
        if (m_ActiveInHierarchy != active)
            break;
        Component* component = handle.Get();
        // An earlier hook in this pass may have removed this component.
        if (!component || &component->GetGameObject() != this)
            continue;
        if (active) {
            component->RunCreate();
        } else {
            m_World.Routines().StopAll(*component);
        }
        component->RefreshEnabledState();
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref.m_GameObject = this;
    m_Components.push_back(std::move(component));
    // Dropped before any hook runs: a kept nullptr answer would otherwise hide the new component
    // from a GetComponent call made inside RunCreate.
    ForgetComponentLookups();
    m_World.RegisterComponent(ref);
    // On an inactive or still building object these calls wait for RunActiveHooks, which makes
    // them when the object becomes active.
    if (!m_Building && m_ActiveInHierarchy) {
        ref.RunCreate();
        ref.RefreshEnabledState();
    }
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.IsA(Component::StaticType()) || !type.CanCreate()) {
        Log::Error("Cannot add component of type " + type.Name() + " to " + m_Name);
        return nullptr;
    }
    // The raw object is upcast to its Component part first, as that part's address may differ from
    // the object's own under multiple inheritance.
    auto* component = static_cast<Component*>(type.UpcastTo(type.CreateRaw(), Component::StaticType()));
    Attach(std::unique_ptr<Component>(component));
    return component;
}

void GameObject::SetSceneRecursive(Scene* scene) {
    m_Scene = scene;
    for (Transform* child : m_Transform.Children())
        child->GetGameObject().SetSceneRecursive(scene);
}

}  // namespace engine
