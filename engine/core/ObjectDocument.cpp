/*
 * Builds live objects from a JSON document and writes live objects back to one. Building has
 * separate passes: a recursive walk creates the objects and components and queues each component's
 * fields, then the queued fields are read, and last the roots are activated. The split lets a
 * reference name something that appears later in the document. Writing likewise names the whole
 * tree before it writes any of it. The contexts carry the id tables, and the reference functions
 * recognise them by dynamic_cast to choose between document ids and live instance ids.
 */
#include "engine/core/ObjectDocument.h"

#include <unordered_map>

#include "engine/base/JsonMath.h"
#include "engine/base/Log.h"
#include "engine/core/Handle.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Resolves {"ref": id} within one document (a template instance has its own).
class BuildContext : public ReadContext {
public:
    using ReadContext::ReadContext;
    // Filled while the tree is built. References look it up once the fields are read, so the order
    // of entries in the document does not matter to them.
    std::unordered_map<std::string, Object*> ids;
};

// Names the objects of the tree being written.
class CopyContext : public WriteContext {
public:
    // NameTree must fill this before WriteObject runs, because WriteObject looks its objects and
    // components up with at(), which throws on a missing key.
    std::unordered_map<const Object*, std::string> ids;
};

// A component's fields, held back until the whole tree exists. The handle lets a component
// destroyed in the meantime be skipped, and the context pointer stays valid because the Builder
// keeps its contexts on the heap until it is destroyed.
struct PendingFields {
    Handle<Component> component;
    nlohmann::json fields;
    BuildContext* context;
};

// Gives string and numeric ids one key form: 7 and "7" both become the key 7, so {"ref": "7"}
// finds an object whose id is the number 7.
std::string IdText(const nlohmann::json& id) { return id.is_string() ? id.get<std::string>() : id.dump(); }

// Slot 3 at generation 2 becomes {"instance": [3, 2]}, the form that ResolveObjectReference hands
// to the registry.
nlohmann::json InstanceReference(const Object* target) {
    return nlohmann::json{{"instance", {target->Id().index, target->Id().generation}}};
}

}  // namespace

// Holds the state of one build: the id contexts, the queued fields and the objects created so far.
// BuildAll must run before ApplyFields, and the Builder must outlive both since the queue points
// into its contexts.
class ObjectDocument::Builder {
public:
    Builder(World& world, Scene& scene, std::string source)
        : m_World(world), m_Scene(scene), m_Root(std::make_unique<BuildContext>(std::move(source))) {}

    std::vector<GameObject*> BuildAll(const nlohmann::json& document, Transform* parent) {
        std::vector<GameObject*> roots;
        auto objects = document.is_object() ? document.find("objects") : document.end();
        if (!document.is_object() || objects == document.end() || !objects->is_array()) {
            Log::Error(m_Root->Source() + ": expected {\"objects\": [...]}");
            return roots;
        }
        for (const auto& objectEntry : *objects) {
            if (GameObject* object = BuildObject(objectEntry, parent, *m_Root)) roots.push_back(object);
        }
        return roots;
    }

    // Reads fields in the order they were queued. A template's components are queued before those
    // of the entry that places it, so with Mass 1 in the template and Mass 2 in the entry, 2 is
    // written last and stays.
    void ApplyFields() {
        for (PendingFields& pending : m_Pending) {
            Component* component = pending.component.Get();
            if (!component) continue;
            // Components of one document share a context, so the path left by the previous one
            // must not carry over.
            pending.context->path.clear();
            component->Type().Read(component->FieldObject(), pending.fields, *pending.context);
        }
    }

    const std::vector<GameObject*>& Built() const { return m_Built; }

private:
    // Creates one entry and its subtree, depth first. A template is built before the entry's own
    // name, transform and components are applied, which is what lets the entry override it; the
    // entry's children are added to those the template brought. Answers nullptr when the entry is
    // not a JSON object or its template yields nothing, and its children are then not built
    // either.
    GameObject* BuildObject(const nlohmann::json& objectEntry, Transform* parent, BuildContext& context) {
        if (!objectEntry.is_object()) {
            Log::Error(context.Source() + ": an object entry must be a JSON object");
            return nullptr;
        }
        GameObject* object = nullptr;
        if (auto it = objectEntry.find("template"); it != objectEntry.end()) {
            BuildContext* nested = nullptr;
            object = BuildFromTemplate(*it, parent, context, nested);
            if (!object) return nullptr;
            // BuildFromTemplate sets nested before it can answer an object, so the pointer is not
            // null here.
            if (auto id = objectEntry.find("id"); id != objectEntry.end()) ExposeInstanceIds(IdText(*id), *nested, context);
        } else {
            object = &NewObject(objectEntry.value("name", std::string("GameObject")), parent);
        }
        if (auto it = objectEntry.find("id"); it != objectEntry.end()) context.ids[IdText(*it)] = object;
        ApplyObjectFields(*object, objectEntry, context);
        if (auto components = objectEntry.find("components"); components != objectEntry.end() && components->is_array()) {
            for (const auto& entry : *components) BuildComponent(*object, entry, context);
        }
        if (auto children = objectEntry.find("children"); children != objectEntry.end() && children->is_array()) {
            for (const auto& child : *children) BuildObject(child, &object->GetTransform(), context);
        }
        return object;
    }

    // Creates an object marked as under construction; Build clears the mark once all fields are
    // in. A parent's scene takes precedence over the scene given to the build.
    GameObject& NewObject(std::string name, Transform* parent) {
        GameObject& object = m_World.NewObject(std::move(name), parent ? parent->GetGameObject().GetScene() : &m_Scene);
        object.m_Building = true;
        if (parent) object.GetTransform().SetParent(parent, false);
        m_Built.push_back(&object);
        return object;
    }

    // The ids inside a template instance are its own; the document that places the instance reaches
    // them as "<instance id>/<inner id>" (a scene's camera following the player's body, say).
    static void ExposeInstanceIds(const std::string& instanceId, const BuildContext& nested, BuildContext& context) {
        // For an instance "p1" the inner id "body" becomes "p1/body". Nested instances chain,
        // since the inner table already holds such combined ids: "a/b/body". emplace keeps an
        // entry that already exists under that key.
        for (const auto& [innerId, target] : nested.ids) context.ids.emplace(instanceId + "/" + innerId, target);
    }

    GameObject* BuildFromTemplate(const nlohmann::json& path, Transform* parent, BuildContext& context,
                                  BuildContext*& nestedContext) {
        if (!path.is_string()) {
            Log::Error(context.Source() + ": \"template\" must be a path");
            return nullptr;
        }
        Template source = m_World.Assets().LoadTemplate(path.get<std::string>());
        if (!source) {
            Log::Error(context.Source() + ": missing template " + path.get<std::string>());
            return nullptr;
        }
        // Each instance gets its own id table, so two instances of one template do not overwrite
        // each other's ids. The unique_ptr keeps the context's address fixed while m_Nested grows,
        // which the pointers in m_Pending rely on.
        auto& nested = *m_Nested.emplace_back(std::make_unique<BuildContext>(source.path));
        nestedContext = &nested;
        const auto& objects = (*source.document)["objects"];
        GameObject* first = nullptr;
        for (const auto& objectEntry : objects) {
            GameObject* built = BuildObject(objectEntry, parent, nested);
            if (!first) first = built;
        }
        return first;
    }

    void ApplyObjectFields(GameObject& object, const nlohmann::json& objectEntry, BuildContext& context) {
        // A value of the wrong JSON type throws. The fields handled before it stay applied and the
        // later ones here are skipped, but the object remains and its components and children are
        // still built.
        try {
            if (auto it = objectEntry.find("name"); it != objectEntry.end()) object.SetName(it->get<std::string>());
            // Written to the member rather than through SetActive; the hierarchy's active state is
            // worked out later, when Build calls RefreshHierarchyActive on the roots.
            if (auto it = objectEntry.find("active"); it != objectEntry.end()) object.m_ActiveSelf = it->get<bool>();
            if (auto it = objectEntry.find("tag"); it != objectEntry.end()) object.SetTag(it->get<std::string>());
            if (auto it = objectEntry.find("layer"); it != objectEntry.end()) {
                int layer = it->is_string() ? Layers::NameToLayer(it->get<std::string>()) : it->get<int>();
                if (layer < 0) {
                    context.Fail(object.Name() + ".layer", "unknown layer " + it->dump());
                } else {
                    object.SetLayer(layer);
                }
            }
            Transform& transform = object.GetTransform();
            if (auto it = objectEntry.find("position"); it != objectEntry.end()) transform.SetLocalPosition(it->get<Vec3>());
            if (auto it = objectEntry.find("rotation"); it != objectEntry.end()) {
                // Exactly three elements means Euler degrees, as in [0, 90, 0]. Everything else
                // must convert to a Quat, which is also the form WriteObject produces.
                if (it->is_array() && it->size() == 3) {
                    transform.SetLocalEulerAngles(it->get<Vec3>());
                } else {
                    transform.SetLocalRotation(it->get<Quat>());
                }
            }
            if (auto it = objectEntry.find("scale"); it != objectEntry.end()) transform.SetLocalScale(it->get<Vec3>());
        } catch (const std::exception& e) {
            context.Fail(object.Name(), e.what());
        }
    }

    void BuildComponent(GameObject& object, const nlohmann::json& entry, BuildContext& context) {
        auto typeName = entry.is_object() ? entry.find("type") : entry.end();
        if (!entry.is_object() || typeName == entry.end() || !typeName->is_string()) {
            context.Fail(object.Name() + ".components", "a component entry needs a \"type\"");
            return;
        }
        const TypeInfo* type = TypeRegistry::Global().Find(typeName->get<std::string>());
        if (!type || !type->IsA(Component::StaticType())) {
            context.Fail(object.Name() + ".components", "unknown component type " + typeName->dump());
            return;
        }
        Component* component = nullptr;
        for (const auto& existing : object.Components()) {
            // Compares the exact type, so an existing component of a derived type is not taken for
            // the one named by the entry.
            if (&existing->Type() == type) {
                component = existing.get();
                break;
            }
        }
        if (!component) component = object.AddComponent(*type);
        if (!component) return;
        // Works on a copy because the keys handled here are removed, leaving only the component's
        // own fields for the later Read.
        nlohmann::json fields = entry;
        fields.erase("type");
        if (auto id = fields.find("id"); id != fields.end()) {
            context.ids[IdText(*id)] = component;
            fields.erase(id);
        }
        if (auto enabled = fields.find("enabled"); enabled != fields.end()) {
            // A non-boolean value leaves the component's state as it was, but the key is removed
            // all the same.
            if (enabled->is_boolean()) component->m_Enabled = enabled->get<bool>();
            fields.erase(enabled);
        }
        m_Pending.push_back({Handle<Component>(component), std::move(fields), &context});
    }

    World& m_World;
    Scene& m_Scene;
    std::unique_ptr<BuildContext> m_Root;
    std::vector<std::unique_ptr<BuildContext>> m_Nested;
    std::vector<PendingFields> m_Pending;
    std::vector<GameObject*> m_Built;
};

namespace {

// Appends one object to the array in out, then recurses with a fresh array for its children.
// References met while writing fields get their ids from the same context.
void WriteObject(GameObject& object, nlohmann::json& out, CopyContext& context) {
    WriteContext& base = context;
    nlohmann::json objectEntry;
    objectEntry["id"] = context.ids.at(&object);
    objectEntry["name"] = object.Name();
    objectEntry["active"] = object.ActiveSelf();
    objectEntry["tag"] = object.Tag();
    objectEntry["layer"] = object.Layer();
    const Transform& transform = object.GetTransform();
    objectEntry["position"] = transform.LocalPosition();
    objectEntry["rotation"] = transform.LocalRotation();
    objectEntry["scale"] = transform.LocalScale();
    nlohmann::json components = nlohmann::json::array();
    for (const auto& component : object.Components()) {
        if (component->IsPendingDestroy()) continue;
        const TypeInfo& type = component->Type();
        // Building looks types up by name, so the type is registered here to let BuildComponent
        // find it when this document is read back.
        TypeRegistry::Global().Add(type);
        nlohmann::json entry = type.Write(component->FieldObject(), base);
        // These keys are set after Write has filled the entry, so they win over a field of the
        // same name.
        entry["type"] = type.Name();
        entry["id"] = context.ids.at(component.get());
        entry["enabled"] = component->Enabled();
        components.push_back(std::move(entry));
    }
    objectEntry["components"] = std::move(components);
    nlohmann::json children = nlohmann::json::array();
    for (Transform* child : transform.Children()) WriteObject(child->GetGameObject(), children, context);
    objectEntry["children"] = std::move(children);
    out.push_back(std::move(objectEntry));
}

// Numbers objects and components from one counter, the size of the table before the insertion. An
// object with two components and one child gives o0, c1, c2 and then o3 for the child.
void NameTree(GameObject& object, CopyContext& context) {
    context.ids[&object] = "o" + std::to_string(context.ids.size());
    for (const auto& component : object.Components()) {
        context.ids[component.get()] = "c" + std::to_string(context.ids.size());
    }
    for (Transform* child : object.GetTransform().Children()) NameTree(child->GetGameObject(), context);
}

}  // namespace

// Reads both reference forms. "ref" works only within a document build and "instance" goes through
// the registry, so a target destroyed since the reference was written resolves to nullptr. An
// unknown id also answers nullptr, without logging.
Object* ResolveObjectReference(const nlohmann::json& reference, ReadContext& context) {
    if (!reference.is_object()) return nullptr;
    if (auto it = reference.find("ref"); it != reference.end()) {
        auto* build = dynamic_cast<BuildContext*>(&context);
        if (!build) return nullptr;
        auto found = build->ids.find(IdText(*it));
        return found == build->ids.end() ? nullptr : found->second;
    }
    if (auto it = reference.find("instance"); it != reference.end() && it->is_array() && it->size() == 2) {
        return ObjectRegistry::Resolve(ObjectId{(*it)[0].get<std::uint32_t>(), (*it)[1].get<std::uint32_t>()});
    }
    return nullptr;
}

// A target inside the tree being written becomes a local id, so a copy built from the document
// points at its own parts. A target outside keeps its instance id and still means the same live
// object.
nlohmann::json WriteObjectReference(const Object* target, WriteContext& context) {
    if (!target) return nullptr;
    if (auto* copy = dynamic_cast<CopyContext*>(&context)) {
        if (auto it = copy->ids.find(target); it != copy->ids.end()) return nlohmann::json{{"ref", it->second}};
    }
    return InstanceReference(target);
}

// Lets a reference to an object serve a field that wants a component, and the reverse. A direct
// match comes first, then the first matching component on the same object: a reference to a player
// object in a Rigidbody field yields its first Rigidbody. The result comes from cast where a
// component type is wanted, because the address of a base can differ from that of the Object.
void* CastReference(Object* object, const std::type_info& wanted, void* (*cast)(Object*)) {
    if (!object) return nullptr;
    auto* asObject = dynamic_cast<GameObject*>(object);
    auto* asComponent = dynamic_cast<Component*>(object);
    if (wanted == typeid(GameObject)) return asObject ? asObject : asComponent ? &asComponent->GetGameObject() : nullptr;
    if (void* direct = cast(object)) return direct;
    GameObject* owner = asObject ? asObject : asComponent ? &asComponent->GetGameObject() : nullptr;
    if (!owner) return nullptr;
    for (const auto& component : owner->Components()) {
        if (void* found = cast(component.get())) return found;
    }
    return nullptr;
}

// Runs the passes in order: create, read fields, clear the building marks, then activate root by
// root. From the activation on, game code can run and destroy objects, so the raw pointers are
// first turned into handles.
std::vector<GameObject*> ObjectDocument::Build(World& world, const nlohmann::json& document, Scene& scene,
                                               Transform* parent, const std::string& source,
                                               const std::function<void(GameObject&)>& beforeHooks) {
    Builder builder(world, scene, source);
    std::vector<GameObject*> roots = builder.BuildAll(document, parent);
    builder.ApplyFields();
    std::vector<Handle<GameObject>> built(builder.Built().begin(), builder.Built().end());
    // The marks are cleared on the whole batch before the first root is activated, since a hook of
    // one root may reach objects under another.
    for (const auto& object : built) {
        if (object) object->m_Building = false;
    }
    std::vector<Handle<GameObject>> rootHandles(roots.begin(), roots.end());
    for (const auto& root : rootHandles) {
        if (root && beforeHooks) beforeHooks(*root);
        // Tested again because beforeHooks may have destroyed the root.
        if (root) root->RefreshHierarchyActive();
    }
    std::vector<GameObject*> alive;
    for (const auto& root : rootHandles) {
        if (root) alive.push_back(root.Get());
    }
    return alive;
}

// Names the whole tree first, so a field can refer to an object that is written after it.
nlohmann::json ObjectDocument::Write(GameObject& root) {
    CopyContext context;
    NameTree(root, context);
    nlohmann::json objects = nlohmann::json::array();
    WriteObject(root, objects, context);
    return nlohmann::json{{"objects", std::move(objects)}};
}

}  // namespace engine
