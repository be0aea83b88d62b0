#pragma once
// The page shown under one tab of a TabbedPanel: a Page with its defaults (slide in and out, left).

#include "ui_toolkit/Page.h"

namespace QuarnSoftware::UI::Tabs {

class TabbedPanelContent : public Utility::Page {
    DUNMARCH_COMPONENT(TabbedPanelContent)
};

}  // namespace QuarnSoftware::UI::Tabs
