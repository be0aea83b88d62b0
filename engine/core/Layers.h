#pragma once
// Names of the 32 object layers. Physics masks are 32-bit sets of these layers.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int kCount = 32;

    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    // "" for an unnamed layer.
    static const std::string& LayerToName(int layer);
    // Mask of the named layers; unknown names are skipped with a warning.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    // Replaces the table (a level or the project settings may name more layers).
    static void SetName(int layer, std::string name);

private:
    static std::array<std::string, kCount>& Table();
};

}  // namespace engine
