#pragma once
// A push button: a click (pointer released over it, or submit while it is selected) raises OnClick
// when the button is interactable (see Selectable.h).

#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
    DUNMARCH_COMPONENT(Button)

public:
    Event<> OnClick;

    // A press as the user would make it; false (nothing raised) when the button is not interactable.
    bool Click();

protected:
    void OnPointerClicked() override { Click(); }
    void OnSubmitted() override { Click(); }
};

}  // namespace engine
