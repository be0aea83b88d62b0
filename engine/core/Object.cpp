/*
 * Hands out ids for live objects from a table of slots and turns an id back into a pointer.
 * Constructing an object takes a slot; destroying it bumps that slot's generation and frees it for
 * reuse, so an id resolves only while its generation still matches.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used
    std::vector<std::uint32_t> freeSlots;
    std::size_t live = 0;
    std::uint64_t nextInstanceId = 1;
};

Registry& State() {
    static Registry registry;
    return registry;
}

}  // namespace

Object::Object() : m_Id(ObjectRegistry::Register(this)), m_InstanceId(State().nextInstanceId++) {}

Object::~Object() { ObjectRegistry::Unregister(m_Id); }

ObjectId ObjectRegistry::Register(Object* object) {
    Registry& registry = State();
    std::uint32_t index;
    if (!registry.freeSlots.empty()) {
        // The most recently freed slot is reused first. If slot 3 is freed at generation 1 it
        // moves to generation 2, so the next object gets {3, 2} while an old {3, 1} resolves to
        // nullptr.
        index = registry.freeSlots.back();
        registry.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(registry.slots.size());
        registry.slots.emplace_back();
    }
    registry.slots[index].object = object;
    ++registry.live;
    return ObjectId{index, registry.slots[index].generation};
}

void ObjectRegistry::Unregister(ObjectId id) {
    Registry& registry = State();
    Slot& slot = registry.slots[id.index];
    slot.object = nullptr;
    ++slot.generation;  // every handle to the old occupant now reads empty
    registry.freeSlots.push_back(id.index);
    --registry.live;
}

Object* ObjectRegistry::Resolve(ObjectId id) {
    if (id.index == 0) return nullptr;
    Registry& registry = State();
    if (id.index >= registry.slots.size()) return nullptr;
    const Slot& slot = registry.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

std::size_t ObjectRegistry::LiveCount() { return State().live; }

}  // namespace engine
