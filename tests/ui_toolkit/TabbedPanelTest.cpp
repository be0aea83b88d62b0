/*
 * Tests a tabbed panel that pairs each header with a content page by index. A click or a call
 * selects an index; the old page then leaves, the new one enters, the headers fade between two
 * colours and OnChange reports the index. The fixture assembles three tabs on an inactive panel,
 * and Start picks the first tab and activates it. Page movement is read from animator triggers,
 * sound from the audio sources and fades from the background colour after enough frames.
 */
#include "ui_toolkit/TabbedPanel.h"

#include "ToolkitWorld.h"
#include "engine/ui/EventTrigger.h"

namespace QuarnSoftware::Testing {
namespace {

using UI::Tabs::TabbedPanel;
using UI::Tabs::TabbedPanelContent;
using UI::Tabs::TabbedPanelHeader;

const engine::Color kSelected = engine::colors::kRed;
const engine::Color kDeselected = engine::colors::kBlue;

class TabbedPanelTest : public ToolkitWorld {
protected:
    TabbedPanelTest() {
        engine::GameObject& object = Make("Modes");
        // The panel must stay inactive while its lists are filled, because activation is what sets
        // it going with the headers, pages and index it then has.
        object.SetActive(false);
        panel = &object.AddComponent<TabbedPanel>();
        for (int i = 0; i < 3; ++i) {
            const std::string name = "Tab " + std::to_string(i);
            headers.push_back(&MakeHeader(name));
            // The clips are set before the page's hooks run. They last 0.3 s, long enough for
            // Sounding to find them playing right after a click.
            pages.push_back(&MakePage<TabbedPanelContent>(name + " Page", 0, [&](TabbedPanelContent& page) {
                page.EntryClip = Clip("In", 0.3f);
                page.ExitClip = Clip("Out", 0.3f);
            }));
            panel->Headers.emplace_back(headers.back());
            panel->ContentPanels.emplace_back(pages.back());
        }
        panel->OnChange.AddListener([this](int index) { changes.push_back(index); });
    }

    TabbedPanelHeader& MakeHeader(const std::string& name) {
        engine::GameObject& object = Make(name + " Header");
        auto& header = object.AddComponent<TabbedPanelHeader>();
        header.BackgroundImage = &object.AddComponent<engine::Image>();
        header.TitleText = &Make(name + " Title", {0, 0}, {100, 40}, &object).AddComponent<engine::Text>();
        header.SetTitle(name);
        header.SelectedColor = kSelected;
        header.DeselectedColor = kDeselected;
        // Click raises the pointer event on this component, so a header without it could not be
        // clicked in these tests.
        object.AddComponent<engine::EventTrigger>();
        return header;
    }

    // The index has to be set before activation, which shows the selected tab. A test that changes
    // a header's settings does so before this call.
    void Start(int selectedIndex = 0) {
        panel->SelectedIndex = selectedIndex;
        panel->GetGameObject().SetActive(true);
        Frames(1);
    }
    void Click(int index) {
        headers[static_cast<std::size_t>(index)]->GetGameObject().GetComponent<engine::EventTrigger>()->Raise(
            engine::EventTriggerType::PointerClick);
    }
    engine::Color Background(int index) const {
        return headers[static_cast<std::size_t>(index)]->BackgroundImage->GetColor();
    }
    // Reading also clears the trigger, so a test may call this or Left as a bare statement to
    // discard an earlier one.
    bool Entered(int index) {
        return TakeTrigger(AnimatorOf(*pages[static_cast<std::size_t>(index)]), "SlideInLeft");
    }
    bool Left(int index) {
        return TakeTrigger(AnimatorOf(*pages[static_cast<std::size_t>(index)]), "SlideOutLeft");
    }
    bool Sounding(int index) { return AudioOf(*pages[static_cast<std::size_t>(index)]).IsPlaying(); }

    TabbedPanel* panel = nullptr;
    std::vector<TabbedPanelHeader*> headers;
    std::vector<TabbedPanelContent*> pages;
    std::vector<int> changes;
};

TEST_F(TabbedPanelTest, AtStartTheSelectedTabEntersAndTheOthersLeaveSilently) {
    Start(1);
    EXPECT_FALSE(Entered(0));
    EXPECT_TRUE(Left(0));
    EXPECT_TRUE(Entered(1));
    EXPECT_TRUE(Left(2));
    // The pages have clips, so silence here comes from the way the panel starts and not from
    // missing sounds.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(Sounding(i)) << i;
    RunFor(0.3f);
    EXPECT_EQ(Background(1), kSelected);
    EXPECT_EQ(Background(0), kDeselected);
    EXPECT_EQ(Background(2), kDeselected);
    // Showing the first tab is not a change, so listeners hear nothing until a later selection.
    EXPECT_TRUE(changes.empty());
}

TEST_F(TabbedPanelTest, ClickingAHeaderShowsItsTabWithSound) {
    Start(0);
    RunFor(0.3f);
    Entered(0);
    Click(2);
    EXPECT_TRUE(Left(0));
    EXPECT_TRUE(Sounding(0));
    EXPECT_TRUE(Entered(2));
    EXPECT_TRUE(Sounding(2));
    EXPECT_EQ(panel->GetSelectedIndex(), 2);
    EXPECT_EQ(changes, std::vector<int>{2});
    RunFor(0.3f);
    EXPECT_EQ(Background(2), kSelected);
    EXPECT_EQ(Background(0), kDeselected);
}

TEST_F(TabbedPanelTest, ClickingTheShownTabDoesNothingButForcingReplaysIt) {
    Start(0);
    RunFor(0.3f);
    // Both calls clear what the start left behind; the checks after the click then see only
    // triggers set by the click.
    Entered(0);
    Left(0);
    Click(0);
    EXPECT_FALSE(Entered(0));
    EXPECT_FALSE(Left(0));
    EXPECT_TRUE(changes.empty());

    // Forcing skips the test for the same index. The page is both the old and the new one, so it
    // gets the exit and the entry trigger, and OnChange reports 0 again.
    panel->ForceOnSelect(0);
    EXPECT_TRUE(Left(0));
    EXPECT_TRUE(Entered(0));
    EXPECT_EQ(changes, std::vector<int>{0});
    RunFor(0.3f);
    EXPECT_EQ(Background(0), kSelected) << "the header fades out and in again, the last call winning";
}

TEST_F(TabbedPanelTest, ANewClickReplacesAFadeInProgress) {
    Start(0);
    RunFor(0.1f);
    const engine::Color halfway = Background(0);
    EXPECT_NE(halfway, kSelected);
    EXPECT_NE(halfway, kDeselected);
    // No frame runs between the click and the two checks, so they see the first colour of each new
    // fade. Header 0 jumps from its halfway colour to the selected one instead of fading on from
    // where it was.
    Click(1);
    EXPECT_EQ(Background(0), kSelected) << "the fade-out starts from the selected colour";
    EXPECT_EQ(Background(1), kDeselected) << "the fade-in starts from the deselected colour";
    // This is 12 frames of 0.02 s, enough for both new fades to finish.
    RunFor(0.24f);
    EXPECT_EQ(Background(0), kDeselected);
    EXPECT_EQ(Background(1), kSelected);
    // The fade-in of header 0 was cut short, yet its handle must be empty afterwards.
    EXPECT_FALSE(headers[0]->FadeInCoroutine);
}

TEST_F(TabbedPanelTest, AnIndexWithoutATabIsRefused) {
    Start(0);
    // With tabs 0 to 2, these are the nearest indices outside the range on either side. The log is
    // cleared in each round so that one warning is counted per index.
    for (int index : {-1, 3}) {
        SCOPED_TRACE(index);
        log.Clear();
        panel->OnSelect(index);
        EXPECT_EQ(
            log.Count(engine::LogLevel::Warning, "TabbedPanel Modes has no tab " + std::to_string(index)),
            1u);
        EXPECT_EQ(panel->GetSelectedIndex(), 0);
        EXPECT_TRUE(changes.empty());
    }
}

TEST_F(TabbedPanelTest, ConfiguredCallsRunWithTheListeners) {
    int configured = 0;
    auto& recorder = Make("Recorder").AddComponent<UI::Utility::Page>();
    recorder.PrePushAction.AddListener([&] { ++configured; });
    recorder.EntryMode = UI::Utility::UIAnimationConstants::EntryMode::DO_NOTHING;
    // A page serves as the recorder: the call finds Enter by name and passes true, and the page's
    // own action list counts the entry. It has no animator, hence the entry mode above. The start
    // raises no change, so the count of 1 comes from OnSelect alone.
    panel->OnChange.Calls().AddCall(recorder, "Enter", true);
    Start(0);
    panel->OnSelect(1);
    EXPECT_EQ(configured, 1);
    EXPECT_EQ(changes, std::vector<int>{1});
}

TEST_F(TabbedPanelTest, HeadersCompareByTitle) {
    TabbedPanelHeader& copy = MakeHeader("Tab 0");
    EXPECT_TRUE(headers[0]->Equals(copy));
    EXPECT_FALSE(headers[1]->Equals(copy));
    // This header has no title text component, so SetTitle has nowhere to write and the title
    // reads back as empty.
    auto& untitled = Make("Untitled").AddComponent<TabbedPanelHeader>();
    untitled.SetTitle("ignored");
    EXPECT_EQ(untitled.GetTitleText(), "");
}

TEST_F(TabbedPanelTest, AZeroDurationShowsTheColourAtOnce) {
    headers[0]->AnimateBackgroundColorDuration = 0;
    Start(0);
    // With no duration the colour must be right as soon as the call returns, so no frame is
    // stepped before the checks.
    headers[0]->Deselect();
    EXPECT_EQ(Background(0), kDeselected);
    headers[0]->Select();
    EXPECT_EQ(Background(0), kSelected);
}

}  // namespace
}  // namespace QuarnSoftware::Testing
