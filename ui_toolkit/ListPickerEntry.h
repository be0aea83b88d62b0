#pragma once
// One entry of a ListPicker: its text, shown in a label, and whether it is selected, shown through
// the animator's bool "Selected".

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

class ListPickerEntry : public engine::Component {
    DUNMARCH_COMPONENT(ListPickerEntry)
public:
    bool Selected = false;
    // Entries of one picker have distinct texts.
    std::string Text;
    engine::Handle<engine::Text> uiText;
    // Taken from the entry's own object at start.
    engine::Handle<engine::Animator> animator;

    void SetText(const std::string& text);
    const std::string& GetText() const { return Text; }
    void ToggleSelected();
    void SetSelected(bool selected);
    bool IsSelected() const { return Selected; }

protected:
    void OnStart() override;
};
