/*
 * Keeps reusable objects under a holder object and finds pools by name within a world. Creating a
 * pool sets its fields while the holder is inactive; activating it runs OnCreate, which registers
 * the name, loads the template and fills the pool. Objects are then handed out by NextFree and
 * come back either through ReturnToPool or simply by being deactivated. The member list is what
 * decides ownership and counts, while the free queue only sets the order of reuse.
 */
#include "engine/core/ObjectPool.h"

#include "engine/core/CoreTypes.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Live pools by name, per world.
std::unordered_map<const World*, std::unordered_map<std::string, Handle<ObjectPool>>>& Registry() {
    static std::unordered_map<const World*, std::unordered_map<std::string, Handle<ObjectPool>>> pools;
    return pools;
}

}  // namespace

const TypeInfo& ObjectPool::StaticType() {
    static const TypeInfo type = TypeInfo::MakeDerived<ObjectPool, Component>("ObjectPool", [](auto& t) {
        t.Field("PoolName", &ObjectPool::PoolNameField)
            .Field("Template", &ObjectPool::TemplatePath)
            .Field("TemplateObject", &ObjectPool::TemplateObject)
            .Field("Size", &ObjectPool::Size)
            .Field("Grow", &ObjectPool::Grow)
            .Field("CreateAllAtOnce", &ObjectPool::CreateAllAtOnce)
            .Field("Shared", &ObjectPool::Shared);
    });
    return type;
}

void RegisterCoreTypes() { TypeRegistry::Global().Add<ObjectPool>(); }

ObjectPool* ObjectPool::Find(World& world, std::string_view name) {
    auto& pools = Registry()[&world];
    auto it = pools.find(std::string(name));
    return it == pools.end() ? nullptr : it->second.Get();
}

ObjectPool* ObjectPool::OwnerOf(World& world, const GameObject& object) {
    for (auto& [name, pool] : Registry()[&world]) {
        if (ObjectPool* live = pool.Get(); live && live->Owns(object))
            return live;
    }
    return nullptr;
}

// An existing pool is answered as it is: the source and settings passed here are then ignored.
ObjectPool& ObjectPool::GetOrCreate(World& world, const std::string& name, const Template& source,
                                    PoolSettings settings) {
    if (ObjectPool* existing = Find(world, name)) return *existing;
    GameObject& holder = world.CreateGameObject(name);
    if (settings.shared) world.DontDestroyOnLoad(holder);
    holder.SetActive(false);  // the fields below are set before the pool's creation hook
    ObjectPool& pool = holder.AddComponent<ObjectPool>();
    pool.PoolNameField = name;
    pool.TemplatePath = source.path;
    // Set along with the path so that OnCreate does not load the template again.
    pool.m_Template = source;
    pool.Size = settings.size;
    pool.Grow = settings.grow;
    pool.CreateAllAtOnce = settings.createAllAtOnce;
    pool.Shared = settings.shared;
    holder.SetActive(true);
    return pool;
}

ObjectPool& ObjectPool::GetOrCreate(World& world, const std::string& name, GameObject& templateObject,
                                    PoolSettings settings) {
    if (ObjectPool* existing = Find(world, name)) return *existing;
    GameObject& holder = world.CreateGameObject(name);
    if (settings.shared) world.DontDestroyOnLoad(holder);
    // As above, OnCreate must not run before the name, template object and size are set, since it
    // registers and fills the pool from them.
    holder.SetActive(false);
    ObjectPool& pool = holder.AddComponent<ObjectPool>();
    pool.PoolNameField = name;
    pool.TemplateObject = &templateObject;
    pool.Size = settings.size;
    pool.Grow = settings.grow;
    pool.CreateAllAtOnce = settings.createAllAtOnce;
    pool.Shared = settings.shared;
    holder.SetActive(true);
    return pool;
}

// A pool whose name is already taken by a live one still fills and works through a direct pointer,
// but Find does not answer it.
void ObjectPool::OnCreate() {
    if (PoolNameField.empty()) PoolNameField = Name();
    auto& pools = Registry()[&GetWorld()];
    // The lookup inserts an empty handle when the name is new; that entry, or one left by a dead
    // pool, is filled in below.
    if (ObjectPool* existing = pools[PoolNameField].Get(); existing && existing != this) {
        Log::Warning("A pool named " + PoolNameField + " already exists; this one is not registered");
    } else {
        pools[PoolNameField] = this;
    }
    if (!m_Template && !TemplatePath.empty()) m_Template = GetWorld().Assets().LoadTemplate(TemplatePath);
    Fill();
}

void ObjectPool::OnDestroyed() {
    auto& pools = Registry()[&GetWorld()];
    auto it = pools.find(PoolNameField);
    // Erases only this pool's own entry or a dead one, so destroying an unregistered duplicate
    // leaves the live pool findable.
    if (it != pools.end() && (it->second.Get() == this || !it->second)) pools.erase(it);
    if (pools.empty()) Registry().erase(&GetWorld());
}

void ObjectPool::Fill() {
    if (m_Filled) return;
    m_Filled = true;
    if (!CreateAllAtOnce) return;
    for (int i = 0; i < Size; ++i) {
        // Stops at the first failure, since a pool without a template would only log the same
        // error for each remaining member.
        if (!CreateMember()) break;
    }
}

GameObject* ObjectPool::CreateMember() {
    GameObject* object = nullptr;
    auto keepInactive = [](GameObject& root) { root.SetActive(false); };
    if (m_Template) {
        object = GetWorld().Instantiate(m_Template, &GetTransform(), keepInactive);
    } else if (GameObject* source = TemplateObject.Get()) {
        object = &GetWorld().CopyOf(*source, &GetTransform(), keepInactive);
    }
    if (!object) {
        Log::Error("Pool " + PoolNameField + " has no template to build from");
        return nullptr;
    }
    m_Members.emplace_back(object);
    m_FreeQueue.emplace_back(object);
    return object;
}

// Looks in three places: the free queue from its front, then all members, then a newly built
// object. Queue entries are only hints, so those that are destroyed, pending destruction or active
// again are dropped on the way.
GameObject* ObjectPool::NextFree(const Vec3& position, const Quat& rotation) {
    GameObject* object = nullptr;
    while (!m_FreeQueue.empty() && !object) {
        GameObject* candidate = m_FreeQueue.front().Get();
        m_FreeQueue.pop_front();
        if (candidate && !candidate->ActiveSelf() && !candidate->IsPendingDestroy()) object = candidate;
    }
    if (!object) {
        // Objects deactivated without being handed back are free as well.
        std::erase_if(m_Members, [](const Handle<GameObject>& member) { return !member; });
        for (const auto& member : m_Members) {
            if (!member->ActiveSelf() && !member->IsPendingDestroy()) {
                object = member.Get();
                break;
            }
        }
    }
    // Without Grow, Size caps the living members. With Size 10 and ten in use the answer is
    // nullptr, but once one of them is destroyed the count is 9 and a replacement is built.
    if (!object && (Grow || TotalCount() < Size)) object = CreateMember();
    if (!object) return nullptr;
    // The object can still be queued here, because CreateMember queues what it builds. Removing it
    // keeps an object in use out of the queue.
    std::erase_if(m_FreeQueue, [object](const Handle<GameObject>& entry) { return entry.Get() == object; });
    // Placed before activation so that enable hooks see the new position.
    object->GetTransform().SetPositionAndRotation(position, rotation);
    object->SetActive(true);
    return object;
}

// Adopts an object the pool did not build. It does not deactivate anything: if the object is still
// active when its entry reaches the front, NextFree drops the entry, and the member scan can find
// the object once it is inactive.
void ObjectPool::ReturnToPool(GameObject& object) {
    if (!Owns(object)) m_Members.emplace_back(&object);
    bool queued = std::any_of(m_FreeQueue.begin(), m_FreeQueue.end(),
                              [&](const Handle<GameObject>& entry) { return entry.Get() == &object; });
    if (!queued) m_FreeQueue.emplace_back(&object);
}

bool ObjectPool::Owns(const GameObject& object) const {
    return std::any_of(m_Members.begin(), m_Members.end(),
                       [&](const Handle<GameObject>& member) { return member.Get() == &object; });
}

// Handles of destroyed members stay in the list until NextFree scans it, so they are left out of
// the count here.
int ObjectPool::TotalCount() const {
    return static_cast<int>(std::count_if(m_Members.begin(), m_Members.end(), [](const auto& m) { return bool(m); }));
}

// Counts from the members rather than the queue, because an object deactivated without being
// handed back is free too.
int ObjectPool::FreeCount() const {
    return static_cast<int>(std::count_if(m_Members.begin(), m_Members.end(), [](const Handle<GameObject>& m) {
        return m && !m->ActiveSelf() && !m->IsPendingDestroy();
    }));
}

}  // namespace engine
