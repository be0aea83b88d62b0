/*
 * Calls Enter and Exit on single pages without a MenuController and checks the animator trigger,
 * the action lists, the audio source and the log. Mode and side pick the trigger, and a page sound
 * switches its source on and schedules the switch-off for 0.1 s after the clip ends. The timed
 * tests step the clock to either side of that moment. The last tests cover creation, methods
 * called by name and a page that lacks an animator and an audio source.
 */
#include "ui_toolkit/Page.h"

#include "ToolkitWorld.h"

namespace QuarnSoftware::Testing {
namespace {

using UI::Utility::Page;
using Mode = UI::Utility::UIAnimationConstants::EntryMode;
using Side = UI::Utility::UIAnimationConstants::Direction;

// Lists the triggers of the different modes together, so comparing the result with a single name
// also proves that no other page trigger was set.
const std::vector<std::string> kPageTriggers = {
    "SlideInTop",     "SlideInRight", "SlideInBottom", "SlideInLeft", "SlideOutTop", "SlideOutRight",
    "SlideOutBottom", "SlideOutLeft", "ZoomIn",        "ZoomOut",     "FadeIn",      "FadeOut"};

class PageTest : public ToolkitWorld {
protected:
    // The page triggers that are set now (and clears them).
    static std::vector<std::string> TakeTriggers(engine::Animator& animator) {
        std::vector<std::string> set;
        for (const std::string& trigger : kPageTriggers) {
            if (TakeTrigger(animator, trigger))
                set.push_back(trigger);
        }
        return set;
    }
};

// Slide triggers carry the side in their name, while zoom and fade triggers do not, so those two
// modes are tried with one side each.
TEST_F(PageTest, EntriesAndExitsSetTheTriggerOfTheirModeAndSide) {
    struct Case {
        Mode mode;
        Side side;
        bool entry;
        std::string trigger;
    };
    const std::vector<Case> cases = {
        {Mode::SLIDE, Side::TOP, true, "SlideInTop"},
        {Mode::SLIDE, Side::RIGHT, true, "SlideInRight"},
        {Mode::SLIDE, Side::BOTTOM, true, "SlideInBottom"},
        {Mode::SLIDE, Side::LEFT, true, "SlideInLeft"},
        {Mode::SLIDE, Side::TOP, false, "SlideOutTop"},
        {Mode::SLIDE, Side::RIGHT, false, "SlideOutRight"},
        {Mode::SLIDE, Side::BOTTOM, false, "SlideOutBottom"},
        {Mode::SLIDE, Side::LEFT, false, "SlideOutLeft"},
        {Mode::ZOOM, Side::LEFT, true, "ZoomIn"},
        {Mode::ZOOM, Side::LEFT, false, "ZoomOut"},
        {Mode::FADE, Side::TOP, true, "FadeIn"},
        {Mode::FADE, Side::TOP, false, "FadeOut"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trigger);
        Page& page = MakePage("Page " + c.trigger, 0, [&](Page& p) {
            p.EntryMode = p.ExitMode = c.mode;
            p.EntryDirection = p.ExitDirection = c.side;
        });
        c.entry ? page.Enter(false) : page.Exit(false);
        EXPECT_EQ(TakeTriggers(AnimatorOf(page)), std::vector<std::string>{c.trigger});
    }
}

// Sound is asked for both times and no clip is assigned, yet the source stays off and nothing is
// logged: without an animation the page never gets as far as its clip. Enter still raises
// PrePushAction and Exit still raises PrePopAction.
TEST_F(PageTest, DoNothingRaisesOnlyTheListOfItsSide) {
    int prePush = 0;
    int prePop = 0;
    Page& page = MakePage("Quiet", 0, [](Page& p) { p.EntryMode = p.ExitMode = Mode::DO_NOTHING; });
    page.PrePushAction.AddListener([&] { ++prePush; });
    page.PrePopAction.AddListener([&] { ++prePop; });
    page.Enter(true);
    EXPECT_EQ(prePush, 1);
    EXPECT_EQ(prePop, 0);
    page.Exit(true);
    EXPECT_EQ(prePop, 1);
    EXPECT_TRUE(TakeTriggers(AnimatorOf(page)).empty());
    EXPECT_FALSE(AudioOf(page).Enabled());
    EXPECT_TRUE(log.Entries().empty()) << "no clip warning without an animation";
}

// The clip is checked whatever playAudio says, so a silent entry or exit warns as well. The
// warning does not stop the animation.
TEST_F(PageTest, AMissingClipIsReportedWhetherOrNotSoundWasAskedFor) {
    struct Case {
        bool playAudio;
        bool entry;
        std::string warning;
    };
    const std::vector<Case> cases = {
        {true, true, "Entry Clip is not assigned - cannot play audio"},
        {false, true, "Entry Clip is not assigned - cannot play audio"},
        {true, false, "Exit Clip is not assigned - cannot play audio"},
        {false, false, "Exit Clip is not assigned - cannot play audio"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning + (c.playAudio ? " with sound" : " without sound"));
        // Two cases share each warning text, so without clearing, the second of them would count
        // 2.
        log.Clear();
        Page& page = MakePage("Mute");
        c.entry ? page.Enter(c.playAudio) : page.Exit(c.playAudio);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, c.warning), 1u);
        EXPECT_EQ(TakeTriggers(AnimatorOf(page)).size(), 1u) << "the animation still runs";
    }
}

TEST_F(PageTest, TheAudioSourceIsOnOnlyWhileAPageSoundPlays) {
    Page& page = MakePage("Store", 0, [&](Page& p) { p.EntryClip = Clip("Whoosh", 0.5f); });
    Frames(1);
    engine::AudioSource& audio = AudioOf(page);
    EXPECT_FALSE(audio.PlayOnAwake);
    EXPECT_FALSE(audio.Loop);
    EXPECT_EQ(audio.SpatialBlend(), 0.0f);

    page.Enter(false);
    EXPECT_FALSE(audio.Enabled()) << "a silent entry leaves the source off";
    page.Enter(true);
    EXPECT_TRUE(audio.Enabled());
    EXPECT_TRUE(audio.IsPlaying());
    // The clip ends at 0.5 s and the switch-off is due at 0.6 s. At 0.56 s the source must still
    // be on although the clip is over; at 0.66 s it must be off.
    RunFor(0.56f);
    EXPECT_TRUE(audio.Enabled());
    RunFor(0.1f);
    EXPECT_FALSE(audio.Enabled()) << "off 0.1 s after the clip";
}

// The entry at 0 s schedules a switch-off for 0.6 s, the exit at 0.2 s one for 0.8 s. The checks
// fall at 0.7, 0.76 and 0.82 s: on, on, off. If the first switch-off survived, it would cut the
// exit sound short.
TEST_F(PageTest, ASecondSoundCancelsTheFirstSwitchOff) {
    Page& page = MakePage("Store", 0, [&](Page& p) {
        p.EntryClip = Clip("In", 0.5f);
        p.ExitClip = Clip("Out", 0.5f);
    });
    Frames(1);
    engine::AudioSource& audio = AudioOf(page);
    page.Enter(true);
    RunFor(0.2f);
    page.Exit(true);
    RunFor(0.5f);
    EXPECT_TRUE(audio.Enabled()) << "the first switch-off (0.6 s after the entry) was cancelled";
    RunFor(0.06f);
    EXPECT_TRUE(audio.Enabled());
    RunFor(0.06f);
    EXPECT_FALSE(audio.Enabled());
}

TEST_F(PageTest, CreationSwitchesOffOnlyTheWidgetsActiveThen) {
    engine::GameObject& object = Make("Settings", {0, 0}, {800, 600});
    // Inactive until both buttons exist, so that the page's creation, which runs at
    // SetActive(true), finds them.
    object.SetActive(false);
    auto& shown = Make("Shown", {0, 0}, {100, 40}, &object).AddComponent<engine::Button>();
    engine::GameObject& hiddenObject = Make("Hidden", {0, 100}, {100, 40}, &object);
    hiddenObject.SetActive(false);
    auto& hidden = hiddenObject.AddComponent<engine::Button>();
    object.AddComponent<Page>();
    object.SetActive(true);
    EXPECT_FALSE(shown.Enabled());
    // The hidden button keeps its enabled flag, since creation looks at active widgets only. It
    // still cannot take the focus while its object is inactive, hence the empty list of
    // selectables below.
    EXPECT_TRUE(hidden.Enabled());
    EXPECT_TRUE(events->AllSelectables().empty());
}

TEST_F(PageTest, PostActionsAreRaisedByAnimationEventsByName) {
    Page& page = MakePage("Profile");
    int pushed = 0;
    int popped = 0;
    page.PostPushAction.AddListener([&] { ++pushed; });
    page.PostPopAction.AddListener([&] { ++popped; });
    const engine::TypeInfo& type = page.Type();
    // Animation events know these methods by name alone, so renaming one breaks the clips that
    // call it without any compile error. CallMethod returning true shows that the name is
    // registered.
    EXPECT_TRUE(type.CallMethod(page.FieldObject(), "CallPostPushAction"));
    EXPECT_TRUE(type.CallMethod(page.FieldObject(), "CallPostPopAction"));
    EXPECT_TRUE(type.CallMethod(page.FieldObject(), "SetExitOnNewPagePush", true));
    EXPECT_EQ(pushed, 1);
    EXPECT_EQ(popped, 1);
    EXPECT_TRUE(page.ExitOnNewPagePush);
    page.Enter(false);
    EXPECT_EQ(pushed, 1) << "the stack never raises the post-push list itself";
}

TEST_F(PageTest, APageWithoutAnimatorOrAudioSourceStillEntersWithItsSound) {
    engine::GameObject& object = Make("Bare");
    Page& page = object.AddComponent<Page>();
    // A missing clip would log a warning and spoil the check for an empty log.
    page.EntryClip = Clip("In", 0.3f);
    int prePush = 0;
    page.PrePushAction.AddListener([&] { ++prePush; });
    page.Enter(true);
    // Runs past 0.4 s, when the switch-off for a 0.3 s clip is due, so that delayed step is
    // covered for a bare page too.
    RunFor(0.5f);
    EXPECT_EQ(prePush, 1);
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
}  // namespace QuarnSoftware::Testing
