/*
 * Checks the component fields that a state writes when it is entered. A property names a component
 * type, a field and a JSON value, and the fixture puts both panel types in the global registry so
 * that their names can be found. Entry comes through the default state, a transition, the start of
 * a cross-fade, Play or a restart, and the panel's fields show whether the write took place.
 * Properties that cannot be applied are skipped: faults in the controller are errors logged once
 * per controller, faults on one object are warnings logged once per animator.
 */
#include <gtest/gtest.h>

#include "AnimationTestSupport.h"

using namespace testing_support;
using engine::LogLevel;

namespace {

// A panel whose fields the states write, and a type derived from it.
class TestPanel : public engine::Component {
    DUNMARCH_COMPONENT(TestPanel)
public:
    // Starts at a value that no state here writes, so 0.5 after a run means the field was left
    // alone.
    float Alpha = 0.5f;
    bool Open = false;
};

class TestFancyPanel : public TestPanel {
    DUNMARCH_COMPONENT(TestFancyPanel)
};

const engine::TypeInfo& TestPanel::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<TestPanel, engine::Component>("TestPanel", [](auto& t) {
            t.Field("Alpha", &TestPanel::Alpha);
            t.Field("Open", &TestPanel::Open);
        });
    return type;
}

const engine::TypeInfo& TestFancyPanel::StaticType() {
    // Registers no fields of its own, so Alpha and Open are reachable only through the base type.
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<TestFancyPanel, TestPanel>("TestFancyPanel", [](auto&) {});
    return type;
}

engine::StateProperty Sets(std::string component, std::string field, nlohmann::json value) {
    return {std::move(component), std::move(field), std::move(value)};
}

engine::ControllerState StateSetting(std::string name, std::vector<engine::StateProperty> properties) {
    engine::ControllerState state = State(std::move(name));
    state.Properties = std::move(properties);
    return state;
}

struct AnimatorPropertiesTest : AnimatorFixture {
    AnimatorPropertiesTest() {
        engine::TypeRegistry::Global().Add<TestPanel>();
        engine::TypeRegistry::Global().Add<TestFancyPanel>();
    }

    // "Hidden" (default) closes the panel, "Shown" opens it; "Show" / "Hide" triggers lead there.
    void UsePanelController(std::vector<engine::StateProperty> hidden, float fadeSeconds = 0) {
        auto show = Transition("Any", "Shown", {When("Show", "Trigger")});
        show.Duration = fadeSeconds;
        Use({Parameter("Show", "Trigger"), Parameter("Hide", "Trigger")},
            {Layer({StateSetting("Hidden", std::move(hidden)),
                    StateSetting("Shown", {Sets("TestPanel", "Alpha", 1), Sets("TestPanel", "Open", true)})},
                   {show, Transition("Any", "Hidden", {When("Hide", "Trigger")})})});
    }
};

TEST_F(AnimatorPropertiesTest, StatesWriteTheirPropertiesWhenEntered) {
    struct Case {
        const char* name;
        bool fancy;  // the object carries the derived type instead
        std::vector<const char*> triggers;
        float alpha;
        bool open;
    };
    const Case cases[] = {
        {"default state on start", false, {}, 0, false},
        {"trigger into Shown", false, {"Show"}, 1, true},
        {"and back to Hidden", false, {"Show", "Hide"}, 0, false},
        {"derived type is found by its base name", true, {"Show"}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& panelObject = world.CreateGameObject("Panel");
        engine::Animator& panelAnimator = panelObject.AddComponent<engine::Animator>();
        TestPanel& panel =
            c.fancy ? panelObject.AddComponent<TestFancyPanel>() : panelObject.AddComponent<TestPanel>();
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->Parameters = {Parameter("Show", "Trigger"), Parameter("Hide", "Trigger")};
        controller->Layers = {
            Layer({StateSetting("Hidden", {Sets("TestPanel", "Alpha", 0), Sets("TestPanel", "Open", false)}),
                   StateSetting("Shown", {Sets("TestPanel", "Alpha", 1), Sets("TestPanel", "Open", true)})},
                  {Transition("Any", "Shown", {When("Show", "Trigger")}),
                   Transition("Any", "Hidden", {When("Hide", "Trigger")})})};
        // Both values differ from what Hidden writes, so the case without triggers fails unless
        // the default state is applied. They are set before the controller because that case runs
        // no step: SetController itself has to do the write.
        panel.Alpha = 0.5f;
        panel.Open = true;
        panelAnimator.SetController(controller);
        // One step per trigger: Show has to be used up and Shown entered before Hide is set, or
        // the way back would not be tested.
        for (const char* trigger : c.triggers) {
            panelAnimator.SetTrigger(trigger);
            Steps(1);
        }
        EXPECT_FLOAT_EQ(panel.Alpha, c.alpha);
        EXPECT_EQ(panel.Open, c.open);
    }
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, ""), 0u);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, ""), 0u);
}

TEST_F(AnimatorPropertiesTest, DefaultStateIsWrittenAgainWhenTheAnimatorRestarts) {
    TestPanel& panel = object.AddComponent<TestPanel>();
    UsePanelController({Sets("TestPanel", "Alpha", 0)});
    animator.SetTrigger("Show");
    Steps(1);
    ASSERT_FLOAT_EQ(panel.Alpha, 1);
    // With KeepStateOnDisable not set, the round trip starts the animator over. It enters Hidden
    // again and writes Alpha, which the Show step had left at 1, without waiting for a step.
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(animator.CurrentStateName(), "Hidden");
    EXPECT_FLOAT_EQ(panel.Alpha, 0);
}

TEST_F(AnimatorPropertiesTest, CrossFadeWritesTheTargetAtItsStart) {
    TestPanel& panel = object.AddComponent<TestPanel>();
    UsePanelController({Sets("TestPanel", "Alpha", 0)}, 1.0f);
    animator.SetTrigger("Show");
    // One step covers 0.1 s of a 1 s fade, so the old state is still current while the values of
    // the new one are already in place. Code that reacts to a field can thus run ahead of
    // CurrentStateName.
    Steps(1);
    ASSERT_TRUE(animator.IsInTransition());
    EXPECT_EQ(animator.CurrentStateName(), "Hidden");
    EXPECT_FLOAT_EQ(panel.Alpha, 1);
}

TEST_F(AnimatorPropertiesTest, PlayWritesTheStateItJumpsTo) {
    TestPanel& panel = object.AddComponent<TestPanel>();
    UsePanelController({Sets("TestPanel", "Alpha", 0)});
    // No step follows, so Play has to write the values itself.
    animator.Play("Shown");
    EXPECT_FLOAT_EQ(panel.Alpha, 1);
    EXPECT_TRUE(panel.Open);
}

TEST_F(AnimatorPropertiesTest, UnusablePropertiesAreReportedOnceAndSkipped) {
    struct Case {
        const char* name;
        engine::StateProperty property;
        const char* error;
    };
    const Case cases[] = {
        {"unknown component", Sets("NoSuchPanel", "Alpha", 0),
         "Layers[0].States[0].Properties[0].Component: unknown component type 'NoSuchPanel'; skipped"},
        {"unknown field", Sets("TestPanel", "Opacity", 0),
         "Layers[0].States[0].Properties[0].Field: 'TestPanel' has no field 'Opacity'; skipped"},
        {"field unknown to the derived type and its base", Sets("TestFancyPanel", "Glow", 0),
         "Layers[0].States[0].Properties[0].Field: 'TestFancyPanel' has no field 'Glow'; skipped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The capture belongs to the fixture and lives through all cases, so it is emptied to keep
        // the counts per case.
        log.Clear();
        engine::GameObject& panelObject = world.CreateGameObject("Panel");
        TestPanel& panel = panelObject.AddComponent<TestPanel>();
        engine::Animator& first = panelObject.AddComponent<engine::Animator>();
        // Shares the controller, and so its graph, with the first animator. Its object has no
        // TestPanel, but that gives a warning and leaves the error counts alone.
        engine::Animator& second = world.CreateGameObject("Other").AddComponent<engine::Animator>();
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->Layers = {
            Layer({StateSetting("Hidden", {c.property, Sets("TestPanel", "Alpha", 0.25f)})}, {})};
        first.SetController(controller);
        second.SetController(controller);
        Steps(2);
        // The controller was set in code, so messages name it after the object it was first set
        // on, Panel and not Other.
        EXPECT_EQ(log.CountContaining(LogLevel::Error,
                                      std::string("AnimatorController 'set in code on 'Panel'': ") + c.error),
                  1u);
        EXPECT_EQ(log.CountContaining(LogLevel::Error, "Properties[0]"), 1u);  // once for both animators
        EXPECT_FLOAT_EQ(panel.Alpha, 0.25f);  // the usable property still applies
    }
}

TEST_F(AnimatorPropertiesTest, MissingComponentOrUnfitValueIsWarnedOncePerAnimator) {
    struct Case {
        const char* name;
        bool withPanel;
        nlohmann::json alpha;
        const char* warning;
    };
    const Case cases[] = {
        {"no such component on the object", false, 0,
         "state 'Hidden' sets TestPanel.Alpha but the object has no TestPanel"},
        {"value of another type", true, "clear",
         "state 'Hidden' sets TestPanel.Alpha to \"clear\", which does not fit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        engine::GameObject& panelObject = world.CreateGameObject("Panel");
        // Null stands for the case without a panel, and the field check at the end is skipped for
        // it.
        TestPanel* panel = c.withPanel ? &panelObject.AddComponent<TestPanel>() : nullptr;
        engine::Animator& panelAnimator = panelObject.AddComponent<engine::Animator>();
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->Parameters = {Parameter("Again", "Trigger")};
        controller->Layers = {Layer({StateSetting("Hidden", {Sets("TestPanel", "Alpha", c.alpha)})},
                                    {Transition("Any", "Hidden", {When("Again", "Trigger")})})};
        panelAnimator.SetController(controller);
        // Entering Hidden as the default state already tries the write once. The trigger asks for
        // Hidden again, so a warning per attempt instead of per animator would raise the count
        // above 1.
        panelAnimator.SetTrigger("Again");
        Steps(2);
        EXPECT_EQ(log.CountContaining(LogLevel::Warning, std::string("Animator on 'Panel': ") + c.warning),
                  1u);
        // The read's own error for the unfit value, once.
        EXPECT_EQ(log.CountContaining(LogLevel::Error, "Animator on 'Panel'"), c.withPanel ? 1u : 0u);
        if (panel) {
            EXPECT_FLOAT_EQ(panel->Alpha, 0.5f);
        }
    }
}

}  // namespace
