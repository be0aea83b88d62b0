#pragma once
// A sprite drawn as a quad in the scene (world-space bars, markers).

#include "engine/core/AssetDatabase.h"
#include "engine/render/EnumNames.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class SpriteDrawMode { Simple, Sliced, Tiled };
DUNMARCH_ENUM_NAMES(SpriteDrawMode, {{SpriteDrawMode::Simple, "Simple"},
                                     {SpriteDrawMode::Sliced, "Sliced"},
                                     {SpriteDrawMode::Tiled, "Tiled"}})

class SpriteRenderer : public Renderer {
    DUNMARCH_COMPONENT(SpriteRenderer)

public:
    AssetRef<::engine::Sprite> Sprite;
    ::engine::Color Color = colors::kWhite;
    SpriteDrawMode DrawMode = SpriteDrawMode::Simple;
    // World units; the drawn size in the sliced and tiled modes (simple mode uses the sprite's own).
    Vec2 Size{1, 1};
    bool FlipX = false;
    bool FlipY = false;

    // The drawn width and height in local units.
    Vec2 DrawnSize() const;
    Bounds LocalBounds() const override;
};

}  // namespace engine
