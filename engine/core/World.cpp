/*
 * Owns the game objects and advances them one frame at a time. Step moves the clock first, then
 * hands control to the systems, component hooks and schedulers in a fixed order. Destroy only
 * marks its target and queues an id; ProcessDestroys looks the id up near the end of the step,
 * runs the hooks and frees the memory. Objects and components know their own index in the world's
 * lists, so a removal leaves an empty slot and CompactLists renumbers later. Instantiating, copies
 * of live objects included, goes through ObjectDocument::Build.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/ObjectDocument.h"
#include "engine/core/SceneManager.h"
#include "engine/jobs/MainThreadQueue.h"

namespace engine {
namespace {
World* g_Current = nullptr;
}

World::World(WorldConfig config) : m_Config(std::move(config)), m_DelayedCalls(m_Time), m_Routines(m_Time) {
    m_Time.m_FixedDeltaTime = m_Config.fixedDeltaTime;
    if (!m_Config.wallClock)
        m_Config.wallClock = std::make_shared<SystemWallClock>();
    m_PreviousCurrent = g_Current;
    // Set before the services below are built, so Current() already answers this world while their
    // constructors run.
    g_Current = this;
    m_MainThread = std::make_unique<MainThreadQueue>();
    m_Assets = std::make_unique<AssetDatabase>(m_Config.assetRoot, m_Time);
    m_Scenes = std::make_unique<SceneManager>(*this);
}

World::~World() {
    m_ShuttingDown = true;
    // Objects go first: their disable and destroy hooks may still talk to the systems.
    for (std::size_t i = 0; i < m_Objects.size(); ++i) {
        // The size is read anew each round because a hook may create objects; those land at the
        // end and are visited too.
        GameObject* object = m_Objects[i].get();
        if (object && !object->GetTransform().Parent())
            DestroyNow(*object);
    }
    ProcessDestroys();
    m_Systems.clear();
    m_SystemsByType.clear();
    if (g_Current == this)
        g_Current = m_PreviousCurrent;
}

World& World::Current() {
    if (!g_Current) {
        Log::Error("No world exists");
        std::abort();
    }
    return *g_Current;
}

World* World::CurrentOrNull() {
    return g_Current;
}

GameObject& World::NewObject(std::string name, Scene* scene) {
    std::unique_ptr<GameObject> object(new GameObject(*this, std::move(name), scene));
    GameObject& ref = *object;
    // Taken before push_back, so it equals the slot the object is about to fill. Growth of
    // m_Objects moves only the owning pointers, so ref stays valid.
    ref.m_WorldIndex = m_Objects.size();
    m_Objects.push_back(std::move(object));
    return ref;
}

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
    Scene* scene = parent ? parent->GetGameObject().GetScene() : &m_Scenes->ActiveScene();
    GameObject& object = NewObject(std::move(name), scene);
    if (parent)
        object.GetTransform().SetParent(parent, false);
    object.RefreshHierarchyActive();
    return object;
}

void World::RegisterComponent(Component& component) {
    component.m_ListIndex = m_Components.size();
    m_Components.push_back(&component);
    m_TypeMatches.clear();
    m_PendingStart.push_back(&component);
    ++m_ComponentCount;
}

// Marks the whole subtree at once, so searches and frame hooks skip it from this moment. Hooks and
// memory wait for DestroyNow.
void World::Destroy(GameObject& object) {
    if (object.m_PendingDestroy)
        return;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* current = stack.back();
        stack.pop_back();
        current->m_PendingDestroy = true;
        for (auto& component : current->m_Components)
            component->m_PendingDestroy = true;
        current->ForgetComponentLookups();
        for (Transform* child : current->GetTransform().Children())
            stack.push_back(&child->GetGameObject());
    }
    // Only the top object is queued, since DestroyNow takes its children along. An id can outlive
    // the object, where a pointer would dangle.
    m_PendingDestroyObjects.push_back(object.Id());
}

void World::Destroy(Component& component) {
    if (component.m_PendingDestroy)
        return;
    component.m_PendingDestroy = true;
    component.m_GameObject->ForgetComponentLookups();
    m_PendingDestroyComponents.push_back(component.Id());
}

void World::Destroy(GameObject& object, float delaySeconds) {
    if (delaySeconds <= 0) {
        Destroy(object);
        return;
    }
    // The object is not marked yet and goes on running. With NowPrecise() at 10 and a delay of 2.5
    // it is due at 12.5, and the first ProcessDestroys at or after that time takes it.
    m_DelayedDestroys.push_back({m_Time.NowPrecise() + delaySeconds, object.Id()});
}

void World::DontDestroyOnLoad(GameObject& object) {
    GameObject& root = object.GetTransform().Root().GetGameObject();
    root.SetSceneRecursive(&m_Scenes->DontDestroyScene());
}

GameObject* World::FindGameObject(std::string_view name) const {
    for (const auto& object : m_Objects) {
        if (object && !object->m_PendingDestroy && object->ActiveInHierarchy() && object->Name() == name) {
            return object.get();
        }
    }
    return nullptr;
}

void World::Step(float deltaTime) {
    deltaTime = std::max(deltaTime, 0.0f);
    m_Time.m_DeltaTime = deltaTime;
    m_Time.m_Time += deltaTime;
    m_Time.m_InStep = true;

    ForEachSystem([&](WorldSystem& system) { system.PollInput(); });
    m_MainThread->Drain();
    m_Assets->PumpAsync();
    m_Scenes->PumpLoads();
    ForEachSystem([&](WorldSystem& system) { system.PumpServices(); });

    RunFixedSteps(deltaTime);
    RunStartsAndFrameHooks();
    ForEachSystem([&](WorldSystem& system) { system.AfterFrameHooks(deltaTime); });
    m_DelayedCalls.RunDue();
    m_Routines.RunFrameWaits();
    ForEachSystem([&](WorldSystem& system) { system.Animate(deltaTime); });
    RunLateFrameHooks();
    ForEachSystem([&](WorldSystem& system) { system.Render(); });
    m_Routines.RunEndOfFrameWaits();

    ProcessDestroys();
    if (m_Scenes->ActivatePending()) {
        ForEachSystem([&](WorldSystem& system) { system.SceneActivated(); });
    }
    CompactLists();
    m_Time.m_InStep = false;
    ++m_Time.m_FrameCount;
}

// Time left over is carried to the next frame: with a step of 0.02, a frame of 0.05 runs two steps
// and keeps 0.01.
void World::RunFixedSteps(float deltaTime) {
    const double fixed = m_Time.m_FixedDeltaTime;
    m_FixedAccumulator += deltaTime;
    int steps = 0;
    // The small allowance lets a sum that rounding left just short of a full step still count.
    while (m_FixedAccumulator + 1e-9 >= fixed) {
        // Checked before a step runs. With a limit of 8 and a step of 0.02, a frame of 0.5 seconds
        // runs 8 steps, 0.16 seconds, and drops the other 0.34.
        if (steps == m_Config.maxFixedStepsPerFrame) {
            m_FixedAccumulator = 0;  // a very long frame drops the time it cannot catch up
            break;
        }
        m_FixedAccumulator -= fixed;
        m_Time.m_FixedTime += fixed;
        m_Time.m_InFixedStep = true;
        // A hook may add components and so reallocate m_Components, hence the walk over a copy.
        // Destroy called from a hook only marks, so the copied pointers stay valid and the
        // m_PendingDestroy test skips them.
        m_Snapshot = m_Components;
        for (Component* component : m_Snapshot) {
            if (component && component->m_Started && component->m_EnabledHookOn &&
                !component->m_PendingDestroy) {
                component->OnPhysicsStep();
            }
        }
        ForEachSystem([&](WorldSystem& system) { system.SimulatePhysics(m_Time.m_FixedDeltaTime); });
        m_Time.m_InFixedStep = false;
        ++steps;
    }
}

void World::RunStartsAndFrameHooks() {
    std::vector<Component*> pending;
    // Components created inside OnStart enter the emptied list and wait for the next frame,
    // without disturbing this walk.
    pending.swap(m_PendingStart);
    for (Component* component : pending) {
        if (component->m_PendingDestroy || component->m_Started)
            continue;
        if (!component->m_EnabledHookOn) {
            m_PendingStart.push_back(component);  // starts once it is enabled and active
            continue;
        }
        component->m_Started = true;
        component->OnStart();
    }
    // Copied after the starts, so a component that has just started gets its first OnFrame in the
    // same frame.
    m_Snapshot = m_Components;
    for (Component* component : m_Snapshot) {
        if (component && component->m_Started && component->m_EnabledHookOn && !component->m_PendingDestroy) {
            component->OnFrame();
        }
    }
}

void World::RunLateFrameHooks() {
    m_Snapshot = m_Components;
    for (Component* component : m_Snapshot) {
        if (component && component->m_Started && component->m_EnabledHookOn && !component->m_PendingDestroy) {
            component->OnLateFrame();
        }
    }
}

void World::ProcessDestroys() {
    if (!m_DelayedDestroys.empty()) {
        // Entries still waiting move to the front, due ones to the back, both in request order. At
        // time 12, due times 11, 14, 12 become 14, 11, 12, and the last two are destroyed.
        auto due =
            std::stable_partition(m_DelayedDestroys.begin(), m_DelayedDestroys.end(),
                                  [this](const DelayedDestroy& d) { return d.due > m_Time.NowPrecise(); });
        for (auto it = due; it != m_DelayedDestroys.end(); ++it) {
            if (auto* object = static_cast<GameObject*>(ObjectRegistry::Resolve(it->object)))
                Destroy(*object);
        }
        m_DelayedDestroys.erase(due, m_DelayedDestroys.end());
    }
    // Destroy hooks may ask for more destruction; keep going until nothing is left.
    while (!m_PendingDestroyObjects.empty() || !m_PendingDestroyComponents.empty()) {
        std::vector<ObjectId> components;
        // Swapped out because the hooks run below may queue more components; those go into the
        // fresh list and are met by the next round of the outer loop.
        components.swap(m_PendingDestroyComponents);
        for (ObjectId id : components) {
            if (auto* component = static_cast<Component*>(ObjectRegistry::Resolve(id)))
                DestroyComponentNow(*component);
        }
        std::vector<ObjectId> objects;
        objects.swap(m_PendingDestroyObjects);
        for (ObjectId id : objects) {
            if (auto* object = static_cast<GameObject*>(ObjectRegistry::Resolve(id)))
                DestroyNow(*object);
        }
    }
}

void World::DestroyComponentNow(Component& component) {
    if (component.m_Destroyed)
        return;
    component.m_PendingDestroy = true;
    component.m_GameObject->ForgetComponentLookups();
    // Set before any hook runs, so a hook that leads back here returns at the first test.
    component.m_Destroyed = true;
    component.RefreshEnabledState();
    m_Routines.StopAll(component);
    m_DelayedCalls.CancelAll(component);
    if (component.m_Created)
        component.OnDestroyed();
    // The slot is emptied, not erased, so the m_ListIndex of the other components stays right.
    m_Components[component.m_ListIndex] = nullptr;
    // Cleared after OnDestroyed, since a search made in that hook could have kept a list holding
    // this component, which is about to be freed.
    m_TypeMatches.clear();
    --m_ComponentCount;
    std::erase(m_PendingStart, &component);
    GameObject& object = *component.m_GameObject;
    auto& owned = object.m_Components;
    auto it = std::find_if(owned.begin(), owned.end(), [&](const auto& c) { return c.get() == &component; });
    if (it != owned.end())
        owned.erase(it);  // frees the component
    // The destroy hook may have asked for components again.
    object.ForgetComponentLookups();
}

void World::DestroyNow(GameObject& object) {
    Destroy(object);  // marks the whole subtree
    // Disable hooks first (the subtree goes inactive), then destroy hooks, then the memory.
    object.m_ActiveSelf = false;
    object.RefreshHierarchyActive();
    // Breadth first, so a parent comes before its children: A with children B and C, and D under
    // B, gives A, B, C, D. Destroy hooks run in that order and the memory is freed backwards, D
    // first.
    std::vector<GameObject*> order{&object};
    for (std::size_t i = 0; i < order.size(); ++i) {
        for (Transform* child : order[i]->GetTransform().Children())
            order.push_back(&child->GetGameObject());
    }
    for (GameObject* current : order) {
        std::vector<Component*> components;
        for (auto& component : current->m_Components)
            components.push_back(component.get());
        for (Component* component : components)
            DestroyComponentNow(*component);
    }
    object.GetTransform().DetachFromParent();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        GameObject* current = *it;
        current->GetTransform().m_Children.clear();
        current->GetTransform().m_Parent = nullptr;
        m_Objects[current->m_WorldIndex].reset();
        ++m_FreeObjectSlots;
    }
}

void World::DestroySceneObjects(const Scene& scene) {
    // Ids are gathered first because destroy hooks can grow m_Objects or destroy another root; a
    // root already gone then resolves to null and is passed over.
    std::vector<ObjectId> roots;
    for (const auto& object : m_Objects) {
        if (object && object->GetScene() == &scene && !object->GetTransform().Parent())
            roots.push_back(object->Id());
    }
    for (ObjectId id : roots) {
        if (auto* object = static_cast<GameObject*>(ObjectRegistry::Resolve(id)))
            DestroyNow(*object);
    }
    ProcessDestroys();
}

// Waits until more than half of over 64 slots are empty, so the linear cost is not paid for each
// removal: 100 slots with 49 live components are compacted, with 50 they are not. Creation order
// is kept.
void World::CompactLists() {
    if (m_ComponentCount * 2 < m_Components.size() && m_Components.size() > 64) {
        std::erase(m_Components, nullptr);
        for (std::size_t i = 0; i < m_Components.size(); ++i)
            m_Components[i]->m_ListIndex = i;
    }
    if (m_FreeObjectSlots * 2 > m_Objects.size() && m_Objects.size() > 64) {
        std::erase(m_Objects, nullptr);
        for (std::size_t i = 0; i < m_Objects.size(); ++i)
            m_Objects[i]->m_WorldIndex = i;
        m_FreeObjectSlots = 0;
    }
}

}  // namespace engine

namespace engine {

std::vector<GameObject*> World::RootObjectsOf(const Scene& scene) const {
    std::vector<GameObject*> roots;
    for (const auto& object : m_Objects) {
        if (object && object->GetScene() == &scene && !object->GetTransform().Parent())
            roots.push_back(object.get());
    }
    return roots;
}

GameObject* World::Instantiate(const Template& source, Transform* parent,
                               const std::function<void(GameObject&)>& beforeHooks) {
    if (!source) {
        Log::Error("Cannot instantiate an empty template");
        return nullptr;
    }
    // A parent that belongs to no scene falls back to the active scene, like no parent at all.
    Scene& scene = parent && parent->GetGameObject().GetScene() ? *parent->GetGameObject().GetScene()
                                                                : m_Scenes->ActiveScene();
    auto roots = ObjectDocument::Build(*this, *source.document, scene, parent, source.path, beforeHooks);
    return roots.empty() ? nullptr : roots.front();
}

GameObject* World::Instantiate(const Template& source, Transform* parent) {
    return Instantiate(source, parent, {});
}

GameObject* World::Instantiate(const Template& source, const Vec3& position, const Quat& rotation,
                               Transform* parent) {
    // Placed through beforeHooks so that the first hooks already see the final position.
    return Instantiate(source, parent, [&](GameObject& root) {
        root.GetTransform().SetPositionAndRotation(position, rotation);
    });
}

GameObject& World::Instantiate(GameObject& original, Transform* parent) {
    return CopyOf(original, parent, {});
}

GameObject& World::Instantiate(GameObject& original, const Vec3& position, const Quat& rotation,
                               Transform* parent) {
    return CopyOf(original, parent,
                  [&](GameObject& root) { root.GetTransform().SetPositionAndRotation(position, rotation); });
}

GameObject& World::CopyOf(GameObject& original, Transform* parent,
                          const std::function<void(GameObject&)>& beforeHooks) {
    // The original is written out as a JSON document and built like a template, so only what
    // ObjectDocument writes carries over.
    Template copy{"copy of " + original.Name(),
                  std::make_shared<nlohmann::json>(ObjectDocument::Write(original))};
    return *Instantiate(copy, parent, beforeHooks);
}

}  // namespace engine
