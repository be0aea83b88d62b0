#pragma once
// The bitmap font as one single-channel picture for the graphics card: every glyph's 6 x 12 cell in a
// grid (with a blank border so that neighbours never bleed in), then one fully lit cell that plain
// coloured shapes sample. Texture coordinates run 0..1 with v = 0 at the first stored row, which holds
// the tops of the first row of cells.

#include <cstdint>
#include <vector>

#include "engine/core/MathUtil.h"

namespace engine {

struct UvRect {
    Vec2 min{0};  // left, top of the cell
    Vec2 max{0};  // right, bottom of the cell
};

class FontAtlas {
public:
    static constexpr int kColumns = 16;
    static constexpr int kStrideX = 8;
    static constexpr int kStrideY = 14;

    FontAtlas();
    // The one atlas the builder and the renderer share.
    static const FontAtlas& Shared();

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    // Width() x Height() bytes, row after row: 255 lit, 0 clear.
    const std::vector<std::uint8_t>& Pixels() const { return m_Pixels; }
    std::uint8_t PixelAt(int x, int y) const;

    // The character's whole cell (the hollow box for a character the font does not have).
    UvRect GlyphCell(char32_t character) const;
    // A point inside the lit cell.
    Vec2 SolidPoint() const;

private:
    // Top-left texel of a slot's cell.
    static Vec2 CellOrigin(int slot);
    void DrawGlyph(int slot, char32_t character);
    UvRect CellUv(int slot) const;

    int m_Width = 0;
    int m_Height = 0;
    std::vector<std::uint8_t> m_Pixels;
};

}  // namespace engine
