/*
 * Moves data between live objects and JSON through per-type field tables, and finds fields,
 * methods and types by name. Objects travel as void*, so a pointer must match the TypeInfo it is
 * used with; each step from a type to its base goes through ToBase before the base's accessors
 * touch it. Reading runs from TypeInfo::Read through each field's read function, which re-enters
 * Read for a nested record, while the shared ReadContext carries the current path and gathers
 * errors.
 */
#include "engine/base/FieldTable.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

void ReadContext::Fail(std::string_view fieldPath, std::string_view what) {
    std::string text = (m_Source.empty() ? std::string("<data>") : m_Source) + ": field '" +
                       std::string(fieldPath) + "': " + std::string(what);
    Log::Error(text);
    m_Errors.push_back(std::move(text));
}

std::string ReadContext::PathText() const {
    std::string text;
    for (const std::string& part : path) {
        // Index segments attach without a dot: "Guns", "[2]", "Name" become "Guns[2].Name".
        if (!text.empty() && !part.starts_with('[')) text += '.';
        text += part;
    }
    return text;
}

nlohmann::json FieldRef::Get() const {
    if (!m_Info) return nullptr;
    WriteContext context;
    return m_Info->write(m_Object, context);
}

bool FieldRef::Set(const nlohmann::json& value, ReadContext& context) const {
    if (!m_Info) return false;
    context.path.push_back(m_Info->name);
    bool ok = m_Info->read(m_Object, value, context);
    context.path.pop_back();
    return ok;
}

bool FieldRef::Set(const nlohmann::json& value) const {
    // This context is dropped on return, so a failure shows only in the log and the result, and
    // references resolve to nullptr.
    ReadContext context;
    return Set(value, context);
}

FieldRef FieldRef::Child(std::string_view name) const {
    if (!m_Info || !m_Info->recordType) return {};
    // The member's address becomes the object that the nested record's table works on.
    return m_Info->recordType->Find(m_Info->address(m_Object), name);
}

// Compares addresses, so each type needs exactly one TypeInfo instance, which the static inside
// StaticType provides.
bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* type = this; type; type = type->m_Base) {
        if (type == &other) return true;
    }
    return false;
}

void* TypeInfo::UpcastTo(void* object, const TypeInfo& ancestor) const {
    const TypeInfo* type = this;
    while (type && type != &ancestor) {
        // The base part may sit at another offset inside the object, so the pointer is adjusted at
        // every level.
        object = type->ToBase(object);
        type = type->m_Base;
    }
    return type ? object : nullptr;
}

// Own fields are searched first, so a derived field hides a base field of the same name.
FieldRef TypeInfo::Find(void* object, std::string_view name) const {
    for (const FieldInfo& field : m_Fields) {
        if (field.name == name) return FieldRef(&field, object);
    }
    return m_Base ? m_Base->Find(ToBase(object), name) : FieldRef();
}

// For "ShootConfig.FireRate" the dot is at 11: Find gets "ShootConfig", then 12 characters are
// dropped and Child gets "FireRate". A missing segment empties the reference and ends the loop.
FieldRef TypeInfo::FindPath(void* object, std::string_view path) const {
    std::size_t dot = path.find('.');
    FieldRef field = Find(object, path.substr(0, dot));
    while (field && dot != std::string_view::npos) {
        path.remove_prefix(dot + 1);
        dot = path.find('.');
        field = field.Child(path.substr(0, dot));
    }
    return field;
}

void TypeInfo::ForEachField(void* object, const std::function<void(const FieldRef&)>& visit) const {
    if (m_Base) m_Base->ForEachField(ToBase(object), visit);
    for (const FieldInfo& field : m_Fields) visit(FieldRef(&field, object));
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    for (const MethodInfo& method : m_Methods) {
        if (method.name == name) return &method;
    }
    return m_Base ? m_Base->FindMethod(name) : nullptr;
}

// Repeats the search instead of using FindMethod, because the object pointer has to move to the
// base in step with the lookup.
bool TypeInfo::CallMethod(void* object, std::string_view name, const nlohmann::json& argument) const {
    for (const MethodInfo& method : m_Methods) {
        if (method.name == name) {
            method.call(object, argument);
            return true;
        }
    }
    return m_Base ? m_Base->CallMethod(ToBase(object), name, argument) : false;
}

nlohmann::json TypeInfo::Write(const void* object, WriteContext& context) const {
    nlohmann::json json =
        m_Base ? m_Base->Write(ToBase(const_cast<void*>(object)), context) : nlohmann::json::object();
    for (const FieldInfo& field : m_Fields) json[field.name] = field.write(object, context);
    return json;
}

// Every level of the hierarchy reads from the same flat JSON object and adds the keys it matched
// to `seen`.
bool TypeInfo::ReadInto(void* object, const nlohmann::json& json, ReadContext& context,
                        std::vector<std::string>& seen) const {
    bool ok = m_Base ? m_Base->ReadInto(ToBase(object), json, context, seen) : true;
    for (const FieldInfo& field : m_Fields) {
        auto it = json.find(field.name);
        if (it == json.end()) continue;
        seen.push_back(field.name);
        context.path.push_back(field.name);
        // The read stands left of && so that it still runs after an earlier failure, and one pass
        // reports every bad field.
        ok = field.read(object, *it, context) && ok;
        context.path.pop_back();
    }
    return ok;
}

bool TypeInfo::Read(void* object, const nlohmann::json& json, ReadContext& context) const {
    if (!json.is_object()) {
        context.Fail(context.PathText(), "expected an object for " + m_Name);
        return false;
    }
    std::vector<std::string> seen;
    bool ok = ReadInto(object, json, context, seen);
    // With distinct field names, equal sizes mean every key was matched, so the scan can be
    // skipped. Unknown keys do not change the result.
    if (context.warnUnknownKeys && seen.size() < json.size()) {
        for (const auto& [key, value] : json.items()) {
            if (std::find(seen.begin(), seen.end(), key) == seen.end()) {
                std::string where = context.PathText();
                Log::Warning((context.Source().empty() ? std::string("<data>") : context.Source()) + ": " +
                             m_Name + " has no field '" + key + "'" + (where.empty() ? "" : " (in " + where + ")"));
            }
        }
    }
    return ok;
}

TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::Add(const TypeInfo& type) {
    auto it = m_ByName.find(type.Name());
    if (it != m_ByName.end()) {
        if (it->second != &type) Log::Error("Two types registered under the name " + type.Name());
        return;
    }
    // Only the address is stored, so the TypeInfo must outlive the registry's use of it.
    m_ByName.emplace(type.Name(), &type);
    m_ByType.emplace(type.Type(), &type);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = m_ByName.find(name);
    return it == m_ByName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = m_ByType.find(type);
    return it == m_ByType.end() ? nullptr : it->second;
}

}  // namespace engine
