#pragma once
// Scene glue for the menu scenes: the engine's buttons raise only code listeners and scene event
// lists cannot pass a page, so a scene binds a button's click with ButtonClickAction (its OnClick
// list runs on every click of the button on its object, or of Button when that is set) and opens a
// page with PagePusher (Push, callable by name, pushes Page onto Menu).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneEvent.h"
#include "engine/ui/Button.h"
#include "ui_toolkit/MenuController.h"

namespace QuarnSoftware::Dunmarch::UI {

class ButtonClickAction : public engine::Component {
    DUNMARCH_COMPONENT(ButtonClickAction)
public:
    engine::SceneEvent OnClick;
    // Optional: the button listened to instead of the one on this object. A scene reaches only the
    // root components of a template instance it places, so it binds a button inside one from an
    // object of its own with this.
    engine::Handle<engine::Button> Button;

protected:
    void OnCreate() override;
};

class PagePusher : public engine::Component {
    DUNMARCH_COMPONENT(PagePusher)
public:
    engine::Handle<QuarnSoftware::UI::Utility::MenuController> Menu;
    engine::Handle<QuarnSoftware::UI::Utility::Page> Page;

    void Push();
};

}  // namespace QuarnSoftware::Dunmarch::UI
