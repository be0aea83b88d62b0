/*
 * Keeps tab headers and content pages in step, showing the page whose position matches the chosen
 * header. Creation hooks a click listener onto each header that has a trigger, and start applies
 * SelectedIndex to both lists. Later changes, by click or by call, go through one shared step that
 * hides the old tab, shows the new one, stores the index and then raises the change event.
 */
#include "ui_toolkit/TabbedPanel.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventTrigger.h"

namespace QuarnSoftware::UI::Tabs {

const engine::TypeInfo& TabbedPanel::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<TabbedPanel, engine::Component>("TabbedPanel", [](auto& t) {
            t.Field("OnChange", &TabbedPanel::OnChange)
                .Field("Headers", &TabbedPanel::Headers)
                .Field("ContentPanels", &TabbedPanel::ContentPanels)
                .Field("SelectedIndex", &TabbedPanel::SelectedIndex)
                .Method("OnSelect", &TabbedPanel::OnSelect)
                .Method("ForceOnSelect", &TabbedPanel::ForceOnSelect);
        });
    return type;
}

void TabbedPanel::ChangeTabEvent::Invoke(int index) const {
    m_Calls.Invoke();
    m_Listeners.Invoke(index);
}

void TabbedPanel::OnCreate() {
    const engine::Handle<TabbedPanel> self(this);
    // Each listener carries its own position in Headers, so skipping a header without a trigger
    // does not shift the indices of those after it.
    for (std::size_t i = 0; i < Headers.size(); ++i) {
        TabbedPanelHeader* header = Headers[i].Get();
        engine::EventTrigger* trigger =
            header ? header->GetGameObject().GetComponent<engine::EventTrigger>() : nullptr;
        if (!trigger) {
            engine::Log::Warning("TabbedPanel " + Name() + ": header " + std::to_string(i) +
                                 " has no event trigger; clicking it does nothing");
            continue;
        }
        // The trigger may outlive the panel.
        trigger->AddListener(engine::EventTriggerType::PointerClick, [self, index = static_cast<int>(i)] {
            if (TabbedPanel* panel = self.Get())
                panel->OnSelect(index);
        });
    }
}

void TabbedPanel::OnStart() {
    // Uneven lists are only reported: each loop below runs to its own list's length. A
    // SelectedIndex outside both leaves the pages out and the headers deselected.
    if (Headers.size() != ContentPanels.size()) {
        engine::Log::Warning("TabbedPanel " + Name() + " has " + std::to_string(Headers.size()) +
                             " headers and " + std::to_string(ContentPanels.size()) + " content panels");
    }
    for (std::size_t i = 0; i < ContentPanels.size(); ++i) {
        if (TabbedPanelContent* page = ContentPanels[i].Get()) {
            if (static_cast<int>(i) == SelectedIndex)
                page->Enter(false);
            else
                page->Exit(false);
        }
    }
    for (std::size_t i = 0; i < Headers.size(); ++i) {
        if (TabbedPanelHeader* header = Headers[i].Get()) {
            if (static_cast<int>(i) == SelectedIndex)
                header->Select();
            else
                header->Deselect();
        }
    }
}

void TabbedPanel::OnSelect(int index) {
    if (index == SelectedIndex)
        return;
    ChangeTo(index);
}

void TabbedPanel::ForceOnSelect(int index) {
    ChangeTo(index);
}

void TabbedPanel::ChangeTo(int index) {
    TabbedPanelHeader* header = HeaderAt(index);
    TabbedPanelContent* page = PageAt(index);
    // Both halves are checked before anything changes, so a refused index leaves the shown tab as
    // it was. With 3 headers and 2 pages, index 2 finds a header but no page and stops here.
    if (!header || !page) {
        engine::Log::Warning("TabbedPanel " + Name() + " has no tab " + std::to_string(index));
        return;
    }
    // Hiding comes before showing because both may be the same tab: its Select then replaces the
    // fade that Deselect started, and the header ends selected.
    if (TabbedPanelHeader* shownHeader = HeaderAt(SelectedIndex))
        shownHeader->Deselect();
    if (TabbedPanelContent* shownPage = PageAt(SelectedIndex))
        shownPage->Exit(true);
    header->Select();
    page->Enter(true);
    // Stored before the event, so a listener that reads SelectedIndex sees the new tab, and one
    // that calls OnSelect with it returns at once.
    SelectedIndex = index;
    OnChange.Invoke(index);
}

TabbedPanelHeader* TabbedPanel::HeaderAt(int index) const {
    if (index < 0 || index >= static_cast<int>(Headers.size()))
        return nullptr;
    return Headers[static_cast<std::size_t>(index)].Get();
}

TabbedPanelContent* TabbedPanel::PageAt(int index) const {
    if (index < 0 || index >= static_cast<int>(ContentPanels.size()))
        return nullptr;
    return ContentPanels[static_cast<std::size_t>(index)].Get();
}

}  // namespace QuarnSoftware::UI::Tabs
