/*
 * Checks the bitmap font and the texture atlas that holds its characters. The font tests walk the
 * printable range and compare bitmaps with one another, with the missing-character box and with
 * the rows below the baseline. The atlas tests go through a cell's texture rectangle back to
 * single texels and compare them with the font's own pixels.
 */
#include "engine/window/BitmapFont.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/window/FontAtlas.h"

namespace {

using engine::BitmapFont;
using engine::FontAtlas;

bool Empty(const BitmapFont::Bitmap& bitmap) {
    for (std::uint8_t row : bitmap)
        if (row)
            return false;
    return true;
}

// Rows 0 to `kCapitalRows - 1` stand on the baseline, so the next two rows are the ones below it.
bool UsesRowsBelowBaseline(const BitmapFont::Bitmap& bitmap) {
    return bitmap[BitmapFont::kCapitalRows] || bitmap[BitmapFont::kCapitalRows + 1];
}

TEST(BitmapFontTest, EveryPrintableCharacterHasABitmapOfItsOwn) {
    std::set<BitmapFont::Bitmap> seen;
    for (char32_t c = BitmapFont::kFirst; c <= BitmapFont::kLast; ++c) {
        SCOPED_TRACE(std::string(1, static_cast<char>(c)));
        const BitmapFont::Bitmap& bitmap = BitmapFont::Glyph(c);
        EXPECT_EQ(Empty(bitmap), c == U' ');
        // A set refuses a duplicate, so a failed insert means that an earlier character has the
        // same bitmap.
        EXPECT_TRUE(seen.insert(bitmap).second) << "looks like another character";
        EXPECT_NE(bitmap, BitmapFont::Glyph(U'\x7f')) << "looks like the missing-character box";
    }
}

TEST(BitmapFontTest, OnlyCharactersWithDescendersReachBelowTheBaseline) {
    const std::string descenders = "gjpqy,;_";
    for (char32_t c = BitmapFont::kFirst; c <= BitmapFont::kLast; ++c) {
        SCOPED_TRACE(std::string(1, static_cast<char>(c)));
        EXPECT_EQ(UsesRowsBelowBaseline(BitmapFont::Glyph(c)),
                  descenders.find(static_cast<char>(c)) != std::string::npos);
    }
}

TEST(BitmapFontTest, CharactersOutsidePrintableAsciiDrawAsOneHollowBox) {
    const BitmapFont::Bitmap& box = BitmapFont::Glyph(U'\u00e9');
    EXPECT_EQ(BitmapFont::Glyph(U'\t'), box);
    EXPECT_EQ(BitmapFont::Glyph(U'\U0001F600'), box);
    EXPECT_EQ(BitmapFont::Glyph(0), box);
    // Corners lit, centre clear.
    EXPECT_TRUE(BitmapFont::Pixel(box, 0, 0));
    // The box is as wide as a glyph but ends at the baseline, so its last row is the last capital
    // row.
    EXPECT_TRUE(BitmapFont::Pixel(box, BitmapFont::kGlyphWidth - 1, BitmapFont::kCapitalRows - 1));
    EXPECT_FALSE(BitmapFont::Pixel(box, 2, 3));
}

TEST(BitmapFontTest, PixelsOutsideTheBitmapAreClear) {
    const BitmapFont::Bitmap& full = BitmapFont::Glyph(U'#');
    // This pixel is lit, so the clear result one column to its left comes from the bounds and not
    // from a blank part of the glyph.
    EXPECT_TRUE(BitmapFont::Pixel(full, 0, 2));
    EXPECT_FALSE(BitmapFont::Pixel(full, -1, 2));
    EXPECT_FALSE(BitmapFont::Pixel(full, BitmapFont::kGlyphWidth, 2));
    EXPECT_FALSE(BitmapFont::Pixel(full, 0, -1));
    EXPECT_FALSE(BitmapFont::Pixel(full, 0, BitmapFont::kGlyphRows));
}

// Texel of a cell at column x and cell row y, from the cell's texture rectangle.
std::uint8_t CellTexel(const FontAtlas& atlas, const engine::UvRect& cell, int x, int y) {
    // The cast truncates, so 0.5 is added to round to the nearest texel; a product of 15.9999
    // would otherwise give 15 instead of 16.
    const int left = static_cast<int>(cell.min.x * static_cast<float>(atlas.Width()) + 0.5f);
    const int top = static_cast<int>(cell.min.y * static_cast<float>(atlas.Height()) + 0.5f);
    return atlas.PixelAt(left + x, top + y);
}

TEST(FontAtlasTest, EachCellHoldsItsBitmapBelowTheTopMarginAndNothingAround) {
    const FontAtlas& atlas = FontAtlas::Shared();
    for (char32_t c : {U'A', U'g', U'~', U'_', U'|', U'\u00e9'}) {
        SCOPED_TRACE(static_cast<int>(c));
        const engine::UvRect cell = atlas.GlyphCell(c);
        EXPECT_NEAR((cell.max.x - cell.min.x) * atlas.Width(), BitmapFont::kCellWidth, 1e-3);
        EXPECT_NEAR((cell.max.y - cell.min.y) * atlas.Height(), BitmapFont::kCellHeight, 1e-3);
        const BitmapFont::Bitmap& bitmap = BitmapFont::Glyph(c);
        // The loops go one texel past the cell on every side, where `Pixel` is false, so light
        // spilling over from a neighbouring cell fails the test.
        for (int y = -1; y <= BitmapFont::kCellHeight; ++y) {
            for (int x = -1; x <= BitmapFont::kCellWidth; ++x) {
                // Bitmap row 0 sits at cell row `kTopMargin`; rows in the margin give a negative
                // index, which reads as clear.
                const bool lit = BitmapFont::Pixel(bitmap, x, y - BitmapFont::kTopMargin);
                ASSERT_EQ(CellTexel(atlas, cell, x, y), lit ? 255 : 0) << "texel " << x << ", " << y;
            }
        }
    }
}

TEST(FontAtlasTest, PlainShapesSampleAFullyLitNeighbourhood) {
    const FontAtlas& atlas = FontAtlas::Shared();
    const engine::Vec2 point = atlas.SolidPoint();
    const int x = static_cast<int>(point.x * static_cast<float>(atlas.Width()));
    const int y = static_cast<int>(point.y * static_cast<float>(atlas.Height()));
    // With all eight neighbours lit as well, a sampler that blends adjacent texels still returns
    // full intensity at this point.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            EXPECT_EQ(atlas.PixelAt(x + dx, y + dy), 255);
}

}  // namespace
