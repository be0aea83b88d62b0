/*
 * Splits marked-up label text into runs that each carry one style. ParseRichText looks for
 * bracketed pieces and offers them to ApplyTag, which either updates the MarkupState or refuses,
 * in which case the bracket stays as text. After each accepted tag the finished run is stored and
 * RunFor starts the next one from the state. StripRichTextTags uses the same parser, so it drops
 * just the tags that ParseRichText accepts.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <cstdlib>

#include "engine/base/Text.h"

namespace engine {

namespace {

// Colours and sizes are stacks, so a closing tag brings back the enclosing value. The styles are
// counters: after "<b><b></b>" the text is still bold. Tags need not close in the order they were
// opened.
struct MarkupState {
    std::vector<Color> colors;
    std::vector<float> sizes;
    int bold = 0, italic = 0, underline = 0, strikethrough = 0;
};

// Strips quotes only when both ends carry the same one; a lone quote character is left alone.
std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// A percentage refers to baseSize, not to the enclosing size tag: "150%" at base 20 gives 30, even
// inside <size=40>. Zero and negative sizes are refused.
std::optional<float> ParseSize(std::string_view value, float baseSize) {
    value = Unquote(value);
    const bool percent = !value.empty() && value.back() == '%';
    if (percent)
        value.remove_suffix(1);
    const auto number = ParseFloat(value);
    if (!number || *number <= 0)
        return std::nullopt;
    return percent ? baseSize * static_cast<float>(*number) / 100.0f : static_cast<float>(*number);
}

int* FlagOf(MarkupState& state, std::string_view name) {
    if (name == "b")
        return &state.bold;
    if (name == "i")
        return &state.italic;
    if (name == "u")
        return &state.underline;
    if (name == "s")
        return &state.strikethrough;
    return nullptr;
}

// Applies the tag's inside ("b", "/color", "size=20"); false when it is not markup.
bool ApplyTag(MarkupState& state, std::string_view inside, float baseSize) {
    const bool closing = !inside.empty() && inside.front() == '/';
    if (closing)
        inside.remove_prefix(1);
    const auto equals = inside.find('=');
    const std::string name = ToLowerAscii(inside.substr(0, equals));
    const std::string_view value =
        equals == std::string_view::npos ? std::string_view{} : inside.substr(equals + 1);
    if (int* flag = FlagOf(state, name)) {
        // A style tag takes no value, so "b=1" is not markup. A closing tag without an opening one
        // is still swallowed, with the counter held at 0.
        if (equals != std::string_view::npos)
            return false;
        *flag = closing ? std::max(*flag - 1, 0) : *flag + 1;
        return true;
    }
    const bool isColor = name == "color";
    if (!isColor && name != "size")
        return false;
    // As with the styles, a surplus closing tag is accepted and changes nothing.
    if (closing) {
        if (equals != std::string_view::npos)
            return false;
        if (isColor && !state.colors.empty())
            state.colors.pop_back();
        if (!isColor && !state.sizes.empty())
            state.sizes.pop_back();
        return true;
    }
    // An unreadable value pushes nothing, so the state is unchanged when the caller shows the tag
    // as text.
    if (isColor) {
        const auto color = ParseColorValue(Unquote(value));
        if (color)
            state.colors.push_back(*color);
        return color.has_value();
    }
    const auto size = ParseSize(value, baseSize);
    if (size)
        state.sizes.push_back(*size);
    return size.has_value();
}

// Color stays empty outside colour tags, which tells the user of the run that no colour was set.
TextRun RunFor(const MarkupState& state, float baseSize) {
    TextRun run;
    if (!state.colors.empty())
        run.Color = state.colors.back();
    run.Bold = state.bold > 0;
    run.Italic = state.italic > 0;
    run.Underline = state.underline > 0;
    run.Strikethrough = state.strikethrough > 0;
    run.Size = state.sizes.empty() ? baseSize : state.sizes.back();
    return run;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Takes 3, 4, 6 or 8 digits, so at most four channels are filled; a missing alpha stays 255.
std::optional<Color> ParseHexColor(std::string_view hex) {
    std::array<int, 4> channels{255, 255, 255, 255};
    const bool shortForm = hex.size() == 3 || hex.size() == 4;
    if (!shortForm && hex.size() != 6 && hex.size() != 8)
        return std::nullopt;
    const std::size_t digits = shortForm ? 1 : 2;
    for (std::size_t i = 0; i * digits < hex.size(); ++i) {
        int value = 0;
        for (std::size_t d = 0; d < digits; ++d) {
            const int digit = HexDigit(hex[i * digits + d]);
            if (digit < 0)
                return std::nullopt;
            value = value * 16 + digit;
        }
        // A single digit stands for itself doubled: "8" is 8 * 17 = 136, the same as "88", and "f"
        // gives 255.
        channels[i] = shortForm ? value * 17 : value;
    }
    return ColorFrom255(float(channels[0]), float(channels[1]), float(channels[2]), float(channels[3]));
}

}  // namespace

// Text after '#' is read only as hex digits, with no fallback to the names. Names match in any
// ASCII case but must be complete.
std::optional<Color> ParseColorValue(std::string_view value) {
    if (!value.empty() && value.front() == '#')
        return ParseHexColor(value.substr(1));
    static const std::array<std::pair<std::string_view, Color>, 11> kNames{{
        {"white", colors::kWhite},
        {"black", colors::kBlack},
        {"red", colors::kRed},
        {"green", colors::kGreen},
        {"blue", colors::kBlue},
        {"yellow", Color(1, 0.92f, 0.016f, 1)},
        {"cyan", Color(0, 1, 1, 1)},
        {"magenta", Color(1, 0, 1, 1)},
        {"orange", ColorFrom255(255, 128, 0)},
        {"purple", ColorFrom255(160, 32, 240)},
        {"grey", colors::kGrey},
    }};
    const std::string lower = ToLowerAscii(value);
    for (const auto& [name, color] : kNames) {
        if (lower == name)
            return color;
    }
    return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view text, float baseSize) {
    std::vector<TextRun> runs;
    MarkupState state;
    TextRun current = RunFor(state, baseSize);
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t open = text.find('<', position);
        const std::size_t close = open == std::string_view::npos ? open : text.find('>', open);
        // Without a '<', or without a '>' after it, no further tag is possible and the rest is
        // plain text.
        if (close == std::string_view::npos) {
            current.Text += text.substr(position);
            break;
        }
        current.Text += text.substr(position, open - position);
        const std::string_view inside = text.substr(open + 1, close - open - 1);
        if (!ApplyTag(state, inside, baseSize)) {
            // Not markup: the bracket is text, and a tag may still start inside.
            current.Text += '<';
            // In "1 < 2 <b>x</b>" the first bracket pairs with the '>' of <b> and is refused.
            // Resuming just after it lets <b> be found, giving the runs "1 < 2 " and a bold "x".
            position = open + 1;
            continue;
        }
        // Adjacent tags leave no empty runs between them. The moved-from run is replaced right
        // below, before it is used again.
        if (!current.Text.empty())
            runs.push_back(std::move(current));
        current = RunFor(state, baseSize);
        position = close + 1;
    }
    if (!current.Text.empty())
        runs.push_back(std::move(current));
    return runs;
}

std::string StripRichTextTags(std::string_view text) {
    std::string plain;
    // The size passed here does not affect the text, since it decides only the run sizes, which
    // are dropped.
    for (const TextRun& run : ParseRichText(text, 1))
        plain += run.Text;
    return plain;
}

}  // namespace engine
