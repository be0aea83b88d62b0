/*
 * Draws the bitmap font once into a grid of cells, one byte per pixel, 0 or 255. The printable
 * characters fill the first slots, followed by the hollow box and a fully lit cell for plain
 * shapes. Lookups turn a character into a slot and the slot into texture coordinates, with rows
 * counted from the top of each glyph.
 */
#include "engine/window/FontAtlas.h"

#include "engine/window/BitmapFont.h"

namespace engine {
namespace {

// From space (32) to tilde (126) makes 95 slots, 0 to 94; the box is 95, the lit cell 96, 97 in
// all.
constexpr int kGlyphSlots = static_cast<int>(BitmapFont::kLast - BitmapFont::kFirst) + 1;
constexpr int kMissingSlot = kGlyphSlots;
constexpr int kSolidSlot = kGlyphSlots + 1;
constexpr int kSlotCount = kSolidSlot + 1;

int SlotOf(char32_t character) {
    return BitmapFont::Has(character) ? static_cast<int>(character - BitmapFont::kFirst) : kMissingSlot;
}

}  // namespace

FontAtlas::FontAtlas() {
    // Rounds up, so a partly filled last row still gets its full height.
    const int rows = (kSlotCount + kColumns - 1) / kColumns;
    m_Width = kColumns * kStrideX;
    m_Height = rows * kStrideY;
    m_Pixels.assign(static_cast<std::size_t>(m_Width * m_Height), 0);
    for (int slot = 0; slot < kGlyphSlots; ++slot)
        DrawGlyph(slot, BitmapFont::kFirst + static_cast<char32_t>(slot));
    // U+007F lies just past kLast, so Glyph returns the hollow box for it.
    DrawGlyph(kMissingSlot, U'\x7f');
    const Vec2 origin = CellOrigin(kSolidSlot);
    for (int y = 0; y < BitmapFont::kCellHeight; ++y)
        for (int x = 0; x < BitmapFont::kCellWidth; ++x)
            m_Pixels[static_cast<std::size_t>((static_cast<int>(origin.y) + y) * m_Width +
                                              static_cast<int>(origin.x) + x)] = 255;
}

const FontAtlas& FontAtlas::Shared() {
    static const FontAtlas atlas;
    return atlas;
}

Vec2 FontAtlas::CellOrigin(int slot) {
    // The 1 leaves a free pixel column and row before each cell.
    return Vec2((slot % kColumns) * kStrideX + 1, (slot / kColumns) * kStrideY + 1);
}

void FontAtlas::DrawGlyph(int slot, char32_t character) {
    const BitmapFont::Bitmap& bitmap = BitmapFont::Glyph(character);
    const Vec2 origin = CellOrigin(slot);
    for (int y = 0; y < BitmapFont::kGlyphRows; ++y) {
        for (int x = 0; x < BitmapFont::kGlyphWidth; ++x) {
            if (!BitmapFont::Pixel(bitmap, x, y))
                continue;
            // Bitmap row 0 lands on cell row 2, so the baseline row 6 lands on 8.
            const int row = static_cast<int>(origin.y) + BitmapFont::kTopMargin + y;
            m_Pixels[static_cast<std::size_t>(row * m_Width + static_cast<int>(origin.x) + x)] = 255;
        }
    }
}

std::uint8_t FontAtlas::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height)
        return 0;
    return m_Pixels[static_cast<std::size_t>(y * m_Width + x)];
}

UvRect FontAtlas::CellUv(int slot) const {
    const Vec2 size(static_cast<float>(m_Width), static_cast<float>(m_Height));
    const Vec2 origin = CellOrigin(slot);
    return UvRect{origin / size, (origin + Vec2(BitmapFont::kCellWidth, BitmapFont::kCellHeight)) / size};
}

UvRect FontAtlas::GlyphCell(char32_t character) const {
    return CellUv(SlotOf(character));
}

Vec2 FontAtlas::SolidPoint() const {
    const UvRect cell = CellUv(kSolidSlot);
    // The middle of the lit cell, away from its edges, so filtering picks up only lit pixels.
    return (cell.min + cell.max) * 0.5f;
}

}  // namespace engine
