/*
 * Builds the type description of a tab page once, on top of Page's, adding no members.
 */
#include "ui_toolkit/TabbedPanelContent.h"

namespace QuarnSoftware::UI::Tabs {

const engine::TypeInfo& TabbedPanelContent::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<TabbedPanelContent, Utility::Page>("TabbedPanelContent", [](auto&) {});
    return type;
}

}  // namespace QuarnSoftware::UI::Tabs
