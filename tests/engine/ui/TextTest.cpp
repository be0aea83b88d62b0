/*
 * Checks how text components turn marked-up strings into characters, coloured runs and vertices.
 * The label tests set the text of a widget on the fixture's canvas and read back counts, visible
 * text or vertex positions. The colour test calls the markup parser directly, and the last test
 * reads a text mesh that stands outside the canvas.
 */
#include "UiTestWorld.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh3D.h"

namespace {

using testing_support::UiTestWorld;

class TextTest : public UiTestWorld {};

TEST_F(TextTest, CharacterCountLeavesOutMarkupAndCountsUtf16Units) {
    struct Case {
        const char* text;
        bool richText;
        int expected;
    };
    // A tag that is not understood stays as plain text and counts in full: `<size=-3>` is 9
    // characters, so with the x the count is 10. The emoji is one code point above U+FFFF, hence
    // two UTF-16 units, and 3 with the exclamation mark.
    const Case cases[] = {
        {"Hello", true, 5},
        {"<b>Hi</b>", true, 2},
        {"<i>a</i><b>b</b>", true, 2},
        {"<color=#ACAC00>1,000</color> GP", true, 8},
        {"<color=\"red\">x</color>", true, 1},
        {"<size=20>ab</size><size=150%>c</size>", true, 3},
        {"<B>caps</B>", true, 4},
        {"a < b", true, 5},
        {"<unknown>x", true, 10},
        {"<color=notacolour>x", true, 19},
        {"<size=-3>x", true, 10},
        {"1 < 2 <b>x</b>", true, 7},
        {"\xF0\x9F\x98\x80!", true, 3},
        {"<b>Hi</b>", false, 9},
        {"", true, 0},
    };
    auto& label = MakeWidget<engine::Text>("Label");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        label.SetRichText(c.richText);
        label.SetText(c.text);
        EXPECT_EQ(label.CharacterCount(), c.expected);
    }
}

TEST_F(TextTest, ColourTagsColourTheirRun) {
    // Each change of colour starts a new run, so five letters give five runs. The last hex pair,
    // 80, is alpha: 128 of 255.
    const auto runs = engine::ParseRichText("a<color=#FF000080>b<color=blue>c</color>d</color>e", 14);
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_FALSE(runs[0].Color.has_value());
    EXPECT_EQ(runs[1].Color, engine::Color(1, 0, 0, 128.0f / 255.0f));
    EXPECT_EQ(runs[2].Color, engine::colors::kBlue);
    EXPECT_EQ(runs[3].Color, engine::Color(1, 0, 0, 128.0f / 255.0f)) << "closing restores the outer colour";
    EXPECT_FALSE(runs[4].Color.has_value());
}

TEST_F(TextTest, VisibleCharactersLimitTheTextAndTheMesh) {
    auto& label = MakeWidget<engine::Text>("Label", {0, 0}, {400, 100});
    label.SetText("<b>ab</b>cd ef");
    EXPECT_EQ(label.Vertices().size(), 6u * 4u) << "one quad per shown, non-blank character";
    // The limit counts characters left after the markup is removed, so 3 reaches past the bold run
    // to the c.
    label.SetMaxVisibleCharacters(3);
    EXPECT_EQ(label.VisibleText(), "abc");
    EXPECT_EQ(label.Vertices().size(), 3u * 4u);
    label.SetMaxVisibleCharacters(0);
    EXPECT_TRUE(label.Vertices().empty());
    // Any negative limit is stored as -1 and means no limit.
    label.SetMaxVisibleCharacters(-7);
    EXPECT_EQ(label.GetMaxVisibleCharacters(), -1);
    EXPECT_EQ(label.VisibleText(), "abcd ef");
}

TEST_F(TextTest, AlignmentPlacesTheTextInItsRectangle) {
    auto& label = MakeWidget<engine::Text>("Label", {0, 0}, {200, 100});
    label.SetFontSize(20);
    label.SetText("ab");  // 20 units wide, 20 tall
    struct Case {
        engine::TextAnchor anchor;
        float left, top;
    };
    const Case cases[] = {
        {engine::TextAnchor::UpperLeft, -100, 50},
        {engine::TextAnchor::MiddleCenter, -10, 12},
        {engine::TextAnchor::LowerRight, 80, -26},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumToName(c.anchor));
        label.SetAlignment(c.anchor);
        const auto& vertices = label.Vertices();
        ASSERT_FALSE(vertices.empty());
        // Vertex 0 lies on the quad's left edge and vertex 1 on its top edge.
        EXPECT_NEAR(vertices[0].Position.x, c.left, 1e-3f);
        EXPECT_NEAR(vertices[1].Position.y, c.top, 1e-3f);
    }
}

TEST_F(TextTest, TextMeshCountsLikeALabel) {
    auto& mesh = world.CreateGameObject("Score").AddComponent<engine::TextMesh3D>();
    mesh.Text = "<color=#ff0>+25</color>";
    EXPECT_EQ(mesh.CharacterCount(), 3);
    EXPECT_EQ(mesh.PlainText(), "+25");
}

}  // namespace
