#pragma once
// Base of everything a handle can point at (game objects and components), and the registry that
// turns handles into pointers. Main thread only.

#include <cstdint>
#include <vector>

namespace engine {

// Slot index plus the slot's generation when the object took it. Index 0 is the null id.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
};

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId Id() const { return m_Id; }
    // Unique for the process, increasing in creation order.
    std::uint64_t InstanceId() const { return m_InstanceId; }

protected:
    Object();

private:
    ObjectId m_Id;
    std::uint64_t m_InstanceId;
};

class ObjectRegistry {
public:
    // nullptr when the id is null or its object is gone.
    static Object* Resolve(ObjectId id);
    static std::size_t LiveCount();

private:
    friend class Object;
    static ObjectId Register(Object* object);
    static void Unregister(ObjectId id);
};

}  // namespace engine
