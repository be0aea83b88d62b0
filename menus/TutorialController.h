#pragma once
// The menu tutorial: a text box and a pointer walk the player through the menus, one step at a
// time. A step begins by typing its text into the popup (one letter every 0.015 s), showing or
// hiding the continue button and the pointer, and raising its own scene actions. CompleteStep
// (scene widgets, and the main menu on pushes and pops the step waits for) begins the next step;
// the index never passes the last step.
//
// Outside the main menu scene the controller also loads "MainMenu" with activation held;
// EndTutorial lets it appear once loaded. Once "ShowMenuTutorial" is "False" the controller removes
// itself when created.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneEvent.h"
#include "engine/core/SceneManager.h"
#include "engine/render/EnumNames.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "menus/TutorialPopup.h"

namespace QuarnSoftware::Dunmarch::Tutorial {

class TutorialController : public engine::Component {
    DUNMARCH_COMPONENT(TutorialController)
public:
    enum class Side { TOP = 0, LEFT = 1, RIGHT = 2, BOTTOM = 3 };

    struct TutorialStep {
        static const engine::TypeInfo& StaticType();

        std::string Text;
        // True: the player must act (no continue button).
        bool IsInteractive = false;
        bool IsPushPageAction = false;
        bool IsPopPageAction = false;
        bool ShowPointer = false;
        Side PointerSide = Side::TOP;
        // Empty keeps the pointer where it is.
        engine::Handle<engine::RectTransform> ObjectToPointAt;
        engine::SceneEvent StepActivateAction;
    };

    static constexpr float LETTER_SECONDS = 0.015f;

    engine::Handle<TutorialPopup> Popup;
    engine::Handle<engine::RectTransform> Pointer;
    engine::Handle<engine::Image> PointerImage;
    std::vector<TutorialStep> Steps;
    int StepIndex = 0;
    engine::Handle<engine::GameObject> PlayerTransform;
    engine::Vec3 StartingPlayerPosition{0};
    std::shared_ptr<engine::SceneLoadOperation> LoadMainMenuOperation;
    engine::Quat TopRotation = engine::math::Euler(0, 0, 90);
    engine::Quat LeftRotation = engine::math::Euler(180, 0, 180);
    engine::Quat BottomRotation = engine::math::Euler(0, 180, 270);
    engine::Quat RightRotation = engine::math::Euler(0, 0, 0);
    engine::Vec2 BottomAnchors{0.5f, 0};
    engine::Vec2 TopAnchors{0.5f, 1};
    engine::Vec2 LeftAnchors{0, 0.5f};
    engine::Vec2 RightAnchors{1, 0.5f};
    // Offsets from the anchors, from the pointer's size when created.
    engine::Vec2 BottomPosition{0};
    engine::Vec2 TopPosition{0};
    engine::Vec2 LeftPosition{0};
    engine::Vec2 RightPosition{0};

    // The step at StepIndex; nullptr when there is none.
    const TutorialStep* CurrentStep() const;
    void CompleteStep();
    void UpdateStep();
    void EndTutorial();
    void EndMenuTutorial();
    void SetPlayerPosition();
    void ResetRotation();
    void PreloadMainMenu();
    void SetupPointerPositionWith(engine::Vec2 Anchors, engine::Quat Rotation, engine::Vec2 Position);
    engine::Routine MakeTextAppear();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void PlacePointer(const TutorialStep& step);
    engine::Vec2 AnchorsFor(Side side) const;
    engine::Quat RotationFor(Side side) const;
    engine::Vec2 PositionFor(Side side) const;
};

DUNMARCH_ENUM_NAMES(TutorialController::Side, {{TutorialController::Side::TOP, "TOP"},
                                               {TutorialController::Side::LEFT, "LEFT"},
                                               {TutorialController::Side::RIGHT, "RIGHT"},
                                               {TutorialController::Side::BOTTOM, "BOTTOM"}})

}  // namespace QuarnSoftware::Dunmarch::Tutorial
