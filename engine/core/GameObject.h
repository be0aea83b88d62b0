#pragma once
// A named object in a scene: a transform in the hierarchy plus components. Created and destroyed
// through the World; destruction is deferred to the end of the frame.

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class World;

class GameObject final : public Object {
public:
    ~GameObject() override;

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    const std::string& Tag() const { return m_Tag; }
    void SetTag(std::string tag) { m_Tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_Tag == tag; }
    // Physics layer index 0..31.
    int Layer() const { return m_Layer; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return m_ActiveSelf; }
    bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }
    // Runs the enable or disable hooks of everything whose state changes, synchronously. Safe to call
    // from inside those hooks. Deactivation stops the routines of every component it reaches.
    void SetActive(bool active);
    bool IsPendingDestroy() const { return m_PendingDestroy; }

    Transform& GetTransform() { return m_Transform; }
    const Transform& GetTransform() const { return m_Transform; }
    World& GetWorld() const { return m_World; }
    Scene* GetScene() const { return m_Scene; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    // Creates a registered component type by its field table; nullptr for an abstract type.
    Component* AddComponent(const TypeInfo& type);

    // The first component of type T (or derived from it) not marked for destruction. Answers are
    // kept per type until a component is added, marked or removed, so asking again is cheap.
    template <class T>
    T* GetComponent() const {
        const void* key = &kLookupKey<T>;
        for (const ComponentLookup& lookup : m_Lookups) {
            if (lookup.key == key)
                return static_cast<T*>(lookup.found);
        }
        T* found = FindComponent<T>();
        m_Lookups.push_back({key, const_cast<std::remove_const_t<T>*>(found)});
        return found;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : m_Components) {
            if (component->m_PendingDestroy)
                continue;
            if (auto* typed = dynamic_cast<T*>(component.get()))
                found.push_back(typed);
        }
        return found;
    }
    // This object first, then its descendants depth first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_ActiveInHierarchy)
            return nullptr;
        if (T* own = GetComponent<T>())
            return own;
        for (Transform* child : m_Transform.Children()) {
            if (T* found = child->GetGameObject().GetComponentInChildren<T>(includeInactive))
                return found;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !m_ActiveInHierarchy)
            return;
        for (T* own : GetComponents<T>())
            out.push_back(own);
        for (Transform* child : m_Transform.Children()) {
            child->GetGameObject().GetComponentsInChildren(out, includeInactive);
        }
    }
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &m_Transform; t; t = t->Parent()) {
            if (T* found = t->GetGameObject().template GetComponent<T>())
                return found;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return m_Components; }

private:
    friend class World;
    friend class Transform;

    // One kept answer of GetComponent: the address of kLookupKey<T> and what was found (as T*).
    struct ComponentLookup {
        const void* key;
        void* found;
    };
    template <class T>
    static constexpr char kLookupKey = 0;
    template <class T>
    T* FindComponent() const {
        for (const auto& component : m_Components) {
            if (component->m_PendingDestroy)
                continue;
            if (auto* typed = dynamic_cast<T*>(component.get()))
                return typed;
        }
        return nullptr;
    }
    // After any change to the components or their destruction marks.
    void ForgetComponentLookups() { m_Lookups.clear(); }

    friend class Component;
    friend class ObjectDocument;

    GameObject(World& world, std::string name, Scene* scene);
    void Attach(std::unique_ptr<Component> component);
    // Recomputes active-in-hierarchy for this subtree and runs the hooks of what changed.
    void RefreshHierarchyActive();
    void CollectActiveChanges(std::vector<Handle<GameObject>>& changed);
    void RunActiveHooks();
    void SetSceneRecursive(Scene* scene);

    World& m_World;
    std::string m_Name;
    std::string m_Tag = "Untagged";
    int m_Layer = 0;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = false;
    bool m_PendingDestroy = false;
    // While a scene or template is being built, hooks wait until every field is set.
    bool m_Building = false;
    Scene* m_Scene;
    Transform m_Transform{*this};
    std::vector<std::unique_ptr<Component>> m_Components;
    mutable std::vector<ComponentLookup> m_Lookups;
    std::size_t m_WorldIndex = 0;
};

}  // namespace engine
