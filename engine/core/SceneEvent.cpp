/*
 * Stores method calls on scene objects as data and carries them out on demand. Invoke resolves
 * each target handle, and CallOn turns the method name into a call through the component's field
 * table. The FieldCodec functions convert the configured calls to and from JSON, while listeners
 * added in code are not written. The list sits behind a shared pointer, so a change made through
 * one copy of an event shows in its other copies until Read gives one of them a new list.
 */
#include "engine/core/SceneEvent.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"

namespace engine {

SceneEvent::SceneEvent() : m_List(std::make_shared<List>()) {}

void SceneEvent::AddCall(Object& target, std::string method, nlohmann::json argument) {
    m_List->calls.push_back(Call{Handle<Object>(&target), std::move(method), std::move(argument)});
}

namespace {

// Returns false when nothing takes the call. For a game object the first component that has the
// method decides the result; later components are not tried even if that call returns false.
bool CallOn(Object& target, const std::string& method, const nlohmann::json& argument) {
    if (auto* component = dynamic_cast<Component*>(&target)) {
        return component->Type().CallMethod(component->FieldObject(), method, argument);
    }
    auto* object = dynamic_cast<GameObject*>(&target);
    if (!object) return false;
    // With a non-boolean argument, "SetActive" is looked up among the components like any other
    // name.
    if (method == "SetActive" && argument.is_boolean()) {
        object->SetActive(argument.get<bool>());
        return true;
    }
    for (const auto& component : object->Components()) {
        if (component->Type().FindMethod(method)) return component->Type().CallMethod(component->FieldObject(), method, argument);
    }
    return false;
}

std::string TargetName(Object& target) {
    if (auto* component = dynamic_cast<Component*>(&target)) return component->Name() + " (" + component->Type().Name() + ")";
    if (auto* object = dynamic_cast<GameObject*>(&target)) return object->Name();
    return "?";
}

}  // namespace

void SceneEvent::Invoke() const {
    // Hold the list: a call may replace the owner's event, or destroy the owner.
    std::shared_ptr<List> list = m_List;
    // Copied because a call may add to the list and reallocate the vector being walked. Calls
    // added meanwhile run from the next Invoke on.
    const std::vector<Call> calls = list->calls;
    for (const Call& call : calls) {
        // Resolved just before use, since an earlier call may have destroyed this target.
        Object* target = call.target.Get();
        if (!target) continue;
        // An exception is logged for its own call only, so the remaining calls and the listeners
        // still run.
        try {
            if (!CallOn(*target, call.method, call.argument)) {
                Log::Error("Event call: " + TargetName(*target) + " has no method " + call.method);
            }
        } catch (const std::exception& e) {
            Log::Error("Event call " + call.method + " failed: " + e.what());
        }
    }
    list->listeners.Invoke();
}

nlohmann::json FieldCodec<SceneEvent>::Write(const SceneEvent& event, WriteContext& context) {
    nlohmann::json calls = nlohmann::json::array();
    for (const SceneEvent::Call& call : event.m_List->calls) {
        calls.push_back({{"target", WriteObjectReference(call.target.Get(), context)},
                         {"method", call.method},
                         {"argument", call.argument}});
    }
    return calls;
}

bool FieldCodec<SceneEvent>::Read(SceneEvent& event, const nlohmann::json& json, ReadContext& context) {
    if (!json.is_array()) {
        context.Fail(context.PathText(), "expected a list of calls");
        return false;
    }
    // Filled separately and swapped in at the end. Other copies of the event keep the old list,
    // and listeners on that list no longer belong to this event.
    auto list = std::make_shared<SceneEvent::List>();
    bool ok = true;
    for (const auto& entry : json) {
        auto method = entry.is_object() ? entry.find("method") : entry.end();
        if (!entry.is_object() || method == entry.end() || !method->is_string()) {
            context.Fail(context.PathText(), "a call needs a \"method\"");
            // A bad entry is skipped, not fatal: of three calls with the second malformed, the
            // first and third are installed and the result is false.
            ok = false;
            continue;
        }
        Object* target = entry.contains("target") ? ResolveObjectReference(entry["target"], context) : nullptr;
        if (!target) {
            context.Fail(context.PathText(), "unresolved call target for " + method->get<std::string>());
            ok = false;
            continue;
        }
        list->calls.push_back({Handle<Object>(target), method->get<std::string>(), entry.value("argument", nlohmann::json())});
    }
    event.m_List = std::move(list);
    return ok;
}

}  // namespace engine
