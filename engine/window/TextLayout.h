#pragma once
// Where the characters of a label go: the same metrics as the label's own mesh (a character is 0.5 x
// its size wide and 1 x its size tall, lines are 1.2 x the label's size apart, the block aligned in
// the rectangle as the label's alignment asks), with the styling of its markup. Pure arithmetic, so
// placement, alignment and the visible-character limit are checked without a window.
//
// Characters of another size than the label's sit on the label's baseline. Tabs and spaces are placed
// (they carry underlines) but have no pixels; a line break starts a new line.

#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Text;

struct TextLayoutInput {
    std::vector<TextRun> runs;
    // The label's colour; a run with a colour of its own keeps its red, green and blue, and its alpha
    // is multiplied by this alpha.
    Color color{1};
    // Points (canvas units).
    float fontSize = 14;
    // In the label's local space.
    Rect rect;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // UTF-16 units shown; negative shows everything.
    int maxVisibleCharacters = -1;
};

struct PlacedGlyph {
    char32_t character = U' ';
    // The character's cell in the label's local space (x, y of the lower-left corner).
    Rect cell;
    Color color{1};
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
};

class TextLayout {
public:
    static constexpr float kAdvance = 0.5f;
    static constexpr float kLineHeight = 1.2f;
    // The part of a cell below the baseline (the descenders and the empty row).
    static constexpr float kBelowBaseline = 3.0f / 12.0f;

    // Everything a label's fields say about its layout (markup parsed when it takes rich text).
    static TextLayoutInput From(const Text& text);
    // In reading order, line by line.
    static std::vector<PlacedGlyph> Place(const TextLayoutInput& input);
    static bool IsBlank(char32_t character) { return character == U' ' || character == U'\t'; }
};

}  // namespace engine
