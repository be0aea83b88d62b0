/*
 * Runs a text through fade-in, hold and fade-out. Enabling the object resets the shared state and
 * schedules three delayed calls, which switch the phase flags, restart the progress and finally
 * turn the object off. OnFrame reads the flags, sets colour, scale and position from the progress
 * values and moves these on by the frame time. With both flags down it changes nothing.
 */
#include "match/FadeTextInOut.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/TextMesh3D.h"

namespace QuarnSoftware::Dunmarch::UI {

const engine::TypeInfo& FadeTextInOut::StaticType() {
    using F = FadeTextInOut;
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<F, ObjectPools::PoolableObject>("FadeTextInOut", [](auto& t) {
            t.Field("Text", &F::Text)
                .Field("TargetColor", &F::TargetColor)
                .Field("FadeInTime", &F::FadeInTime)
                .Field("FadeOutTime", &F::FadeOutTime)
                .Field("FullColorTime", &F::FullColorTime)
                .Field("Transparent", &F::Transparent)
                .Field("UpdateScale", &F::UpdateScale)
                .Field("ScaleCurve", &F::ScaleCurve)
                .Field("UpdatePosition", &F::UpdatePosition)
                .Field("PositionCurve", &F::PositionCurve)
                .Field("PositionCurveMultiplier", &F::PositionCurveMultiplier)
                .Method("HoldColor", &F::HoldColor)
                .Method("FadeOut", &F::FadeOut)
                .Method("Disable", &F::Disable);
        });
    return type;
}

void FadeTextInOut::OnEnabled() {
    // Calls of an earlier cycle outlive a deactivation; a reused text starts clean.
    CancelInvoke();
    ScaleProgress = 0;
    PositionProgress = 0;
    FadeToFull = true;
    FadeToTransparent = false;
    SetColor(Transparent);
    GetTransform().SetLocalScale(engine::Vec3(0.0f));
    // Movement is relative to where the object stands when enabled; a caller that wants another
    // origin must set StartPosition after that.
    StartPosition = GetTransform().Position();
    // All three delays count from the enable, so each one includes the phases before it: 0.5, 4.0
    // and 5.0 seconds with the defaults.
    Invoke("HoldColor", FadeInTime, [this] { HoldColor(); });
    Invoke("FadeOut", FadeInTime + FullColorTime, [this] { FadeOut(); });
    Invoke("Disable", FadeInTime + FullColorTime + FadeOutTime, [this] { Disable(); });
}

void FadeTextInOut::OnFrame() {
    const float deltaTime = GetWorld().Time().DeltaTime();
    if (FadeToFull) {
        SetColor(engine::LerpColor(Transparent, TargetColor, ScaleProgress));
        if (UpdateScale) {
            SetScale(ScaleCurve.Evaluate(ScaleProgress));
            ScaleProgress = Advance(ScaleProgress, deltaTime, FadeInTime);
        }
    } else if (FadeToTransparent) {
        SetColor(engine::LerpColor(TargetColor, Transparent, ScaleProgress));
        if (UpdateScale) {
            // The same curve read backwards: at progress 0.25 it is evaluated at 0.75.
            SetScale(ScaleCurve.Evaluate(1.0f - ScaleProgress));
            ScaleProgress = Advance(ScaleProgress, deltaTime, FadeOutTime);
        }
    }
    if ((FadeToFull || FadeToTransparent) && UpdatePosition)
        Move(deltaTime);
}

// The position follows its curve at the fade-in pace in both phases.
void FadeTextInOut::Move(float deltaTime) {
    PositionValue = PositionCurve.Evaluate(FadeToFull ? PositionProgress : 1.0f - PositionProgress);
    // The curve value counts twice, in the offset and in the blend: 0.5 with a multiplier of (0,
    // 1, 0) gives an offset of 0.5 and a rise of 0.25.
    PositionOffset = PositionValue * PositionCurveMultiplier;
    GetTransform().SetPosition(
        engine::math::Lerp(StartPosition, StartPosition + PositionOffset, PositionValue));
    PositionProgress = Advance(PositionProgress, deltaTime, FadeInTime);
}

void FadeTextInOut::HoldColor() {
    FadeToFull = false;
    FadeToTransparent = false;
}

void FadeTextInOut::FadeOut() {
    // Both phases share these counters; left near 1, the fade-out would begin at its end.
    ScaleProgress = 0;
    PositionProgress = 0;
    FadeToFull = false;
    FadeToTransparent = true;
}

void FadeTextInOut::Disable() {
    GetGameObject().SetActive(false);
}

void FadeTextInOut::SetColor(const engine::Color& color) {
    if (engine::TextMesh3D* text = Text.Get())
        text->Color = color;
}

void FadeTextInOut::SetScale(float scale) {
    size = scale;
    GetTransform().SetLocalScale(engine::Vec3(scale));
}

// A phase without length is over at once.
float FadeTextInOut::Advance(float progress, float deltaTime, float duration) {
    // A 0.1 s frame in a 0.5 s phase adds 0.2. The sum is not capped and can pass 1 before the
    // delayed call ends the phase.
    return duration > 0 ? progress + deltaTime / duration : 1.0f;
}

}  // namespace QuarnSoftware::Dunmarch::UI
