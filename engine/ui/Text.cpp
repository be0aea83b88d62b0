/*
 * Turns a label's string into one quad per visible, non-blank character. PopulateMesh splits the
 * text into styled runs, LayOutGlyphs cuts these into lines of glyphs and applies the visible
 * limit, and PopulateMesh then places the lines by the alignment fractions. The string queries
 * take a separate route through tag stripping and the UTF-16 helpers, so both routes must agree on
 * how characters are counted.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/base/Utf16.h"
#include "engine/ui/RichText.h"

namespace engine {

namespace {

constexpr float kAdvance = 0.5f;
constexpr float kLineHeight = 1.2f;

struct Glyph {
    char32_t character;
    Color color;
    float size;
};

// Lines of glyphs of the shown text, at most `limit` UTF-16 units (negative: no limit).
std::vector<std::vector<Glyph>> LayOutGlyphs(const std::vector<TextRun>& runs, const Color& base, int limit) {
    std::vector<std::vector<Glyph>> lines(1);
    long units = 0;
    for (const TextRun& run : runs) {
        // A run's own colour replaces the label's RGB but its alpha is multiplied by the label's,
        // so fading the label also fades coloured runs.
        const Color color = run.Color ? Color(Vec3(*run.Color), run.Color->a * base.a) : base;
        for (std::size_t position = 0; position < run.Text.size();) {
            const char32_t character = DecodeUtf8(run.Text, position);
            units += character > 0xFFFF ? 2 : 1;
            // A two-unit character that would cross the limit is left out whole, and a newline
            // uses up one unit as well. Lines not reached are absent, so vertical alignment
            // follows the visible part only.
            if (limit >= 0 && units > limit)
                return lines;
            if (character == U'\n') {
                lines.emplace_back();
            } else {
                lines.back().push_back(Glyph{character, color, run.Size});
            }
        }
    }
    return lines;
}

}  // namespace

const TypeInfo& Text::StaticType() {
    static const TypeInfo type = TypeInfo::MakeDerived<Text, Graphic>("Text", [](auto& t) {
        t.Field("Text", &Text::m_Text);
        t.Field("Font", &Text::Font);
        t.Field("FontSize", &Text::m_FontSize);
        t.Field("Alignment", &Text::m_Alignment);
        t.Field("RichText", &Text::m_RichText);
        t.Field("MaxVisibleCharacters", &Text::m_MaxVisibleCharacters);
    });
    return type;
}

std::string Text::PlainText() const {
    return m_RichText ? StripRichTextTags(m_Text) : m_Text;
}

int Text::CharacterCount() const {
    return static_cast<int>(Utf16Length(PlainText()));
}

std::string Text::VisibleText() const {
    const std::string plain = PlainText();
    if (m_MaxVisibleCharacters < 0)
        return plain;
    return Utf16Substring(plain, 0, static_cast<std::size_t>(m_MaxVisibleCharacters));
}

void Text::PopulateMesh(std::vector<UIVertex>& vertices, std::vector<std::uint32_t>& indices) {
    const float size = static_cast<float>(m_FontSize);
    std::vector<TextRun> runs(1);
    if (m_RichText) {
        runs = ParseRichText(m_Text, size);
    } else {
        runs.front().Text = m_Text;
        runs.front().Size = size;
    }
    const auto lines = LayOutGlyphs(runs, GetColor(), m_MaxVisibleCharacters);

    const Rect rect = LayoutRect();
    const Vec2 align = AnchorFraction(m_Alignment);
    const float blockHeight = static_cast<float>(lines.size()) * size * kLineHeight;
    // For size 10 and two lines the block is 24 high; in a 100 high rectangle at Y 0, middle
    // alignment gives 100 - 76 * 0.5 = 62 as the top.
    float top = rect.Y + rect.Height - (rect.Height - blockHeight) * (1 - align.y);
    for (const auto& line : lines) {
        float width = 0;
        for (const Glyph& glyph : line)
            width += glyph.size * kAdvance;
        float x = rect.X + (rect.Width - width) * align.x;
        for (const Glyph& glyph : line) {
            const float advance = glyph.size * kAdvance;
            if (glyph.character != U' ' && glyph.character != U'\t') {
                AddQuad(vertices, indices, Rect{x, top - glyph.size, advance, glyph.size},
                        ToColor32(glyph.color));
            }
            x += advance;
        }
        // Spacing comes from the label's size, so a larger run does not push the next line down.
        top -= size * kLineHeight;
    }
}

}  // namespace engine
