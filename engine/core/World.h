#pragma once
// The running game: every object, the clock, the schedulers, scenes, assets and the services that
// take part in the frame. One world is current at a time (the last one constructed that still
// lives); static facades of the game reach it through World::Current().

#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/DelayedCallScheduler.h"
#include "engine/core/GameObject.h"
#include "engine/core/GameTime.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class MainThreadQueue;

struct WorldConfig {
    // Root of the designer data (scenes, templates, configuration records).
    std::filesystem::path assetRoot = "assets";
    float fixedDeltaTime = GameTime::kDefaultFixedDeltaTime;
    // A long frame runs at most this many fixed steps; the rest of its time is dropped.
    int maxFixedStepsPerFrame = 8;
    // UTC and local time of day; empty means the machine's clock. Tests and replays pass a
    // ManualWallClock.
    std::shared_ptr<WallClock> wallClock = nullptr;
};

class World {
public:
    explicit World(WorldConfig config = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull();

    const WorldConfig& Config() const { return m_Config; }
    const GameTime& Time() const { return m_Time; }
    // Wall-clock time (UTC and the local zone), separate from the game clock.
    WallClock& Clock() const { return *m_Config.wallClock; }
    SceneManager& Scenes() { return *m_Scenes; }
    AssetDatabase& Assets() { return *m_Assets; }
    // Work posted from any thread, run on the main thread in the service pump.
    MainThreadQueue& MainThread() { return *m_MainThread; }
    DelayedCallScheduler& DelayedCalls() { return m_DelayedCalls; }
    RoutineScheduler& Routines() { return m_Routines; }

    // A new active root object in the active scene (or under parent, in the parent's scene).
    GameObject& CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);
    // Deferred to the end of the frame; destroying an object destroys its children. Repeats are
    // harmless.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Destroys after delaySeconds of game time.
    void Destroy(GameObject& object, float delaySeconds);
    // Moves a root object (or the root of the object given) to the scene that survives loads.
    void DontDestroyOnLoad(GameObject& object);
    // Copies a live object and its children through their field tables; references inside the copied
    // tree point at the copies. The copy is active when the original is active.
    GameObject& Instantiate(GameObject& original, Transform* parent = nullptr);
    GameObject& Instantiate(GameObject& original, const Vec3& position, const Quat& rotation,
                            Transform* parent = nullptr);

    // Builds a template's objects; the first root is answered (nullptr when the template is empty).
    GameObject* Instantiate(const Template& source, Transform* parent = nullptr);
    GameObject* Instantiate(const Template& source, const Vec3& position, const Quat& rotation,
                            Transform* parent = nullptr);
    // Same, with a step that runs on the root before any hook of the new objects (placing it,
    // deactivating it).
    GameObject* Instantiate(const Template& source, Transform* parent,
                            const std::function<void(GameObject&)>& beforeHooks);

    std::vector<GameObject*> RootObjectsOf(const Scene& scene) const;
    // A copy of a live object built like a template (see Instantiate).
    GameObject& CopyOf(GameObject& original, Transform* parent,
                       const std::function<void(GameObject&)>& beforeHooks);

    // Components of active objects (or of all objects) whose dynamic type is T, in creation order.
    // The matches of each type are kept until a component is added or destroyed, so a system that
    // looks every frame pays for the whole list only after such a change.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        return Matching<T>(TypeMatches<T, false>(), includeInactive);
    }
    // As FindObjectsOfType for a registered component type (one with DUNMARCH_COMPONENT), matched
    // by its type chain instead of a dynamic_cast.
    template <class T>
    std::vector<T*> FindObjectsOfRegisteredType(bool includeInactive = false) const {
        return Matching<T>(TypeMatches<T, true>(), includeInactive);
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const TypeMatch& match : TypeMatches<T, false>()) {
            if (Counts(*match.component, includeInactive))
                return static_cast<T*>(match.typed);
        }
        return nullptr;
    }
    // The first active object with this exact name, or nullptr.
    GameObject* FindGameObject(std::string_view name) const;
    std::size_t ObjectCount() const { return m_Objects.size() - m_FreeObjectSlots; }
    std::size_t ComponentCount() const { return m_ComponentCount; }

    // One frame of dt seconds (the order is listed in WorldSystem.h).
    void Step(float deltaTime);

    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *system;
        m_SystemsByType[typeid(T)] = system.get();
        m_Systems.push_back(std::move(system));
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        auto it = m_SystemsByType.find(typeid(T));
        return it == m_SystemsByType.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Destroys now (with hooks) every object of the scene; used by the scene manager.
    void DestroySceneObjects(const Scene& scene);
    // Adds the real time the live loop measured (for RealtimeSinceStartup).
    void AddRealtime(double seconds) { m_Time.m_Realtime += seconds; }

private:
    friend class GameObject;
    friend class Component;
    friend class ObjectDocument;

    GameObject& NewObject(std::string name, Scene* scene);
    // By index: a system may add another while the frame walks them (the new one joins the walk).
    template <class F>
    void ForEachSystem(F&& visit) {
        for (std::size_t i = 0; i < m_Systems.size(); ++i)
            visit(*m_Systems[i]);
    }
    void RegisterComponent(Component& component);
    // One component of a kept type list, and the same component as the list's type (as T*).
    struct TypeMatch {
        Component* component;
        void* typed;
    };
    struct KeptMatches {
        const void* key;
        std::vector<TypeMatch> matches;
    };
    template <class T, bool Registered>
    static constexpr char kTypeKey = 0;

    // Every component whose type is T, pending destruction and inactive ones included.
    template <class T, bool Registered>
    const std::vector<TypeMatch>& TypeMatches() const {
        const void* key = &kTypeKey<T, Registered>;
        for (const KeptMatches& kept : m_TypeMatches) {
            if (kept.key == key)
                return kept.matches;
        }
        std::vector<TypeMatch> matches;
        for (Component* component : m_Components) {
            if (!component)
                continue;
            if constexpr (Registered) {
                if (component->Type().IsA(T::StaticType()))
                    matches.push_back({component, static_cast<T*>(component)});
            } else if (auto* typed = dynamic_cast<T*>(component)) {
                matches.push_back({component, const_cast<std::remove_const_t<T>*>(typed)});
            }
        }
        m_TypeMatches.push_back({key, std::move(matches)});
        return m_TypeMatches.back().matches;
    }
    static bool Counts(const Component& component, bool includeInactive) {
        return !component.m_PendingDestroy &&
               (includeInactive || component.GetGameObject().ActiveInHierarchy());
    }
    template <class T>
    static std::vector<T*> Matching(const std::vector<TypeMatch>& matches, bool includeInactive) {
        std::vector<T*> found;
        for (const TypeMatch& match : matches) {
            if (Counts(*match.component, includeInactive))
                found.push_back(static_cast<T*>(match.typed));
        }
        return found;
    }

    void RunFixedSteps(float deltaTime);
    void RunStartsAndFrameHooks();
    void RunLateFrameHooks();
    void ProcessDestroys();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void CompactLists();

    WorldConfig m_Config;
    GameTime m_Time;
    double m_FixedAccumulator = 0;
    World* m_PreviousCurrent = nullptr;

    std::vector<std::unique_ptr<GameObject>> m_Objects;
    std::size_t m_FreeObjectSlots = 0;
    // Every live component in creation order; destroyed ones leave nullptr until compaction.
    std::vector<Component*> m_Components;
    // Kept answers of the type searches; cleared whenever m_Components gains or loses one.
    mutable std::vector<KeptMatches> m_TypeMatches;
    std::size_t m_ComponentCount = 0;
    std::vector<Component*> m_PendingStart;
    std::vector<ObjectId> m_PendingDestroyObjects;
    std::vector<ObjectId> m_PendingDestroyComponents;
    std::vector<Component*> m_Snapshot;
    struct DelayedDestroy {
        double due;
        ObjectId object;
    };
    std::vector<DelayedDestroy> m_DelayedDestroys;

    DelayedCallScheduler m_DelayedCalls;
    RoutineScheduler m_Routines;
    std::unique_ptr<MainThreadQueue> m_MainThread;
    std::unique_ptr<AssetDatabase> m_Assets;
    std::unique_ptr<SceneManager> m_Scenes;
    std::vector<std::unique_ptr<WorldSystem>> m_Systems;
    std::unordered_map<std::type_index, WorldSystem*> m_SystemsByType;
    bool m_ShuttingDown = false;
};

}  // namespace engine
