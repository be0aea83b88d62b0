#pragma once
// Rich-text markup of labels: <b>, <i>, <u>, <s>, <color=...> and <size=...>, each closed by its
// </name>. Colours are "#RGB", "#RRGGBB", "#RRGGBBAA" or a name (white, black, red, green, blue,
// yellow, cyan, magenta, orange, purple, grey); sizes are points or a percentage ("150%") of the
// label's size, and may be quoted. Anything else in angle brackets is shown as written, as is a tag
// with a value it cannot read.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

struct TextRun {
    std::string Text;
    // Set inside a colour tag.
    std::optional<::engine::Color> Color;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strikethrough = false;
    // Points.
    float Size = 0;
};

// Runs of shown text with the markup in effect; baseSize is the label's own size.
std::vector<TextRun> ParseRichText(std::string_view text, float baseSize);
// The shown text without tags.
std::string StripRichTextTags(std::string_view text);
std::optional<Color> ParseColorValue(std::string_view value);

}  // namespace engine
