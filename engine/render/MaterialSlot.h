#pragma once
// One material of a renderer (or projector): the shared material, loaded by asset path or built
// in code, and the renderer's own copy once someone asked for it.
//
// In designer data a slot is the material's asset path, or an inline material object. Copies of an
// object (templates, pools) get the path of a shared material, or a copy of an own material.

#include <memory>
#include <string>

#include "engine/base/FieldTable.h"
#include "engine/render/Material.h"

namespace engine {

struct MaterialSlot {
    // Asset path of Shared; empty for a material built in code or inline.
    std::string Path;
    std::shared_ptr<const Material> Shared;
    std::shared_ptr<Material> Own;

    // The material drawn: the own copy when there is one.
    const Material* Current() const { return Own ? Own.get() : Shared.get(); }
    // The own copy, made on first call from the shared material (named "<name> (Instance)"), or a
    // default "Standard" material when the slot is empty.
    Material& MakeOwn();
};

nlohmann::json WriteMaterialSlot(const MaterialSlot& slot, WriteContext& context);
bool ReadMaterialSlot(MaterialSlot& slot, const nlohmann::json& json, ReadContext& context);

template <>
struct FieldCodec<MaterialSlot> {
    static nlohmann::json Write(const MaterialSlot& slot, WriteContext& context) {
        return WriteMaterialSlot(slot, context);
    }
    static bool Read(MaterialSlot& slot, const nlohmann::json& json, ReadContext& context) {
        return ReadMaterialSlot(slot, json, context);
    }
};

}  // namespace engine
