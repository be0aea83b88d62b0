/*
 * Keeps the list of known scene names and takes one scene load at a time from request to
 * activation. Request puts an operation in m_Pending, PumpLoads reads its document, and
 * ActivatePending hands it to Activate once it is read and allowed. Activate unloads the old
 * scenes in single mode, builds the new one and raises the events. Callers follow progress through
 * the shared operation, which outlives its stay in m_Pending for as long as they hold it.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/ObjectDocument.h"
#include "engine/core/World.h"

namespace engine {

std::vector<GameObject*> Scene::RootObjects() const { return m_World.RootObjectsOf(*this); }

SceneManager::SceneManager(World& world) : m_World(world) {
    // Held outside m_Scenes, so a single-mode load does not unload it, and neither GetSceneByName
    // nor LoadedScenes returns it.
    m_DontDestroy = std::make_unique<Scene>(world, "DontDestroyOnLoad", -1);
    // Gives ActiveScene() something to return before the first load.
    m_Scenes.push_back(std::make_unique<Scene>(world, "Untitled", -1));
    m_Active = m_Scenes.back().get();
}

SceneManager::~SceneManager() = default;

bool SceneManager::LoadRegistry() {
    auto document = m_World.Assets().LoadDocument("scenes/index");
    if (!document) return false;
    auto scenes = document->is_object() ? document->find("scenes") : document->end();
    if (!document->is_object() || scenes == document->end() || !scenes->is_array()) {
        Log::Error("scenes/index: expected {\"scenes\": [names]}");
        return false;
    }
    // Cleared only after the document has the right shape, so a missing or malformed file leaves
    // the current registry alone. Entries that are not strings are skipped.
    m_Registry.clear();
    for (const auto& name : *scenes) {
        if (name.is_string()) Register(name.get<std::string>());
    }
    return !m_Registry.empty();
}

void SceneManager::Register(std::string name) {
    // A repeated name keeps its first position, which matters because Activate uses the position
    // as build index: "Splash", "MainMenu", "Splash" gives 0 and 1.
    if (!HasScene(name)) m_Registry.push_back(std::move(name));
}

bool SceneManager::HasScene(std::string_view name) const {
    return std::find(m_Registry.begin(), m_Registry.end(), name) != m_Registry.end();
}

std::shared_ptr<SceneLoadOperation> SceneManager::Request(std::string_view name, SceneLoadMode mode) {
    auto operation = std::make_shared<SceneLoadOperation>();
    operation->m_SceneName = std::string(name);
    operation->m_Mode = mode;
    if (m_Pending) {
        Log::Error("Scene load refused: '" + std::string(name) + "' was asked for while '" +
                   m_Pending->m_SceneName + "' is still loading");
        // Failed and done are set together so that code polling IsDone() stops waiting.
        operation->m_Failed = operation->m_Done = true;
        return operation;
    }
    if (!HasScene(name)) {
        Log::Error("Scene '" + std::string(name) + "' is not in the scene registry");
        operation->m_Failed = operation->m_Done = true;
        return operation;
    }
    m_Pending = operation;
    return operation;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadScene(std::string_view name, SceneLoadMode mode) {
    auto operation = Request(name, mode);
    // False for a refused request: m_Pending is then either null or another operation.
    if (operation == m_Pending) PumpLoads();  // read now: it activates at the end of this frame
    return operation;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name, SceneLoadMode mode) {
    return Request(name, mode);
}

bool SceneManager::CancelPendingLoad() {
    if (!m_Pending) return false;
    // m_Done stays false here, so code waiting on the operation has to look at Cancelled() too.
    m_Pending->m_Cancelled = true;
    m_Pending = nullptr;
    return true;
}

void SceneManager::PumpLoads() {
    // A load whose activation is held stays pending over many frames; m_Read keeps it from being
    // read again.
    if (!m_Pending || m_Pending->m_Read) return;
    m_Pending->m_Document = m_World.Assets().LoadDocument("scenes/" + m_Pending->m_SceneName);
    if (!m_Pending->m_Document) {
        Log::Error("Scene file missing or unreadable: " + m_Pending->m_SceneName);
        m_Pending->m_Failed = m_Pending->m_Done = true;
        m_Pending = nullptr;
        return;
    }
    m_Pending->m_Read = true;
    m_Pending->m_Progress = 0.9f;
}

bool SceneManager::ActivatePending() {
    if (!m_Pending || !m_Pending->m_Read || !m_Pending->m_AllowActivation) return false;
    // Taken out of m_Pending before activation, so that event handlers run by Activate can request
    // the next scene. The local pointer keeps the operation alive meanwhile.
    std::shared_ptr<SceneLoadOperation> operation = std::move(m_Pending);
    m_Pending = nullptr;
    Activate(*operation);
    return true;
}

void SceneManager::Activate(SceneLoadOperation& operation) {
    Scene* previous = m_Active;
    if (operation.m_Mode == SceneLoadMode::Single) {
        std::vector<std::unique_ptr<Scene>> old;
        // m_Scenes is already empty while the old objects are destroyed and SceneUnloaded runs.
        // The old scenes themselves live until the end of this block.
        old.swap(m_Scenes);
        for (auto& scene : old) {
            m_World.DestroySceneObjects(*scene);
            scene->m_Loaded = false;
            SceneUnloaded.Invoke(scene->Name());
        }
        // The old active scene has just been freed, so ActiveSceneChanged gets null as the
        // previous one.
        previous = nullptr;
    }
    auto index = std::find(m_Registry.begin(), m_Registry.end(), operation.m_SceneName) - m_Registry.begin();
    m_Scenes.push_back(std::make_unique<Scene>(m_World, operation.m_SceneName, static_cast<int>(index)));
    Scene& scene = *m_Scenes.back();
    // Set before Build, because m_Active would otherwise still point to a freed scene while
    // objects are created. An additive load leaves it alone.
    if (operation.m_Mode == SceneLoadMode::Single) m_Active = &scene;
    ObjectDocument::Build(m_World, *operation.m_Document, scene, nullptr, "scenes/" + scene.Name());
    operation.m_Document = nullptr;
    operation.m_Progress = 1.0f;
    operation.m_Done = true;
    // The operation is already marked done here, so handlers of these three events see a finished
    // load.
    if (m_Active == &scene) ActiveSceneChanged.Invoke(previous, scene);
    SceneLoaded.Invoke(scene, operation.m_Mode);
    operation.Completed.Invoke();
}

bool SceneManager::SetActiveScene(Scene& scene) {
    if (&scene == m_DontDestroy.get() || !scene.IsLoaded()) return false;
    // Already active counts as success, without raising the event.
    if (m_Active == &scene) return true;
    Scene* previous = m_Active;
    m_Active = &scene;
    ActiveSceneChanged.Invoke(previous, scene);
    return true;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (auto& scene : m_Scenes) {
        // If a scene was loaded additively more than once, the earliest one still loaded is
        // returned.
        if (scene->Name() == name) return scene.get();
    }
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> scenes;
    for (const auto& scene : m_Scenes) scenes.push_back(scene.get());
    return scenes;
}

}  // namespace engine
