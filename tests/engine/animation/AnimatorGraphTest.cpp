/*
 * Checks how a controller, built in code or read from JSON, becomes the AnimatorGraph that an
 * animator runs. Bad entries are either dropped or replaced by a usable value, and the fault is
 * logged with the path of its field, so the tests compare both the resulting graph and the error
 * text. The graph is cached per controller and not carried over to a copy. The asset tests at the
 * end go the whole way from a JSON file to a loaded controller and a running animator.
 */
#include <gtest/gtest.h>

#include "AnimationTestSupport.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/animation/AnimatorGraph.h"
#include "tests/engine/core/TempAssets.h"

using namespace testing_support;
using engine::AnimatorController;
using engine::AnimatorGraph;
using engine::LogLevel;

namespace {

AnimatorController Controller(std::vector<engine::ControllerParameter> parameters,
                              std::vector<engine::ControllerLayer> layers) {
    AnimatorController controller;
    controller.Parameters = std::move(parameters);
    controller.Layers = std::move(layers);
    return controller;
}

TEST(AnimatorGraphTest, BadTransitionsAreReportedAndDropped) {
    struct Case {
        const char* name;
        engine::ControllerTransition transition;
        const char* error;
    };
    // Every case is the only transition of an otherwise valid layer, so the paths start with
    // Layers[0].Transitions[0]. Go is a Trigger and Walk a Bool, which is why Greater fails on
    // Walk and IfNot on Go. In the two-condition case the first condition is sound, yet the whole
    // transition goes; kept with one condition, it would fire more easily than it was written to.
    const Case cases[] = {
        {"unknown target", Transition("Idle", "Nowhere", {When("Go", "Trigger")}),
         "Layers[0].Transitions[0].To: unknown state 'Nowhere'"},
        {"unknown source", Transition("Elsewhere", "Idle", {When("Go", "Trigger")}),
         "Layers[0].Transitions[0].From: unknown state 'Elsewhere'"},
        {"unknown parameter", Transition("Idle", "Run", {When("Ghost", "Trigger")}),
         "Layers[0].Transitions[0].Conditions[0]: unknown parameter 'Ghost'; transition dropped"},
        {"unknown mode", Transition("Idle", "Run", {When("Walk", "Sometimes")}),
         "Layers[0].Transitions[0].Conditions[0]: unknown mode 'Sometimes'; transition dropped"},
        {"mode of another type", Transition("Idle", "Run", {When("Walk", "Greater", 1)}),
         "Layers[0].Transitions[0].Conditions[0]: mode 'Greater' does not fit the Bool parameter 'Walk'; "
         "transition dropped"},
        {"one bad condition of two", Transition("Idle", "Run", {When("Go", "Trigger"), When("Go", "IfNot")}),
         "Layers[0].Transitions[0].Conditions[1]: mode 'IfNot' does not fit the Trigger parameter 'Go'; "
         "transition dropped"},
        {"fires every frame", Transition("Idle", "Run", {}),
         "Layers[0].Transitions[0]: neither conditions nor an exit time; transition dropped"},
        {"negative exit time", ExitTransition("Idle", "Run", -1),
         "Layers[0].Transitions[0].ExitTime: must be 0 or more"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        auto controller = Controller({Parameter("Go", "Trigger"), Parameter("Walk", "Bool")},
                                     {Layer({State("Idle"), State("Run")}, {c.transition})});
        AnimatorGraph graph = AnimatorGraph::Build(controller, "Ghoul");
        EXPECT_TRUE(graph.Layers()[0].transitions.empty());
        EXPECT_EQ(log.CountContaining(LogLevel::Error, std::string("AnimatorController 'Ghoul': ") + c.error),
                  1u);
    }
}

TEST(AnimatorGraphTest, ImpossibleValuesAreReplacedAndReported) {
    engine::LogCapture log;
    auto broken = State("Broken", 0);
    broken.Speed = -2;
    // Only the third event survives: the first has a negative time and the second names no
    // function.
    broken.Events = {At(-0.5f, "Hit"), At(0.5f, ""), At(0.5f, "Hit")};
    auto fade = Transition("Idle", "Broken", {When("Go", "Trigger")});
    fade.Duration = -1;
    auto layer = Layer({State("Idle"), broken, State("Idle")}, {fade});
    layer.DefaultState = "Missing";
    AnimatorGraph graph = AnimatorGraph::Build(Controller({Parameter("Go", "Trigger")}, {layer}), "Ghoul");

    const auto& states = graph.Layers()[0].states;
    ASSERT_EQ(states.size(), 2u);  // the duplicate "Idle" is left out
    EXPECT_EQ(states[1].length, 1);
    EXPECT_EQ(states[1].speed, 1);
    ASSERT_EQ(states[1].events.size(), 1u);
    // A default state name that matches nothing falls back to index 0, the first Idle.
    EXPECT_EQ(graph.Layers()[0].defaultState, 0);
    // A negative duration only costs the fade: the transition stays with duration 0, where an
    // unknown state or parameter would have dropped it.
    EXPECT_EQ(graph.Layers()[0].transitions.at(0).duration, 0);
    // Indexes in the messages count entries as written in the controller, so the duplicate Idle is
    // States[2] although the graph holds just two states.
    for (const char* error :
         {"Layers[0].States[1].Length: must be above 0 seconds; using 1",
          "Layers[0].States[1].Speed: must be 0 or more; using 1",
          "Layers[0].States[1].Events[0].NormalizedTime: must be 0 or more",
          "Layers[0].States[1].Events[1]: event without a function",
          "Layers[0].States[2]: duplicate state 'Idle'", "Layers[0].DefaultState: unknown state 'Missing'",
          "Layers[0].Transitions[0].Duration: must be 0 or more seconds; using 0"}) {
        EXPECT_EQ(log.CountContaining(LogLevel::Error, error), 1u) << error;
    }
}

TEST(AnimatorGraphTest, ParameterDefaultsMustFitTheirType) {
    engine::LogCapture log;
    AnimatorGraph graph =
        AnimatorGraph::Build(Controller({Parameter("Open", "Bool", true), Parameter("Speed", "Float", 0.5),
                                         Parameter("Count", "Int", 3), Parameter("Flag", "Bool", 3),
                                         Parameter("Aim", "Vector"), Parameter("Open", "Int")},
                                        {}),
                             "Menu");
    const auto& parameters = graph.Parameters();
    // Six go in and four stay: Vector and the second Open are dropped, while Flag is kept with
    // false because its default of 3 does not fit a Bool.
    ASSERT_EQ(parameters.size(), 4u);
    EXPECT_TRUE(parameters[0].initial.boolValue);
    EXPECT_FLOAT_EQ(parameters[1].initial.floatValue, 0.5f);
    EXPECT_EQ(parameters[2].initial.intValue, 3);
    EXPECT_FALSE(parameters[3].initial.boolValue);
    EXPECT_TRUE(log.Contains(
        LogLevel::Error, "AnimatorController 'Menu': Parameters[3].Default: does not fit a Bool parameter"));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "AnimatorController 'Menu': Parameters[4]: unknown parameter type 'Vector'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "AnimatorController 'Menu': Parameters[5]: duplicate parameter 'Open'"));
}

TEST(AnimatorGraphTest, GraphIsBuiltOnceAndNotShared) {
    engine::LogCapture log;
    // The length of -1 logs an error whenever a graph is built from it, which turns the error
    // count at the end into a count of builds.
    auto controller = Controller({}, {Layer({State("Idle", -1)}, {})});
    const AnimatorGraph& first = controller.Graph("Ghoul");
    EXPECT_EQ(&controller.Graph("Ghoul"), &first);
    AnimatorController copy = controller;
    // Had the copy taken the cached graph along, this change would not show and the length below
    // would be 1, the replacement for -1, instead of 2.
    copy.Layers[0].States[0].Length = 2;
    EXPECT_EQ(copy.Graph("copy").Layers()[0].states[0].length, 2);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "Length: must be above 0"), 1u);
}

struct ControllerAssetTest : ::testing::Test {
    ControllerAssetTest() { engine::RegisterAnimationTypes(); }
    engine::LogCapture log;
    // Must come before the world, whose configuration is built from the asset root.
    TempAssets assets;
    engine::World world{engine::WorldConfig{assets.Root()}};
    engine::AnimationSystem& system = world.AddSystem<engine::AnimationSystem>(world);
};

TEST_F(ControllerAssetTest, AnimatorPlaysAControllerNamedByItsField) {
    assets.WriteJson(
        "anim/Boss.json",
        {
            {"type", "AnimatorController"},
            {"Parameters",
             {{{"Name", "Attack"}, {"Type", "Trigger"}},
              {{"Name", "Walk"}, {"Type", "Bool"}, {"Default", true}}}},
            {"Layers",
             {{{"Name", "Base"},
               {"DefaultState", "Chase"},
               {"States",
                {{{"Name", "Chase"}, {"Loop", true}},
                 {{"Name", "Attack"},
                  {"Length", 0.5},
                  {"Events", {{{"NormalizedTime", 1}, {"Function", "EndAttack"}, {"IntArgument", 3}}}}}}},
               {"Transitions",
                {{{"From", "Any"},
                  {"To", "Attack"},
                  {"Conditions", {{{"Parameter", "Attack"}, {"Mode", "Trigger"}}}}},
                 {{"From", "Attack"}, {"To", "Chase"}, {"HasExitTime", true}}}}}}},
        });
    auto& boss = world.CreateGameObject("Mummy");
    auto& animator = boss.AddComponent<engine::Animator>();
    auto& recorder = boss.AddComponent<AnimationRecorder>();
    // Goes through the type description and gives the asset path without .json. The controller has
    // to be loaded and started by this alone, since Chase and the default of Walk are checked
    // before the first step.
    ASSERT_TRUE(engine::Animator::StaticType().Find(&animator, "Controller").Set("anim/Boss"));

    EXPECT_EQ(animator.CurrentStateName(), "Chase");
    EXPECT_TRUE(animator.GetBool("Walk"));
    animator.SetTrigger("Attack");
    // The first step enters Attack at 0 and the other five bring it to 0.5 s, its full length. The
    // event at normalized time 1 and the exit transition both come due in that sixth step, so
    // Chase is current again and EndAttack has arrived once.
    for (int i = 0; i < 6; ++i)
        world.Step(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Chase");
    auto ended = std::count_if(recorder.calls.begin(), recorder.calls.end(),
                               [](const auto& call) { return call.what == "EndAttack:3"; });
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, ""), 0u);
}

TEST_F(ControllerAssetTest, EventArgumentThatIsNotAnIntegerIsReportedWithItsField) {
    assets.WriteJson(
        "anim/Bad.json",
        {
            {"type", "AnimatorController"},
            {"Layers",
             {{{"States", {{{"Name", "A"}, {"Events", {{{"Function", "Hit"}, {"IntArgument", "two"}}}}}}}}}},
        });
    auto controller = world.Assets().Load<AnimatorController>("anim/Bad");
    ASSERT_TRUE(controller);
    // A bad argument costs only that one value: the controller still loads and the event stays in
    // place without it.
    EXPECT_FALSE(controller->Layers[0].States[0].Events[0].IntArgument.value.has_value());
    EXPECT_TRUE(log.Contains(
        LogLevel::Error,
        "anim/Bad: field 'Layers[0].States[0].Events[0].IntArgument': expected an integer or null"));
}

}  // namespace
