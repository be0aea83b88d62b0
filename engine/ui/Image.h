#pragma once
// A sprite (or a plain colour without one) filling the rectangle. The filled type shows only part
// of it: FillAmount (0..1) of the width or height from the origin edge, or of a sweep around the
// centre (360), an edge's midpoint (180) or a corner (90), clockwise or not.
//
// Fill origins by method: Horizontal Left 0 / Right 1; Vertical Bottom 0 / Top 1; Radial90 corners
// BottomLeft 0, TopLeft 1, TopRight 2, BottomRight 3; Radial180 edges Bottom 0, Left 1, Top 2, Right 3;
// Radial360 start Bottom 0, Right 1, Top 2, Left 3.

#include "engine/core/AssetDatabase.h"
#include "engine/render/EnumNames.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
DUNMARCH_ENUM_NAMES(ImageType, {{ImageType::Simple, "Simple"},
                                {ImageType::Sliced, "Sliced"},
                                {ImageType::Tiled, "Tiled"},
                                {ImageType::Filled, "Filled"}})

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
DUNMARCH_ENUM_NAMES(FillMethod, {{FillMethod::Horizontal, "Horizontal"},
                                 {FillMethod::Vertical, "Vertical"},
                                 {FillMethod::Radial90, "Radial90"},
                                 {FillMethod::Radial180, "Radial180"},
                                 {FillMethod::Radial360, "Radial360"}})

class Image : public Graphic {
    DUNMARCH_COMPONENT(Image)

public:
    const AssetRef<::engine::Sprite>& GetSprite() const { return m_Sprite; }
    // Keep the asset path in the reference: copies of the object find the sprite by it.
    void SetSprite(AssetRef<::engine::Sprite> sprite);

    ImageType GetImageType() const { return m_Type; }
    void SetImageType(ImageType type) { SetMeshField(m_Type, type); }
    FillMethod GetFillMethod() const { return m_FillMethod; }
    void SetFillMethod(FillMethod method) { SetMeshField(m_FillMethod, method); }
    int GetFillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(int origin) { SetMeshField(m_FillOrigin, origin); }
    // Always within 0..1 (a value outside, from code or data, is clamped; NaN reads 0).
    float FillAmount() const;
    void SetFillAmount(float amount);
    bool FillClockwise() const { return m_FillClockwise; }
    void SetFillClockwise(bool clockwise) { SetMeshField(m_FillClockwise, clockwise); }
    // Shrinks the drawn rectangle to the sprite's aspect ratio, around the pivot.
    bool PreserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool preserve) { SetMeshField(m_PreserveAspect, preserve); }

    // The part of the rectangle the picture is drawn in.
    Rect DrawRect() const;

protected:
    void PopulateMesh(std::vector<UIVertex>& vertices, std::vector<std::uint32_t>& indices) override;

private:
    void AddRadialFill(std::vector<UIVertex>& vertices, std::vector<std::uint32_t>& indices, const Rect& rect,
                       Color32 color) const;

    AssetRef<::engine::Sprite> m_Sprite;
    ImageType m_Type = ImageType::Simple;
    FillMethod m_FillMethod = FillMethod::Radial360;
    int m_FillOrigin = 0;
    float m_FillAmount = 1;
    bool m_FillClockwise = true;
    bool m_PreserveAspect = false;
};

}  // namespace engine
