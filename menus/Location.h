#pragma once
// A level's marker on the menu map. Tapping it opens it (its play options fade in); markers above
// the player's level are locked and cannot be tapped. Its root line thins as the marker shrinks
// with distance.

#include <string>
#include <vector>

#include "core/ScaleAtDistance.h"
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "menus/SelectLevelOption.h"

namespace QuarnSoftware::Dunmarch::UI {

class Location : public engine::Component {
    DUNMARCH_COMPONENT(Location)
public:
    static constexpr const char* IS_OPEN = "IsOpen";

    engine::Handle<engine::LineRenderer> RootLineRenderer;
    engine::Handle<engine::Animator> Animator;
    engine::Handle<Utility::ScaleAtDistance> ScaleAtDistance;
    std::vector<engine::Handle<SelectLevelOption>> LevelSelectOptions;
    // Carries a 3D text child.
    engine::Handle<engine::GameObject> LockOverlay;
    engine::Handle<engine::Collider> Collider;
    int UnlockLevel = 5;
    // The level's scene.
    std::string SceneName;

    bool IsOpen() const { return _IsOpen; }
    // Fades the options in (true) or out (false).
    void SetIsOpen(bool open);

    void Setup();
    void OnDifficultyChange(int Value);
    // Deactivates the challenge options (the week's challenge is on another level).
    void DisableChallengeMode();
    // The animator flag that shows the marker itself.
    void SetShown(bool shown);

protected:
    void OnLateFrame() override;

private:
    bool _IsOpen = false;
    // The line's widths as designed (taken the first time a line is seen); the multiplier applies
    // to these.
    const engine::LineRenderer* m_WidthsOf = nullptr;
    float m_StartWidth = 1;
    float m_EndWidth = 1;
};

}  // namespace QuarnSoftware::Dunmarch::UI
