#pragma once
// Field tables: each component or record type lists its designer fields once (name, value type,
// accessor). The same table loads scenes, templates and configuration records from JSON, clones
// objects, applies gun modifiers and gives by-name access to records.
//
// A type opts in with a static function returning its table:
//
//     const engine::TypeInfo& UserData::StaticType() {
//         static const engine::TypeInfo type = engine::TypeInfo::Make<UserData>("UserData", [](auto& t) {
//             t.Field("SelectedGun", &UserData::SelectedGun);
//         });
//         return type;
//     }
//
// Derived types name their base (`MakeDerived<T, Base>`); fields are visited base first, each type
// in declaration order.

#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class TypeInfo;

// Passed to every field read: where the data came from (for error texts) and how to resolve
// references by id. Errors are collected, not thrown.
class ReadContext {
public:
    explicit ReadContext(std::string source = {}) : m_Source(std::move(source)) {}
    virtual ~ReadContext() = default;

    const std::string& Source() const { return m_Source; }
    // Records "<source>: field '<path>': <what>" and logs it as an error.
    void Fail(std::string_view fieldPath, std::string_view what);
    const std::vector<std::string>& Errors() const { return m_Errors; }
    bool Ok() const { return m_Errors.empty(); }

    // Warn about keys no field has (a typo in designer data); on by default.
    bool warnUnknownKeys = true;

    // Current field path, maintained by the readers ("ShootConfig.FireRate").
    std::vector<std::string> path;
    std::string PathText() const;

    // Resolves an object reference written by WriteContext::ReferenceId. Answers nullptr when
    // unknown; the reader of a handle field decides what an unknown reference means.
    virtual void* ResolveReference(const nlohmann::json& /*reference*/, const std::type_info& /*type*/) {
        return nullptr;
    }

private:
    std::string m_Source;
    std::vector<std::string> m_Errors;
};

class WriteContext {
public:
    virtual ~WriteContext() = default;
    // The JSON that names a referenced object; nullptr target writes null.
    virtual nlohmann::json ReferenceId(const void* target) { return target ? nlohmann::json() : nullptr; }
};

// Converts one value type to and from JSON. Specialise for types that need more than
// nlohmann's conversions (handles, asset references, curves).
template <class V, class Enable = void>
struct FieldCodec {
    static nlohmann::json Write(const V& value, WriteContext&) { return nlohmann::json(value); }
    static bool Read(V& value, const nlohmann::json& json, ReadContext& context) {
        try {
            V parsed = json.get<V>();
            value = std::move(parsed);
            return true;
        } catch (const std::exception& e) {
            context.Fail(context.PathText(), e.what());
            return false;
        }
    }
};

template <class T>
concept HasFieldTable = requires {
    { T::StaticType() } -> std::same_as<const TypeInfo&>;
};

struct FieldInfo {
    std::string name;
    std::type_index valueType = typeid(void);
    // Set when the value is itself a record with a field table (nested access by path).
    const TypeInfo* recordType = nullptr;
    // Pointer to the member inside an instance of the owning type.
    std::function<void*(void*)> address;
    std::function<nlohmann::json(const void*, WriteContext&)> write;
    std::function<bool(void*, const nlohmann::json&, ReadContext&)> read;
};

// A field of one live instance.
class FieldRef {
public:
    FieldRef() = default;
    FieldRef(const FieldInfo* info, void* object) : m_Info(info), m_Object(object) {}

    explicit operator bool() const { return m_Info != nullptr; }
    const FieldInfo* Info() const { return m_Info; }
    const std::string& Name() const { return m_Info->name; }

    nlohmann::json Get() const;
    // False (with the error in the context) when the JSON does not fit the field's type.
    bool Set(const nlohmann::json& value, ReadContext& context) const;
    bool Set(const nlohmann::json& value) const;

    // Typed access; nullptr when the field holds another type.
    template <class V>
    V* As() const {
        if (!m_Info || m_Info->valueType != std::type_index(typeid(V))) return nullptr;
        return static_cast<V*>(m_Info->address(m_Object));
    }

    // A field of the nested record this field holds; empty when it holds none.
    FieldRef Child(std::string_view name) const;

private:
    const FieldInfo* m_Info = nullptr;
    void* m_Object = nullptr;
};

struct MethodInfo {
    std::string name;
    // Argument: null for a method without parameters, else a JSON value of its parameter type.
    std::function<void(void*, const nlohmann::json&)> call;
    bool takesArgument = false;
};

class TypeInfo {
public:
    template <class T>
    class Builder;

    template <class T, class BuildFn>
    static TypeInfo Make(std::string name, BuildFn&& build) {
        TypeInfo info(std::move(name), typeid(T), nullptr, nullptr);
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            info.m_Create = [] { return static_cast<void*>(new T()); };
            info.m_Destroy = [](void* p) { delete static_cast<T*>(p); };
        }
        Builder<T> builder(info);
        build(builder);
        return info;
    }

    template <class T, class Base, class BuildFn>
    static TypeInfo MakeDerived(std::string name, BuildFn&& build) {
        static_assert(std::is_base_of_v<Base, T>);
        TypeInfo info(std::move(name), typeid(T), &Base::StaticType(),
                      [](void* p) -> void* { return static_cast<Base*>(static_cast<T*>(p)); });
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            info.m_Create = [] { return static_cast<void*>(new T()); };
            info.m_Destroy = [](void* p) { delete static_cast<T*>(p); };
        }
        Builder<T> builder(info);
        build(builder);
        return info;
    }

    const std::string& Name() const { return m_Name; }
    std::type_index Type() const { return m_Type; }
    const TypeInfo* Base() const { return m_Base; }
    bool IsA(const TypeInfo& other) const;
    // Adjusts a pointer to an instance of this type into a pointer to its ancestor's part;
    // nullptr when ancestor is not one of its types.
    void* UpcastTo(void* object, const TypeInfo& ancestor) const;

    // Own fields only, in declaration order.
    const std::vector<FieldInfo>& OwnFields() const { return m_Fields; }

    // The field by exact, case-sensitive name, searched in this type then its bases.
    FieldRef Find(void* object, std::string_view name) const;
    FieldRef Find(const void* object, std::string_view name) const {
        return Find(const_cast<void*>(object), name);
    }
    // Dotted path through nested records: "ShootConfig.FireRate".
    FieldRef FindPath(void* object, std::string_view path) const;
    // Every field, base first, each type in declaration order.
    void ForEachField(void* object, const std::function<void(const FieldRef&)>& visit) const;

    const MethodInfo* FindMethod(std::string_view name) const;
    // Calls the method on the object (adjusting for the base it is declared in). False when absent.
    bool CallMethod(void* object, std::string_view name, const nlohmann::json& argument = nullptr) const;

    // Whole-instance conversion through the fields. Read leaves fields absent from the JSON as they
    // are, reports fields that do not fit, and warns about unknown keys.
    nlohmann::json Write(const void* object, WriteContext& context) const;
    bool Read(void* object, const nlohmann::json& json, ReadContext& context) const;

    // Construction for registries; empty for abstract or non-default-constructible types.
    bool CanCreate() const { return static_cast<bool>(m_Create); }
    void* CreateRaw() const { return m_Create ? m_Create() : nullptr; }
    void DestroyRaw(void* p) const {
        if (m_Destroy) m_Destroy(p);
    }

private:
    TypeInfo(std::string name, std::type_index type, const TypeInfo* base, void* (*toBase)(void*))
        : m_Name(std::move(name)), m_Type(type), m_Base(base), m_ToBase(toBase) {}

    void* ToBase(void* object) const { return m_ToBase ? m_ToBase(object) : object; }
    bool ReadInto(void* object, const nlohmann::json& json, ReadContext& context,
                  std::vector<std::string>& seen) const;

    std::string m_Name;
    std::type_index m_Type;
    const TypeInfo* m_Base;
    void* (*m_ToBase)(void*);
    std::vector<FieldInfo> m_Fields;
    std::vector<MethodInfo> m_Methods;
    std::function<void*()> m_Create;
    std::function<void(void*)> m_Destroy;
};

// Records with field tables nest by value.
template <class V>
struct FieldCodec<V, std::enable_if_t<HasFieldTable<V>>> {
    static nlohmann::json Write(const V& value, WriteContext& context) {
        return V::StaticType().Write(&value, context);
    }
    static bool Read(V& value, const nlohmann::json& json, ReadContext& context) {
        return V::StaticType().Read(&value, json, context);
    }
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static nlohmann::json Write(const std::vector<V>& values, WriteContext& context) {
        nlohmann::json array = nlohmann::json::array();
        for (const V& value : values) array.push_back(FieldCodec<V>::Write(value, context));
        return array;
    }
    static bool Read(std::vector<V>& values, const nlohmann::json& json, ReadContext& context) {
        if (!json.is_array()) {
            context.Fail(context.PathText(), "expected an array");
            return false;
        }
        std::vector<V> parsed;
        parsed.reserve(json.size());
        bool ok = true;
        for (std::size_t i = 0; i < json.size(); ++i) {
            context.path.push_back("[" + std::to_string(i) + "]");
            V value{};
            ok = FieldCodec<V>::Read(value, json[i], context) && ok;
            parsed.push_back(std::move(value));
            context.path.pop_back();
        }
        values = std::move(parsed);
        return ok;
    }
};

template <class V>
struct FieldCodec<std::map<std::string, V>> {
    static nlohmann::json Write(const std::map<std::string, V>& values, WriteContext& context) {
        nlohmann::json object = nlohmann::json::object();
        for (const auto& [key, value] : values) object[key] = FieldCodec<V>::Write(value, context);
        return object;
    }
    static bool Read(std::map<std::string, V>& values, const nlohmann::json& json, ReadContext& context) {
        if (!json.is_object()) {
            context.Fail(context.PathText(), "expected an object");
            return false;
        }
        std::map<std::string, V> parsed;
        bool ok = true;
        for (const auto& [key, item] : json.items()) {
            context.path.push_back(key);
            ok = FieldCodec<V>::Read(parsed[key], item, context) && ok;
            context.path.pop_back();
        }
        values = std::move(parsed);
        return ok;
    }
};

template <class T>
class TypeInfo::Builder {
public:
    explicit Builder(TypeInfo& info) : m_Info(info) {}

    template <class V, class Owner>
    Builder& Field(std::string name, V Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T> || std::is_same_v<Owner, T>);
        FieldInfo field;
        field.name = std::move(name);
        field.valueType = typeid(V);
        if constexpr (HasFieldTable<V>) field.recordType = &V::StaticType();
        field.address = [member](void* object) -> void* { return &(static_cast<T*>(object)->*member); };
        field.write = [member](const void* object, WriteContext& context) {
            return FieldCodec<V>::Write(static_cast<const T*>(object)->*member, context);
        };
        field.read = [member](void* object, const nlohmann::json& json, ReadContext& context) {
            return FieldCodec<V>::Read(static_cast<T*>(object)->*member, json, context);
        };
        m_Info.m_Fields.push_back(std::move(field));
        return *this;
    }

    // Methods callable by name: void(), or void(P) with P convertible from JSON.
    template <class R, class Owner>
    Builder& Method(std::string name, R (Owner::*method)()) {
        m_Info.m_Methods.push_back(MethodInfo{
            std::move(name), [method](void* object, const nlohmann::json&) { (static_cast<T*>(object)->*method)(); },
            false});
        return *this;
    }
    template <class R, class Owner, class P>
    Builder& Method(std::string name, R (Owner::*method)(P)) {
        using Param = std::remove_cvref_t<P>;
        m_Info.m_Methods.push_back(MethodInfo{std::move(name),
                                              [method](void* object, const nlohmann::json& argument) {
                                                  Param value{};
                                                  if (!argument.is_null()) value = argument.get<Param>();
                                                  (static_cast<T*>(object)->*method)(value);
                                              },
                                              true});
        return *this;
    }

private:
    TypeInfo& m_Info;
};

// Registry of types by name, used by the scene and template loaders to create components.
class TypeRegistry {
public:
    static TypeRegistry& Global();

    // Registering the same type twice is harmless; two types under one name is an error (logged,
    // the first stays).
    void Add(const TypeInfo& type);
    template <HasFieldTable T>
    void Add() {
        Add(T::StaticType());
    }
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;

private:
    std::map<std::string, const TypeInfo*, std::less<>> m_ByName;
    std::map<std::type_index, const TypeInfo*> m_ByType;
};

}  // namespace engine
