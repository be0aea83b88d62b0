#pragma once
// A component that writes every hook it receives into a shared journal, so tests can assert the
// exact order of the lifecycle.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace testing_support {

using Journal = std::vector<std::string>;

class Recorder : public engine::Component {
    DUNMARCH_COMPONENT(Recorder)
public:
    std::string Label = "r";
    // Recorders built from scene files write into this journal when a test sets it.
    static inline std::shared_ptr<Journal> sceneJournal;
    std::shared_ptr<Journal> journal = sceneJournal ? sceneJournal : std::make_shared<Journal>();
    // Optional extra behaviour run inside a hook, after it is recorded.
    std::function<void(Recorder&)> onCreate, onEnabled, onStart, onFrame, onDisabled, onDestroyed;

protected:
    void OnCreate() override { Note("create", onCreate); }
    void OnEnabled() override { Note("enable", onEnabled); }
    void OnStart() override { Note("start", onStart); }
    void OnPhysicsStep() override { Note("physics", nullptr); }
    void OnFrame() override { Note("frame", onFrame); }
    void OnLateFrame() override { Note("late", nullptr); }
    void OnDisabled() override { Note("disable", onDisabled); }
    void OnDestroyed() override { Note("destroy", onDestroyed); }

private:
    void Note(const char* hook, const std::function<void(Recorder&)>& extra) {
        journal->push_back(Label + ":" + hook);
        if (extra) extra(*this);
    }
};

inline const engine::TypeInfo& Recorder::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<Recorder, engine::Component>(
        "Recorder", [](auto& t) { t.Field("Label", &Recorder::Label); });
    return type;
}

// Index of the first entry equal to text, or -1.
inline int IndexOf(const Journal& journal, const std::string& text) {
    for (std::size_t i = 0; i < journal.size(); ++i) {
        if (journal[i] == text) return static_cast<int>(i);
    }
    return -1;
}

inline int CountOf(const Journal& journal, const std::string& text) {
    int count = 0;
    for (const auto& entry : journal) count += entry == text;
    return count;
}

}  // namespace testing_support
