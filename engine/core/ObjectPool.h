#pragma once
// Named object pools. A pool is a component on its own object; its objects are children of that
// object, built from a template (or copied from a template object) and kept inactive while free.
//
// Rules: asking for a name that already has a pool answers that pool; NextFree places the object and
// activates it (its enable hook runs inside the call); an object is free again once it is inactive,
// and handing it back (ReturnToPool) only puts it at the end of the free queue — twice is harmless.
// A pool that has no free object grows when Grow is set, else answers nullptr.

#include <deque>
#include <string>
#include <vector>

#include "engine/core/AssetDatabase.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/MathUtil.h"

namespace engine {

class GameObject;
class World;

struct PoolSettings {
    int size = 10;
    bool grow = true;
    // When false the pool starts empty and builds objects as they are asked for, up to size.
    bool createAllAtOnce = true;
    // Shared pools are kept across scene loads.
    bool shared = false;
};

class ObjectPool : public Component {
    DUNMARCH_COMPONENT(ObjectPool)
public:
    static ObjectPool& GetOrCreate(World& world, const std::string& name, const Template& source, PoolSettings settings);
    static ObjectPool& GetOrCreate(World& world, const std::string& name, GameObject& templateObject,
                                   PoolSettings settings);
    // nullptr when no live pool has the name.
    static ObjectPool* Find(World& world, std::string_view name);
    // The live named pool whose member the object is, or nullptr.
    static ObjectPool* OwnerOf(World& world, const GameObject& object);

    GameObject* NextFree(const Vec3& position, const Quat& rotation);
    void ReturnToPool(GameObject& object);
    bool Owns(const GameObject& object) const;

    const std::string& PoolName() const { return PoolNameField; }
    int TotalCount() const;
    int FreeCount() const;

    // Designer fields, for pools placed in scenes.
    std::string PoolNameField;
    std::string TemplatePath;
    Handle<GameObject> TemplateObject;
    int Size = 10;
    bool Grow = true;
    bool CreateAllAtOnce = true;
    bool Shared = false;

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    GameObject* CreateMember();
    void Fill();

    Template m_Template;
    bool m_Filled = false;
    std::vector<Handle<GameObject>> m_Members;
    std::deque<Handle<GameObject>> m_FreeQueue;
};

}  // namespace engine
