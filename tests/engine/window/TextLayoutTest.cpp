/*
 * Checks where TextLayout puts the characters of a label and which style each one gets. Input
 * builds a layout request by hand, parsing the markup into runs, and Place turns it into glyphs
 * with a cell, a colour and style flags; the last test gets its request from a real Text widget
 * through From instead. Y runs up, so a cell's top is its Y plus its height. Line breaks yield no
 * glyph, but blanks do, which the glyph indices in the tests rely on.
 */
#include "engine/window/TextLayout.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestWorld.h"

namespace {

using engine::PlacedGlyph;
using engine::Rect;
using engine::TextAnchor;
using engine::TextLayout;
using engine::TextLayoutInput;

// The rectangle is centred on the origin: x from -100 to 100, y from -50 to 50. ParseRichText gets
// the font size too, since sizes in percent depend on it.
TextLayoutInput Input(const std::string& text, TextAnchor alignment = TextAnchor::UpperLeft) {
    TextLayoutInput input;
    input.fontSize = 20;
    input.runs = engine::ParseRichText(text, input.fontSize);
    input.rect = Rect{-100, -50, 200, 100};
    input.alignment = alignment;
    return input;
}

// The baseline lies a fixed fraction of the cell's height above its bottom, so cells of different
// sizes can share one.
float Baseline(const PlacedGlyph& glyph) {
    return glyph.cell.Y + glyph.cell.Height * TextLayout::kBelowBaseline;
}

TEST(TextLayoutTest, AlignmentPlacesEachLineAndTheBlockInTheRectangle) {
    // Lines 20 and 40 wide (advance 10 at size 20), 24 apart; the block is 48 high in a 200 x 100 box.
    struct Case {
        TextAnchor alignment;
        float firstX, secondX, top;
    };
    // Right-aligned lines start at 100 - 20 = 80 and 100 - 40 = 60, centred ones at -10 and -20.
    // The block's top is 50 when upper, 48 / 2 = 24 in the middle, and -50 + 48 = -2 when lower.
    const Case cases[] = {
        {TextAnchor::UpperLeft, -100, -100, 50},  {TextAnchor::UpperCenter, -10, -20, 50},
        {TextAnchor::UpperRight, 80, 60, 50},     {TextAnchor::MiddleLeft, -100, -100, 24},
        {TextAnchor::MiddleCenter, -10, -20, 24}, {TextAnchor::MiddleRight, 80, 60, 24},
        {TextAnchor::LowerLeft, -100, -100, -2},  {TextAnchor::LowerCenter, -10, -20, -2},
        {TextAnchor::LowerRight, 80, 60, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        const auto glyphs = TextLayout::Place(Input("ab\ncdef", c.alignment));
        ASSERT_EQ(glyphs.size(), 6u);
        EXPECT_FLOAT_EQ(glyphs[0].cell.X, c.firstX);
        EXPECT_FLOAT_EQ(glyphs[1].cell.X, c.firstX + 10);
        EXPECT_FLOAT_EQ(glyphs[0].cell.Y + glyphs[0].cell.Height, c.top);
        EXPECT_FLOAT_EQ(glyphs[2].cell.X, c.secondX);
        EXPECT_FLOAT_EQ(glyphs[2].cell.Y + glyphs[2].cell.Height, c.top - 24);
        // Glyph 5 is the f, three advances of 10 into the second line.
        EXPECT_FLOAT_EQ(glyphs[5].cell.X, c.secondX + 30);
    }
}

TEST(TextLayoutTest, BlanksTakeTheirPlaceAndEmptyLinesTheirHeight) {
    const auto glyphs = TextLayout::Place(Input("a b\n\nc"));
    ASSERT_EQ(glyphs.size(), 4u);
    EXPECT_EQ(glyphs[1].character, U' ');
    EXPECT_TRUE(TextLayout::IsBlank(glyphs[1].character));
    EXPECT_FLOAT_EQ(glyphs[2].cell.X, -80);
    EXPECT_EQ(glyphs[3].character, U'c');
    EXPECT_FLOAT_EQ(glyphs[3].cell.X, -100);
    // The empty line still takes 24, so c sits two lines down with its top at 2.
    EXPECT_FLOAT_EQ(glyphs[3].cell.Y + glyphs[3].cell.Height, 50 - 2 * 24);
}

TEST(TextLayoutTest, TheVisibleLimitCountsUtf16UnitsAndNeverSplitsACharacter) {
    struct Case {
        int limit;
        std::u32string shown;
    };
    // The emoji takes two UTF-16 units, so a limit of 2 cannot fit it after the a and shows only
    // the a, while 3 shows both. At 5 the line break uses up the fifth unit and c stays hidden. -1
    // means no limit.
    const Case cases[] = {
        {-1, U"a\U0001F600bc"}, {0, U""}, {1, U"a"}, {2, U"a"}, {3, U"a\U0001F600"}, {5, U"a\U0001F600b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        // The literal is split because a hex escape takes in as many hex digits as follow, and b
        // is one.
        TextLayoutInput input = Input(
            "a\xF0\x9F\x98\x80"
            "b\nc");
        input.maxVisibleCharacters = c.limit;
        std::u32string shown;
        for (const PlacedGlyph& glyph : TextLayout::Place(input))
            shown += glyph.character;
        EXPECT_EQ(shown, c.shown);
    }
}

TEST(TextLayoutTest, MarkupSetsColourStyleAndSizeOnTheLabelsBaseline) {
    TextLayoutInput input = Input("<color=red>r</color><b>B</b><i>I</i><u>U</u><s>S</s><size=200%>G</size>w");
    input.color = engine::Color(1, 1, 1, 0.5f);
    const auto glyphs = TextLayout::Place(input);
    ASSERT_EQ(glyphs.size(), 7u);
    // The tag replaces red, green and blue, while the label's alpha of 0.5 stays.
    EXPECT_EQ(glyphs[0].color, engine::Color(1, 0, 0, 0.5f));
    EXPECT_EQ(glyphs[6].color, engine::Color(1, 1, 1, 0.5f));
    EXPECT_TRUE(glyphs[1].bold);
    EXPECT_TRUE(glyphs[2].italic);
    EXPECT_TRUE(glyphs[3].underline);
    EXPECT_TRUE(glyphs[4].strikethrough);
    // The w follows the closing tags, so no style may carry over to it.
    EXPECT_FALSE(glyphs[6].bold || glyphs[6].italic || glyphs[6].underline || glyphs[6].strikethrough);
    const PlacedGlyph& big = glyphs[5];
    // 200% of 20 is size 40, which doubles the advance of 10 to 20 and makes the cell 40 high.
    EXPECT_FLOAT_EQ(big.cell.Width, 20);
    EXPECT_FLOAT_EQ(big.cell.Height, 40);
    EXPECT_FLOAT_EQ(Baseline(big), Baseline(glyphs[6]));
    EXPECT_FLOAT_EQ(glyphs[6].cell.X, big.cell.X + 20);
}

class TextLayoutFromLabelTest : public testing_support::UiTestWorld {};

TEST_F(TextLayoutFromLabelTest, TakesTheLabelsFieldsAndShowsTagsWithoutRichText) {
    engine::Text& label = MakeWidget<engine::Text>("Label", {0, 0}, {300, 60});
    label.SetFontSize(30);
    label.SetAlignment(TextAnchor::LowerRight);
    label.SetColor(engine::colors::kGreen);
    label.SetText("<b>x</b>");
    label.SetMaxVisibleCharacters(3);

    const TextLayoutInput rich = TextLayout::From(label);
    EXPECT_FLOAT_EQ(rich.fontSize, 30);
    EXPECT_EQ(rich.alignment, TextAnchor::LowerRight);
    EXPECT_EQ(rich.rect, label.LayoutRect());
    const auto styled = TextLayout::Place(rich);
    // The limit of 3 applies to the shown text, not to the markup: counting the tag would leave no
    // room for x.
    ASSERT_EQ(styled.size(), 1u);
    EXPECT_TRUE(styled[0].bold);
    EXPECT_EQ(styled[0].color, engine::colors::kGreen);
    // Right-aligned at the bottom of the rectangle.
    EXPECT_FLOAT_EQ(styled[0].cell.X + styled[0].cell.Width, 150);
    // The rectangle is 60 high around 0, so its bottom is -30, and one line at size 30 is 30 * 1.2
    // = 36 high.
    EXPECT_FLOAT_EQ(styled[0].cell.Y + styled[0].cell.Height, -30 + 36);

    label.SetRichText(false);
    std::u32string shown;
    for (const PlacedGlyph& glyph : TextLayout::Place(TextLayout::From(label)))
        shown += glyph.character;
    // The tags now count as ordinary characters, so the same limit of 3 ends right after the
    // opening one.
    EXPECT_EQ(shown, U"<b>");
}

}  // namespace
