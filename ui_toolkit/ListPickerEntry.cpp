/*
 * Holds an entry's text and selection in plain fields and copies each change to the label and the
 * animator when those exist. The fields are what the getters return, so an entry with neither
 * still works in a list.
 */
#include "ui_toolkit/ListPickerEntry.h"

#include "engine/core/GameObject.h"
#include "ui_toolkit/UIAnimationConstants.h"

const engine::TypeInfo& ListPickerEntry::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<ListPickerEntry, engine::Component>("ListPickerEntry", [](auto& t) {
            t.Field("Selected", &ListPickerEntry::Selected)
                .Field("Text", &ListPickerEntry::Text)
                .Field("uiText", &ListPickerEntry::uiText)
                .Method("SetText", &ListPickerEntry::SetText)
                .Method("ToggleSelected", &ListPickerEntry::ToggleSelected)
                .Method("SetSelected", &ListPickerEntry::SetSelected);
        });
    return type;
}

// Until this runs, SetSelected finds no animator unless one was assigned from outside, and then
// only the field changes.
void ListPickerEntry::OnStart() {
    animator = GetGameObject().GetComponent<engine::Animator>();
}

void ListPickerEntry::SetText(const std::string& text) {
    Text = text;
    if (engine::Text* label = uiText.Get())
        label->SetText(text);
}

void ListPickerEntry::ToggleSelected() {
    SetSelected(!Selected);
}

// Written even if the value is unchanged, so a repeated call sends the flag to the animator again.
void ListPickerEntry::SetSelected(bool selected) {
    Selected = selected;
    if (engine::Animator* entryAnimator = animator.Get())
        entryAnimator->SetBool(QuarnSoftware::UI::Utility::UIAnimationConstants::SELECTED, selected);
}
