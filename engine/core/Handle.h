#pragma once
// Generation-checked reference to a game object or component. Reads as empty once the target is
// destroyed (at the end of the frame its destruction was asked in), however the slot is reused.

#include <type_traits>

#include "engine/base/FieldTable.h"
#include "engine/core/Object.h"

namespace engine {

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : m_Id(target ? static_cast<const Object*>(target)->Id() : ObjectId{}) {}
    Handle(T& target) : m_Id(static_cast<const Object&>(target).Id()) {}
    template <class U>
        requires std::is_base_of_v<T, U>
    Handle(const Handle<U>& other) : Handle(other.Get()) {}

    T* Get() const { return static_cast<T*>(ObjectRegistry::Resolve(m_Id)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // True when the handle was never set (as opposed to set and since destroyed).
    bool IsNull() const { return m_Id.index == 0; }
    void Reset() { m_Id = {}; }
    ObjectId Id() const { return m_Id; }

    bool operator==(const Handle& other) const { return m_Id == other.m_Id; }
    bool operator==(const T* target) const { return Get() == target; }

private:
    ObjectId m_Id;
};

// Implemented in ObjectDocument.cpp: resolving and naming references while reading or writing
// scenes, templates and clones.
Object* ResolveObjectReference(const nlohmann::json& reference, ReadContext& context);
nlohmann::json WriteObjectReference(const Object* target, WriteContext& context);
// Casts a resolved reference to the wanted type: a game object answers its first component of
// that type, a component answers its game object when a game object is wanted.
void* CastReference(Object* object, const std::type_info& wanted, void* (*cast)(Object*));

template <class T>
struct FieldCodec<Handle<T>> {
    static nlohmann::json Write(const Handle<T>& handle, WriteContext& context) {
        return WriteObjectReference(handle.Get(), context);
    }
    static bool Read(Handle<T>& handle, const nlohmann::json& json, ReadContext& context) {
        if (json.is_null()) {
            handle.Reset();
            return true;
        }
        Object* object = ResolveObjectReference(json, context);
        void* target = CastReference(object, typeid(T), [](Object* o) -> void* { return dynamic_cast<T*>(o); });
        if (!target) {
            context.Fail(context.PathText(), "unresolved reference " + json.dump());
            return false;
        }
        handle = Handle<T>(static_cast<T*>(target));
        return true;
    }
};

}  // namespace engine
