#pragma once
// The window's own pixel font: one hand-drawn bitmap per printable ASCII character, 5 pixels wide on a
// 6 x 12 cell (two empty rows above the capitals, seven rows of capital height, two rows of descenders,
// one empty row below). Text lays a cell out 0.5 x the font size wide and 1 x the size tall, so one font
// pixel is size / 12 on screen. Characters outside printable ASCII draw as a hollow box.

#include <array>
#include <cstdint>

namespace engine {

class BitmapFont {
public:
    static constexpr int kCellWidth = 6;
    static constexpr int kCellHeight = 12;
    static constexpr int kGlyphWidth = 5;
    // Rows of the bitmap: capitals on rows 0..6 (6 is the baseline row), descenders on 7 and 8.
    static constexpr int kGlyphRows = 9;
    static constexpr int kCapitalRows = 7;
    // Empty cell rows above the bitmap.
    static constexpr int kTopMargin = 2;
    static constexpr char32_t kFirst = U' ';
    static constexpr char32_t kLast = U'~';

    // One row per bitmap row; bit 4 is the leftmost pixel, bit 0 the rightmost.
    using Bitmap = std::array<std::uint8_t, kGlyphRows>;

    // The bitmap of a character; the hollow box for one the font does not have.
    static const Bitmap& Glyph(char32_t character);
    static bool Has(char32_t character) { return character >= kFirst && character <= kLast; }
    // Whether the pixel at column x (0 left) and bitmap row y (0 top) is lit; false outside the bitmap.
    static bool Pixel(const Bitmap& bitmap, int x, int y);
};

}  // namespace engine
