#pragma once
// The JSON form of objects, shared by scenes, templates and copies of live objects.
//
//   {"objects": [ {
//       "id": "player",                 optional; target of {"ref": "player"} inside the document
//       "name": "Player", "active": true, "layer": "Player" (or 8), "tag": "Player",
//       "position": [0, 0, 0], "rotation": [0, 90, 0] (Euler degrees, or {"x","y","z","w"}),
//       "scale": [1, 1, 1],               local to the parent
//       "components": [ {"type": "Rigidbody", "id": "body", "enabled": true, "Mass": 2} ],
//       "children": [ ... ],
//       "template": "Templates/Enemy"   optional: that template's first root is built here; the
//                                       entry's name, transform, flags and components then apply on
//                                       top (a component entry changes the first component of its
//                                       type, or adds one)
//   } ] }
//
// Every object and component is created and every field set before any hook runs; then the hooks
// of each root's tree run as it becomes active.

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;
class Scene;
class Transform;
class World;

class ObjectDocument {
public:
    // Answers the roots built, in document order. Errors are logged with the source and skipped.
    static std::vector<GameObject*> Build(World& world, const nlohmann::json& document, Scene& scene,
                                          Transform* parent, const std::string& source,
                                          const std::function<void(GameObject&)>& beforeHooks = {});
    // One object with its children, in the document form; references to objects inside the tree
    // become local ids, references outside it stay references to the same live objects.
    static nlohmann::json Write(GameObject& root);

private:
    class Builder;
};

}  // namespace engine
