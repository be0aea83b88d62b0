/*
 * Maps the 32 layer indices to names and back, and builds bit masks from names. All of it works on
 * one table, a function-local static filled on first use, so a name changed through SetName shows
 * in later lookups and masks. Masks already built keep their bits.
 */
#include "engine/core/Layers.h"

#include "engine/base/Log.h"

namespace engine {

std::array<std::string, Layers::kCount>& Layers::Table() {
    // The project's layer table; the game's scenes and code use these names.
    static std::array<std::string, kCount> table = [] {
        std::array<std::string, kCount> names{};
        names[0] = "Default";
        names[1] = "TransparentFX";
        names[2] = "Ignore Raycast";
        names[4] = "Water";
        names[5] = "UI";
        names[8] = "Player";
        names[9] = "Enemies";
        names[10] = "Floor";
        names[11] = "GOTerrain";
        names[12] = "Bullets";
        names[13] = "EnemyBullets";
        names[14] = "Pickups";
        names[15] = "ViewBlocker";
        names[16] = "EnemyAttack";  // enemies' attack volumes; meet only the player
        return names;
    }();
    return table;
}

int Layers::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this test an empty name would match slot 3.
    if (name.empty()) return -1;
    const auto& table = Table();
    for (int i = 0; i < kCount; ++i) {
        // If two layers share a name, the lower index wins.
        if (table[i] == name) return i;
    }
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    if (layer < 0 || layer >= kCount) return none;
    return Table()[layer];
}

std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Warning("Unknown layer name: " + std::string(name));
            continue;
        }
        // "Player" and "Enemies" give bits 8 and 9, a mask of 0x300. The unsigned 1u keeps the
        // shift valid for layer 31.
        mask |= 1u << layer;
    }
    return mask;
}

void Layers::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= kCount) {
        Log::Error("Layer index out of range: " + std::to_string(layer));
        return;
    }
    Table()[layer] = std::move(name);
}

}  // namespace engine
