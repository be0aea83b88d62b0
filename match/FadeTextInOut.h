#pragma once
// A pooled floating text: fades in (colour and scale by curve), holds, fades out and switches its
// object off, which hands it back to its pool. Every enable starts the cycle again.
//
//   enable -> fade in (FadeInTime) -> "HoldColor" -> hold (FullColorTime) -> "FadeOut" ->
//   fade out (FadeOutTime) -> "Disable"

#include "core/Curve.h"
#include "core/PoolableObject.h"
#include "engine/core/Handle.h"
#include "engine/core/MathUtil.h"
#include "engine/render/Color.h"

namespace engine {
class TextMesh3D;
}

namespace QuarnSoftware::Dunmarch::UI {

class FadeTextInOut : public ObjectPools::PoolableObject {
    DUNMARCH_COMPONENT(FadeTextInOut)
public:
    engine::Handle<engine::TextMesh3D> Text;
    engine::Color TargetColor = engine::colors::kWhite;
    // Seconds.
    float FadeInTime = 0.5f;
    float FadeOutTime = 1.0f;
    float FullColorTime = 3.5f;
    engine::Color Transparent = engine::colors::kClear;
    bool UpdateScale = true;
    // Scale over the phase's progress 0..1.
    Model::Curve ScaleCurve;
    bool UpdatePosition = false;
    // Movement over the phase's progress 0..1.
    Model::Curve PositionCurve;
    // The full offset of the movement.
    engine::Vec3 PositionCurveMultiplier{0, 1, 0};
    bool FadeToFull = false;
    bool FadeToTransparent = false;
    float size = 0;
    float ScaleProgress = 0;
    float PositionProgress = 0;
    float PositionValue = 0;
    engine::Vec3 PositionOffset{0};
    engine::Vec3 StartPosition{0};

    void HoldColor();
    void FadeOut();
    void Disable();

protected:
    void OnEnabled() override;
    void OnFrame() override;

private:
    void SetColor(const engine::Color& color);
    void SetScale(float scale);
    void Move(float deltaTime);
    static float Advance(float progress, float deltaTime, float duration);
};

}  // namespace QuarnSoftware::Dunmarch::UI
