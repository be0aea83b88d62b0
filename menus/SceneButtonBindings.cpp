/*
 * Two small components that connect scene buttons to actions. ButtonClickAction forwards a
 * button's clicks to its own OnClick event, and PagePusher offers Push as an action that opens a
 * set page on a set menu.
 */
#include "menus/SceneButtonBindings.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace QuarnSoftware::Dunmarch::UI {

const engine::TypeInfo& ButtonClickAction::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<ButtonClickAction, engine::Component>("ButtonClickAction", [](auto& t) {
            t.Field("OnClick", &ButtonClickAction::OnClick).Field("Button", &ButtonClickAction::Button);
        });
    return type;
}

void ButtonClickAction::OnCreate() {
    // An assigned Button wins over the one on this object. The choice is made once, at creation,
    // so assigning Button later does not move the subscription.
    engine::Button* button = Button ? Button.Get() : GetGameObject().GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Warning("ButtonClickAction on '" + Name() + "' has no button to listen to");
        return;
    }
    // Captures a handle and not this, because the button may outlive the component; a click after
    // that finds no action and does nothing.
    button->OnClick.Subscribe([self = engine::Handle<ButtonClickAction>(this)] {
        if (ButtonClickAction* action = self.Get())
            action->OnClick.Invoke();
    });
}

const engine::TypeInfo& PagePusher::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<PagePusher, engine::Component>("PagePusher", [](auto& t) {
            t.Field("Menu", &PagePusher::Menu)
                .Field("Page", &PagePusher::Page)
                .Method("Push", &PagePusher::Push);
        });
    return type;
}

void PagePusher::Push() {
    QuarnSoftware::UI::Utility::MenuController* menu = Menu.Get();
    QuarnSoftware::UI::Utility::Page* page = Page.Get();
    // Both are looked up at each push, so they may be assigned after creation. With either one
    // unset, the menu is left as it was.
    if (!menu || !page) {
        engine::Log::Warning("PagePusher on '" + Name() + "' needs both a menu and a page");
        return;
    }
    menu->PushPage(*page);
}

}  // namespace QuarnSoftware::Dunmarch::UI
