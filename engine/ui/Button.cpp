/*
 * Pointer clicks, submits and direct calls all pass through Click, so one interactability check
 * guards OnClick.
 */
#include "engine/ui/Button.h"

namespace engine {

const TypeInfo& Button::StaticType() {
    static const TypeInfo type = TypeInfo::MakeDerived<Button, Selectable>("Button", [](auto&) {});
    return type;
}

bool Button::Click() {
    if (!IsInteractable())
        return false;
    OnClick.Invoke();
    return true;
}

}  // namespace engine
