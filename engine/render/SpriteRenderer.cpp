/*
 * Exposes the sprite renderer's fields and works out the size of its quad, from which the local
 * bounds follow.
 */
#include "engine/render/SpriteRenderer.h"

namespace engine {

const TypeInfo& SpriteRenderer::StaticType() {
    static const TypeInfo type =
        TypeInfo::MakeDerived<SpriteRenderer, Renderer>("SpriteRenderer", [](auto& t) {
            t.Field("Sprite", &SpriteRenderer::Sprite);
            t.Field("Color", &SpriteRenderer::Color);
            t.Field("DrawMode", &SpriteRenderer::DrawMode);
            t.Field("Size", &SpriteRenderer::Size);
            t.Field("FlipX", &SpriteRenderer::FlipX);
            t.Field("FlipY", &SpriteRenderer::FlipY);
        });
    return type;
}

Vec2 SpriteRenderer::DrawnSize() const {
    // Simple mode without a sprite also falls back to Size.
    if (DrawMode != SpriteDrawMode::Simple || !Sprite)
        return Size;
    // Avoids dividing by zero or less. At 100 pixels per unit, 200 x 50 pixels give 2 x 0.5 units.
    const float ppu = Sprite->PixelsPerUnit > 0 ? Sprite->PixelsPerUnit : 100.0f;
    return Vec2(float(Sprite->Width), float(Sprite->Height)) / ppu;
}

Bounds SpriteRenderer::LocalBounds() const {
    const Vec2 half = DrawnSize() * 0.5f;
    return Bounds{Vec3(0), Vec3(half.x, half.y, 0)};
}

}  // namespace engine
