/*
 * Decides which material a slot holds and how it is saved: by path while it is shared, by content
 * once it has its own copy or was built inline.
 */
#include "engine/render/MaterialSlot.h"

#include "engine/core/AssetDatabase.h"

namespace engine {

Material& MaterialSlot::MakeOwn() {
    // Copying leaves the shared material unchanged for its other users. Later calls return the
    // same copy, so the name gets its suffix once.
    if (!Own) {
        Own = Shared ? std::make_shared<Material>(*Shared)
                     : std::make_shared<Material>("Standard", "Default-Material");
        Own->SetName(Own->Name() + " (Instance)");
    }
    return *Own;
}

nlohmann::json WriteMaterialSlot(const MaterialSlot& slot, WriteContext& context) {
    // MakeOwn leaves Path set, so Own must be tested too; writing the path then would lose the
    // copy's changes.
    if (!slot.Own && !slot.Path.empty())
        return slot.Path;
    const Material* material = slot.Current();
    return material ? Material::StaticType().Write(material, context) : nlohmann::json(nullptr);
}

bool ReadMaterialSlot(MaterialSlot& slot, const nlohmann::json& json, ReadContext& context) {
    // Clears the slot first, so null or failed input leaves no earlier material behind.
    slot = {};
    if (json.is_null())
        return true;
    if (json.is_string()) {
        slot.Path = json.get<std::string>();
        slot.Shared =
            std::static_pointer_cast<const Material>(LoadRecordForField(slot.Path, Material::StaticType()));
        if (!slot.Shared)
            context.Fail(context.PathText(), "missing material " + slot.Path);
        return slot.Shared != nullptr;
    }
    if (!json.is_object()) {
        context.Fail(context.PathText(), "expected a material path or object");
        return false;
    }
    auto material = std::make_shared<Material>();
    const bool ok = Material::StaticType().Read(material.get(), json, context);
    // Stored without a Path, so it is written back as an object. It is kept even when reading it
    // reported failure.
    slot.Shared = std::move(material);
    return ok;
}

}  // namespace engine
