#pragma once
// The scene registry and scene loading.
//
// The registry is assets/scenes/index.json: {"scenes": ["Splash", "MainMenu", ...]}; the first
// entry is the scene the game starts with, and scene "X" lives in assets/scenes/X.json.
//
// Loads are asynchronous: the file is read in the service pump of the frame after the request,
// progress then stands at 0.9, and the scene is activated at the end of that frame — or, with
// activation held, at the end of the first frame after activation is allowed. Activating a scene in
// single mode first destroys every object of the loaded scenes except those kept across loads.
// Only one load can be pending; a second request while one is pending is refused.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Event.h"
#include "engine/core/Scene.h"

namespace engine {

class World;

enum class SceneLoadMode { Single, Additive };

class SceneLoadOperation {
public:
    // 0 until the file is read, 0.9 while waiting for activation, 1 when done.
    float Progress() const { return m_Progress; }
    bool IsDone() const { return m_Done; }
    bool Failed() const { return m_Failed; }
    bool Cancelled() const { return m_Cancelled; }
    const std::string& SceneName() const { return m_SceneName; }
    bool AllowSceneActivation() const { return m_AllowActivation; }
    void SetAllowSceneActivation(bool allow) { m_AllowActivation = allow; }
    // Raised once when the scene is active (not on failure or cancel).
    Event<> Completed;

private:
    friend class SceneManager;
    std::string m_SceneName;
    SceneLoadMode m_Mode = SceneLoadMode::Single;
    std::shared_ptr<const nlohmann::json> m_Document;
    float m_Progress = 0;
    bool m_Done = false;
    bool m_Failed = false;
    bool m_Cancelled = false;
    bool m_AllowActivation = true;
    bool m_Read = false;
};

class SceneManager {
public:
    explicit SceneManager(World& world);
    ~SceneManager();

    // Reads assets/scenes/index.json; false (logged) when missing or malformed.
    bool LoadRegistry();
    void Register(std::string name);
    const std::vector<std::string>& SceneNames() const { return m_Registry; }
    bool HasScene(std::string_view name) const;

    // Both answer the pending operation; a refused request answers an operation that has failed.
    std::shared_ptr<SceneLoadOperation> LoadScene(std::string_view name, SceneLoadMode mode = SceneLoadMode::Single);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name,
                                                       SceneLoadMode mode = SceneLoadMode::Single);
    // Drops the pending load (held or not) without activating it. False when none is pending.
    bool CancelPendingLoad();
    bool HasPendingLoad() const { return m_Pending != nullptr; }

    Scene& ActiveScene() { return *m_Active; }
    bool SetActiveScene(Scene& scene);
    Scene* GetSceneByName(std::string_view name);
    // The scene of objects kept across loads; it is never active.
    Scene& DontDestroyScene() { return *m_DontDestroy; }
    std::vector<Scene*> LoadedScenes() const;

    Event<Scene&, SceneLoadMode> SceneLoaded;
    Event<Scene*, Scene&> ActiveSceneChanged;  // previous (may be null), new
    Event<const std::string&> SceneUnloaded;

    // Called by the world: reads the pending file, and activates the pending scene when its time has
    // come. ActivatePending answers whether a scene was activated.
    void PumpLoads();
    bool ActivatePending();

private:
    std::shared_ptr<SceneLoadOperation> Request(std::string_view name, SceneLoadMode mode);
    void Activate(SceneLoadOperation& operation);

    World& m_World;
    std::vector<std::string> m_Registry;
    std::vector<std::unique_ptr<Scene>> m_Scenes;
    std::unique_ptr<Scene> m_DontDestroy;
    Scene* m_Active = nullptr;
    std::shared_ptr<SceneLoadOperation> m_Pending;
};

}  // namespace engine
