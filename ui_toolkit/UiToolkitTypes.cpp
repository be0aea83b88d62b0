/*
 * Hands the toolkit's component types to the global type registry in one call, gathering the
 * headers of all of them so that each type is complete where it is added. A component declared in
 * the toolkit but not added here is not registered by this call.
 */
#include "ui_toolkit/UiToolkitTypes.h"

#include "engine/base/FieldTable.h"
#include "ui_toolkit/ListPicker.h"
#include "ui_toolkit/ListPickerEntry.h"
#include "ui_toolkit/MenuController.h"
#include "ui_toolkit/MultiValueToggle.h"
#include "ui_toolkit/Page.h"
#include "ui_toolkit/Popover.h"
#include "ui_toolkit/ScrollViewZoomFixer.h"
#include "ui_toolkit/SimpleProgressBar.h"
#include "ui_toolkit/SliderValueDisplay.h"
#include "ui_toolkit/TabbedPanel.h"
#include "ui_toolkit/TabbedPanelContent.h"
#include "ui_toolkit/TabbedPanelHeader.h"
#include "ui_toolkit/TextUpdatingProgressBar.h"
#include "ui_toolkit/UICornersGradient.h"
#include "ui_toolkit/UIGradient.h"

namespace QuarnSoftware::UI {

void RegisterUiToolkitTypes() {
    auto& registry = engine::TypeRegistry::Global();
    // SimpleProgressBar goes in before TextUpdatingProgressBar, which derives from it, and Page
    // likewise before TabbedPanelContent.
    registry.Add<Utility::SimpleProgressBar>();
    registry.Add<Utility::TextUpdatingProgressBar>();
    registry.Add<Utility::Page>();
    registry.Add<Utility::MenuController>();
    registry.Add<Utility::ScrollViewZoomFixer>();
    registry.Add<Popover>();
    registry.Add<Tabs::TabbedPanel>();
    registry.Add<Tabs::TabbedPanelHeader>();
    registry.Add<Tabs::TabbedPanelContent>();
    registry.Add<MultiValueToggle>();
    registry.Add<SliderValueDisplay>();
    registry.Add<InputFieldSliderValueDisplay>();
    registry.Add<SliderValueSetter>();
    // The full name is needed: inside this namespace plain Utility means UI::Utility, while the
    // two gradient effects live in QuarnSoftware::Utility.
    registry.Add<QuarnSoftware::Utility::UIGradient>();
    registry.Add<QuarnSoftware::Utility::UICornersGradient>();
    registry.Add<ListPicker>();
    registry.Add<ListPickerEntry>();
}

}  // namespace QuarnSoftware::UI
