#pragma once
// A loaded scene: the objects built from one scene file (or created while it was active).

#include <string>
#include <vector>

namespace engine {

class GameObject;
class World;

class Scene {
public:
    Scene(World& world, std::string name, int buildIndex) : m_World(world), m_Name(std::move(name)), m_BuildIndex(buildIndex) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return m_Name; }
    // Position in the scene registry; -1 for scenes that are not in it.
    int BuildIndex() const { return m_BuildIndex; }
    bool IsLoaded() const { return m_Loaded; }
    // Root objects in creation order.
    std::vector<GameObject*> RootObjects() const;

private:
    friend class SceneManager;
    World& m_World;
    std::string m_Name;
    int m_BuildIndex;
    bool m_Loaded = true;
};

}  // namespace engine
