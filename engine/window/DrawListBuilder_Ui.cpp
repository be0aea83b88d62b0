#include <algorithm>
#include <array>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/Text.h"
#include "engine/window/BitmapFont.h"
#include "engine/window/DrawListBuilder.h"
#include "engine/window/FontAtlas.h"
#include "engine/window/TextLayout.h"

namespace engine {
namespace {

// How far the top of an italic cell leans right, as a part of its height.
constexpr float kItalicSlant = 0.2f;
constexpr float kFontPixel = 1.0f / BitmapFont::kCellHeight;

// Colours of a quad's corners: lower-left, lower-right, upper-right, upper-left.
using CornerColors = std::array<Color, 4>;

// Local space to world space through the whole parent chain, as Transform::TransformPoint does it,
// made once per graphic instead of once per vertex.
Mat4 LocalToWorld(const Transform& transform) {
    const Mat4 own = glm::translate(Mat4(1), transform.LocalPosition()) *
                     glm::mat4_cast(transform.LocalRotation()) * glm::scale(Mat4(1), transform.LocalScale());
    return transform.Parent() ? LocalToWorld(*transform.Parent()) * own : own;
}

// Writes quads of one graphic, moved from its local space to screen pixels.
class UiWriter {
public:
    UiWriter(DrawList& list, const Transform& transform, float alpha)
        : m_List(list), m_ToScreen(LocalToWorld(transform)), m_Alpha(alpha) {}

    // Corners lower-left, lower-right, upper-right, upper-left, with the cell's texture corners.
    void Quad(const std::array<Vec2, 4>& corners, const Color& color, const UvRect& uv) {
        Quad(corners, CornerColors{color, color, color, color}, uv);
    }
    void Quad(const std::array<Vec2, 4>& corners, const CornerColors& colors, const UvRect& uv) {
        const std::array<Vec2, 4> uvs = {Vec2(uv.min.x, uv.max.y), uv.max, Vec2(uv.max.x, uv.min.y), uv.min};
        const auto first = static_cast<std::uint32_t>(m_List.uiVertices.size());
        for (int i = 0; i < 4; ++i)
            Vertex(corners[i], colors[i], uvs[i]);
        for (std::uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u})
            m_List.uiIndices.push_back(first + index);
    }
    void SolidRect(const Rect& rect, const Color& color) {
        const Vec2 solid = FontAtlas::Shared().SolidPoint();
        Quad(Corners(rect, 0), color, UvRect{solid, solid});
    }
    void Vertex(const Vec2& local, const Color& color, const Vec2& uv) {
        Color drawn = color;
        drawn.a *= m_Alpha;
        m_List.uiVertices.push_back({Vec2(m_ToScreen * Vec4(local, 0, 1)), drawn, uv});
    }
    std::size_t VertexCount() const { return m_List.uiVertices.size(); }
    std::vector<std::uint32_t>& Indices() { return m_List.uiIndices; }

    // The rectangle's corners, the top edge moved right by `lean`.
    static std::array<Vec2, 4> Corners(const Rect& r, float lean) {
        return {Vec2(r.X, r.Y), Vec2(r.X + r.Width, r.Y), Vec2(r.X + r.Width + lean, r.Y + r.Height),
                Vec2(r.X + lean, r.Y + r.Height)};
    }

private:
    DrawList& m_List;
    Mat4 m_ToScreen;
    float m_Alpha;
};

// One font-pixel-high bar across the cell at a cell row (0 = top row).
Rect CellRow(const Rect& cell, int row) {
    const float pixel = cell.Height * kFontPixel;
    return Rect{cell.X, cell.Y + cell.Height - pixel * static_cast<float>(row + 1), cell.Width, pixel};
}

bool HasMeshEffect(const GameObject& object) {
    const std::vector<MeshEffect*> effects = object.GetComponents<MeshEffect>();
    return std::any_of(effects.begin(), effects.end(), [](const MeshEffect* e) { return e->Enabled(); });
}

// Corner colours of each non-blank character from the label's own mesh, which its mesh effects
// (gradients) have coloured: one quad per such character, corners lower-left, upper-left, upper-right,
// lower-right. Empty when the mesh does not have one quad for each.
std::vector<CornerColors> EffectColors(Text& text, std::size_t characters) {
    const std::vector<UIVertex>& boxes = text.Vertices();
    std::vector<CornerColors> colors;
    if (boxes.size() != characters * 4)
        return colors;
    for (std::size_t i = 0; i < boxes.size(); i += 4)
        colors.push_back({ToColor(boxes[i].Color), ToColor(boxes[i + 3].Color), ToColor(boxes[i + 2].Color),
                          ToColor(boxes[i + 1].Color)});
    return colors;
}

void AddGlyph(const PlacedGlyph& glyph, const CornerColors& colors, UiWriter& out) {
    const UvRect uv = FontAtlas::Shared().GlyphCell(glyph.character);
    const float pixel = glyph.cell.Height * kFontPixel;
    std::array<Vec2, 4> corners = UiWriter::Corners(glyph.cell, 0);
    if (glyph.italic) {
        // Lean around the baseline, so the letters keep standing on it.
        const float below = glyph.cell.Height * TextLayout::kBelowBaseline;
        corners = UiWriter::Corners(glyph.cell, glyph.cell.Height * kItalicSlant);
        for (Vec2& corner : corners)
            corner.x -= below * kItalicSlant;
    }
    out.Quad(corners, colors, uv);
    if (glyph.bold) {
        for (Vec2& corner : corners)
            corner.x += pixel;
        out.Quad(corners, colors, uv);
    }
}

}  // namespace

void DrawListBuilder::AddUserInterface(World& world, DrawList& list) {
    // Each graphic with its root canvas's sorting order, looked up once (it walks the hierarchy).
    std::vector<std::pair<int, Graphic*>> graphics;
    for (Graphic* graphic : world.FindObjectsOfRegisteredType<Graphic>()) {
        const Canvas* canvas = graphic->Enabled() ? graphic->GetCanvas() : nullptr;
        if (canvas && canvas->RootCanvas().IsScreenSpaceRoot())
            graphics.emplace_back(canvas->RootCanvas().SortingOrder, graphic);
    }
    std::stable_sort(graphics.begin(), graphics.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [order, graphic] : graphics) {
        const float alpha = CanvasGroup::EffectiveAlpha(graphic->GetGameObject());
        if (alpha <= 0)
            continue;
        if (auto* text = dynamic_cast<Text*>(graphic))
            AddText(*text, alpha, list);
        else
            AddGraphic(*graphic, alpha, list);
    }
}

void DrawListBuilder::AddGraphic(Graphic& graphic, float alpha, DrawList& list) {
    UiWriter out(list, graphic.GetTransform(), alpha);
    const Vec2 solid = FontAtlas::Shared().SolidPoint();
    const auto first = static_cast<std::uint32_t>(out.VertexCount());
    for (const UIVertex& vertex : graphic.Vertices())
        out.Vertex(Vec2(vertex.Position), ToColor(vertex.Color), solid);
    for (std::uint32_t index : graphic.Indices())
        out.Indices().push_back(first + index);
}

void DrawListBuilder::AddText(Text& text, float alpha, DrawList& list) {
    UiWriter out(list, text.GetTransform(), alpha);
    // Underline below the baseline, strike-through across the small letters.
    constexpr int kUnderlineRow = BitmapFont::kTopMargin + BitmapFont::kCapitalRows + 1;
    constexpr int kStrikeRow = BitmapFont::kTopMargin + BitmapFont::kCapitalRows - 3;
    const std::vector<PlacedGlyph> glyphs = TextLayout::Place(TextLayout::From(text));
    std::vector<CornerColors> effectColors;
    if (HasMeshEffect(text.GetGameObject())) {
        const auto shown = std::count_if(glyphs.begin(), glyphs.end(), [](const PlacedGlyph& g) {
            return !TextLayout::IsBlank(g.character);
        });
        effectColors = EffectColors(text, static_cast<std::size_t>(shown));
    }
    std::size_t shownIndex = 0;
    for (const PlacedGlyph& glyph : glyphs) {
        const bool blank = TextLayout::IsBlank(glyph.character);
        const std::size_t index = blank ? 0 : shownIndex++;
        if (glyph.color.a <= 0)
            continue;
        if (!blank) {
            const Color& c = glyph.color;
            AddGlyph(glyph, effectColors.empty() ? CornerColors{c, c, c, c} : effectColors[index], out);
        }
        if (glyph.underline)
            out.SolidRect(CellRow(glyph.cell, kUnderlineRow), glyph.color);
        if (glyph.strikethrough)
            out.SolidRect(CellRow(glyph.cell, kStrikeRow), glyph.color);
    }
}

}  // namespace engine
