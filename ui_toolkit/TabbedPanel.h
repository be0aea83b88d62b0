#pragma once
// A row of tab headers over their content pages, matched by position. Clicking header i (a pointer
// click on its event trigger) shows page i with its entry and hides the shown page with its exit;
// the headers fade between their selected and deselected colours. At start the selected page enters
// and the others leave, silently.

#include <functional>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneEvent.h"
#include "ui_toolkit/TabbedPanelContent.h"
#include "ui_toolkit/TabbedPanelHeader.h"

namespace QuarnSoftware::UI::Tabs {

class TabbedPanel : public engine::Component {
    DUNMARCH_COMPONENT(TabbedPanel)
public:
    // Raised with the new tab index after every change. Calls configured in a scene run first, with
    // the argument they were configured with; listeners added in code then get the index.
    class ChangeTabEvent {
    public:
        engine::SceneEvent& Calls() { return m_Calls; }
        const engine::SceneEvent& Calls() const { return m_Calls; }
        engine::EventToken AddListener(std::function<void(int)> listener) {
            return m_Listeners.Subscribe(std::move(listener));
        }
        bool RemoveListener(engine::EventToken token) { return m_Listeners.Unsubscribe(token); }
        void Invoke(int index) const;

    private:
        engine::SceneEvent m_Calls;
        engine::Event<int> m_Listeners;
    };

    ChangeTabEvent OnChange;
    std::vector<engine::Handle<TabbedPanelHeader>> Headers;
    // Same length and order as Headers.
    std::vector<engine::Handle<TabbedPanelContent>> ContentPanels;
    int SelectedIndex = 0;

    // Shows tab index unless it is shown already. An index without a header and a page is refused
    // with a warning.
    void OnSelect(int index);
    // The same even for the shown tab, which then leaves and enters again.
    void ForceOnSelect(int index);
    int GetSelectedIndex() const { return SelectedIndex; }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void ChangeTo(int index);
    TabbedPanelHeader* HeaderAt(int index) const;
    TabbedPanelContent* PageAt(int index) const;
};

}  // namespace QuarnSoftware::UI::Tabs

template <>
struct engine::FieldCodec<QuarnSoftware::UI::Tabs::TabbedPanel::ChangeTabEvent> {
    // The scene form is that of a SceneEvent: a list of calls.
    static nlohmann::json Write(const QuarnSoftware::UI::Tabs::TabbedPanel::ChangeTabEvent& event,
                                WriteContext& context) {
        return FieldCodec<SceneEvent>::Write(event.Calls(), context);
    }
    static bool Read(QuarnSoftware::UI::Tabs::TabbedPanel::ChangeTabEvent& event, const nlohmann::json& json,
                     ReadContext& context) {
        return FieldCodec<SceneEvent>::Read(event.Calls(), json, context);
    }
};
