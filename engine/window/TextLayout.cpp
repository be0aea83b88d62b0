/*
 * Turns a label into glyph cells ready to draw. From collects the label's text, style and
 * rectangle into a plain input; Place has SplitLines decode the runs into lines of sized, styled
 * glyphs, then gives each glyph its position. Nothing is kept between calls, so the result depends
 * on the input alone.
 */
#include "engine/window/TextLayout.h"

#include "engine/base/Utf16.h"
#include "engine/ui/Text.h"
#include "engine/window/BitmapFont.h"

namespace engine {
namespace {

static_assert(TextLayout::kBelowBaseline ==
                  float(BitmapFont::kCellHeight - BitmapFont::kTopMargin - BitmapFont::kCapitalRows) /
                      float(BitmapFont::kCellHeight),
              "the baseline is the font's");

using Line = std::vector<PlacedGlyph>;

PlacedGlyph Styled(char32_t character, const TextRun& run, const Color& base) {
    PlacedGlyph glyph;
    glyph.character = character;
    glyph.color = run.Color ? Color(Vec3(*run.Color), run.Color->a * base.a) : base;
    glyph.cell.Width = run.Size * TextLayout::kAdvance;
    glyph.cell.Height = run.Size;
    glyph.bold = run.Bold;
    glyph.italic = run.Italic;
    glyph.underline = run.Underline;
    glyph.strikethrough = run.Strikethrough;
    return glyph;
}

// Lines of styled, not yet positioned characters, at most `limit` UTF-16 units (negative: all).
std::vector<Line> SplitLines(const TextLayoutInput& input) {
    // There is at least one line: empty text gives one empty line, and a trailing line break adds
    // another.
    std::vector<Line> lines(1);
    long units = 0;
    for (const TextRun& run : input.runs) {
        for (std::size_t position = 0; position < run.Text.size();) {
            const char32_t character = DecodeUtf8(run.Text, position);
            // A character above 0xFFFF is a surrogate pair in UTF-16 and counts as 2, so with a
            // limit of 1 it is left out whole. Line breaks count too. Stopping here also leaves
            // later lines out of the block height that Place aligns.
            units += character > 0xFFFF ? 2 : 1;
            if (input.maxVisibleCharacters >= 0 && units > input.maxVisibleCharacters)
                return lines;
            if (character == U'\n')
                lines.emplace_back();
            else
                lines.back().push_back(Styled(character, run, input.color));
        }
    }
    return lines;
}

}  // namespace

TextLayoutInput TextLayout::From(const Text& text) {
    TextLayoutInput input;
    input.fontSize = static_cast<float>(text.GetFontSize());
    if (text.IsRichText()) {
        input.runs = ParseRichText(text.GetText(), input.fontSize);
    } else {
        input.runs.resize(1);
        input.runs.front().Text = text.GetText();
        input.runs.front().Size = input.fontSize;
    }
    input.color = text.GetColor();
    input.rect = text.LayoutRect();
    input.alignment = text.GetAlignment();
    input.maxVisibleCharacters = text.GetMaxVisibleCharacters();
    return input;
}

std::vector<PlacedGlyph> TextLayout::Place(const TextLayoutInput& input) {
    const std::vector<Line> lines = SplitLines(input);
    const float size = input.fontSize;
    const Rect& rect = input.rect;
    const Vec2 align = AnchorFraction(input.alignment);
    const float blockHeight = static_cast<float>(lines.size()) * size * kLineHeight;
    // With a rectangle 100 high at Y 0 and a block of 24, an align.y of 1 puts the top at 100, 0.5
    // at 62 and 0 at 24.
    float top = rect.Y + rect.Height - (rect.Height - blockHeight) * (1 - align.y);
    std::vector<PlacedGlyph> placed;
    for (const Line& line : lines) {
        float width = 0;
        for (const PlacedGlyph& glyph : line)
            width += glyph.cell.Width;
        float x = rect.X + (rect.Width - width) * align.x;
        // The baseline comes from the label's size, not the glyph's. With size 20 and top 100 it
        // lies at 85; a glyph of size 40 on that line then starts at 75 and reaches up to 115.
        const float baseline = top - size + size * TextLayout::kBelowBaseline;
        for (PlacedGlyph glyph : line) {
            glyph.cell.X = x;
            glyph.cell.Y = baseline - glyph.cell.Height * TextLayout::kBelowBaseline;
            x += glyph.cell.Width;
            placed.push_back(glyph);
        }
        top -= size * kLineHeight;
    }
    return placed;
}

}  // namespace engine
