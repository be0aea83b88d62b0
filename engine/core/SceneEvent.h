#pragma once
// An event list configured in scenes and templates: calls that name a target (a component, or a game
// object) and a method of the target's field table, with an optional argument, plus listeners added
// in code. Copies of a SceneEvent share one list, so a component can hand its list to another.
//
// Invoke runs the configured calls in order, then the listeners (over a snapshot). A call whose target
// is gone is skipped; a method the target lacks is logged as an error. A game object target runs the
// method on the first of its components that has it ("SetActive" with a bool sets the object itself).
//
// In documents: "OnClick": [{"target": {"ref": "door"}, "method": "Open", "argument": 2}]

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Event.h"
#include "engine/base/FieldTable.h"
#include "engine/core/Handle.h"

namespace engine {

class SceneEvent {
public:
    struct Call {
        Handle<Object> target;
        std::string method;
        nlohmann::json argument;  // null for a method without a parameter
    };

    SceneEvent();

    void AddCall(Object& target, std::string method, nlohmann::json argument = nullptr);
    const std::vector<Call>& Calls() const { return m_List->calls; }
    EventToken AddListener(std::function<void()> listener) { return m_List->listeners.Subscribe(std::move(listener)); }
    bool RemoveListener(EventToken token) { return m_List->listeners.Unsubscribe(token); }
    // Listeners added in code only; configured calls stay.
    void RemoveAllListeners() { m_List->listeners.Clear(); }
    bool IsEmpty() const { return m_List->calls.empty() && m_List->listeners.IsEmpty(); }
    void Invoke() const;

    bool SharesListWith(const SceneEvent& other) const { return m_List == other.m_List; }

private:
    friend struct FieldCodec<SceneEvent>;
    struct List {
        std::vector<Call> calls;
        Event<> listeners;
    };
    std::shared_ptr<List> m_List;
};

template <>
struct FieldCodec<SceneEvent> {
    static nlohmann::json Write(const SceneEvent& event, WriteContext& context);
    // Replaces the list with a new one holding the configured calls.
    static bool Read(SceneEvent& event, const nlohmann::json& json, ReadContext& context);
};

}  // namespace engine
