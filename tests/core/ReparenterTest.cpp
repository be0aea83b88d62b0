/*
 * Checks when a Reparenter moves its object to the target parent, and where it lands there. Make
 * builds an object under home with up to two conditions that are rigged to give a chosen answer,
 * then activates it, which runs the check once. Tests that need other settings put the object back
 * under home and call CheckReparent themselves. The preference condition is also tested alone,
 * against stored values.
 */
#include "core/Reparenter.h"

#include <optional>

#include "RuntimeFixture.h"
#include "core/Utils.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using QuarnSoftware::Utility::PlatformReparentCondition;
using QuarnSoftware::Utility::PlayerPrefsReparentCondition;
using QuarnSoftware::Utility::Reparenter;

class ReparenterTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // The platform condition in Make is rigged around this device type, so the two must be
        // changed together.
        engine::Application::Of(world).SetDeviceType(engine::DeviceType::Handheld);
    }

    // Conditions: nullopt = absent, else the answer it is set up to give.
    Reparenter& Make(bool allMustBeTrue, std::optional<bool> platform, std::optional<bool> prefs) {
        Reparenter& reparenter = Prepare<Reparenter>("Joystick");
        engine::GameObject& object = reparenter.GetGameObject();
        object.GetTransform().SetParent(&home.GetTransform());
        reparenter.TargetParent = &target;
        reparenter.AllConditionsMustBeTrue = allMustBeTrue;
        // Tests whether a value is present, not whether it is true; a condition that answers false
        // is still added.
        if (platform) {
            auto& condition = object.AddComponent<PlatformReparentCondition>();
            // Listing the current device makes the condition true; listing only another one makes
            // it false.
            condition.Platforms = {*platform ? engine::DeviceType::Handheld : engine::DeviceType::Desktop};
            reparenter.PlatformCondition = &condition;
        }
        if (prefs) {
            auto& condition = object.AddComponent<PlayerPrefsReparentCondition>();
            condition.Key = "LeftHanded";
            // Nothing here stores this key, so the default is the answer the condition gives.
            condition.DefaultValue = *prefs;
            reparenter.PlayerPrefsReparentCondition = &condition;
        }
        // Comes last, since the check runs on activation and needs the conditions and the target
        // in place.
        object.SetActive(true);
        return reparenter;
    }
    bool Moved(const Reparenter& reparenter) const {
        return reparenter.GetTransform().Parent() == &target.GetTransform();
    }

    engine::GameObject& home = world.CreateGameObject("Home");
    engine::GameObject& target = world.CreateGameObject("Target");
};

TEST_F(ReparenterTest, MovesWhenItsConditionsAgree) {
    struct Case {
        const char* name;
        bool allMustBeTrue;
        std::optional<bool> platform, prefs;
        bool moved;
    };
    // Without conditions the usual rules for empty sets hold: "all" is satisfied and the object
    // moves, "any" is not and it stays.
    const Case cases[] = {
        {"all: true and false", true, true, false, false},
        {"any: true and false", false, true, false, true},
        {"all: both true", true, true, true, true},
        {"any: both false", false, false, false, false},
        {"all: no conditions", true, std::nullopt, std::nullopt, true},
        {"any: no conditions", false, std::nullopt, std::nullopt, false},
        {"all: only a true preference", true, std::nullopt, true, true},
        {"any: only a false platform", false, false, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Moved(Make(c.allMustBeTrue, c.platform, c.prefs)), c.moved);
    }
}

TEST_F(ReparenterTest, SiblingPlacementAndWorldPosition) {
    // With two children already there, first and last place are different indices.
    world.CreateGameObject("First Child", &target.GetTransform());
    world.CreateGameObject("Second Child", &target.GetTransform());
    target.GetTransform().SetPosition({10, 0, 0});
    struct Case {
        const char* name;
        bool first, last, retain;
        int siblingIndex;
        float worldX;
    };
    // The first case sets both sibling flags and expects index 0, so first wins over last. An
    // index of -1 stands for the last place. For the position, a local x of 1 under a parent at 10
    // gives 11, while keeping the world position leaves 1.
    const Case cases[] = {
        {"first, local kept", true, true, false, 0, 11},
        {"last, world kept", false, true, true, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reparenter& reparenter = Make(true, std::nullopt, std::nullopt);
        // With no conditions, Make has already moved the object, so it goes back home before the
        // settings under test are applied.
        reparenter.GetTransform().SetParent(&home.GetTransform());
        reparenter.GetTransform().SetPosition({1, 0, 0});
        reparenter.SetFirstSibling = c.first;
        reparenter.SetLastSibling = c.last;
        reparenter.RetainPositionOnReparent = c.retain;
        reparenter.CheckReparent();
        // Counted after the move because the object from the first case stays under the target: in
        // the second case there are 4 children and the last index is 3.
        const int expectedIndex =
            c.siblingIndex < 0 ? target.GetTransform().ChildCount() - 1 : c.siblingIndex;
        EXPECT_EQ(reparenter.GetTransform().SiblingIndex(), expectedIndex);
        EXPECT_NEAR(reparenter.GetTransform().Position().x, c.worldX, 1e-4);
    }
}

TEST_F(ReparenterTest, PreferenceConditionReadsBooleanTextAndNegates) {
    struct Case {
        const char* name;
        std::optional<bool> stored;
        bool defaultValue, negate, expected;
    };
    // Negation applies to the final answer, wherever it comes from: an absent key with default
    // false turns into true, and a stored true into false.
    const Case cases[] = {
        {"absent, default false, negated", std::nullopt, false, true, true},
        {"absent, default true", std::nullopt, true, false, true},
        {"stored true, default false", true, false, false, true},
        {"stored true, negated", true, false, true, false},
        {"stored false, default true", false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what an earlier case stored; otherwise the cases for an absent key would depend
        // on their order.
        Prefs().DeleteKey("ShowLeftStick");
        if (c.stored)
            Utility::Utils::SetPreferenceBool("ShowLeftStick", *c.stored);
        auto& condition = world.CreateGameObject("Condition").AddComponent<PlayerPrefsReparentCondition>();
        condition.Key = "ShowLeftStick";
        condition.DefaultValue = c.defaultValue;
        condition.Negate = c.negate;
        EXPECT_EQ(condition.ShouldReparent(), c.expected);
    }
}

TEST_F(ReparenterTest, MissingTargetIsReportedAndNothingMoves) {
    Reparenter& reparenter = Make(true, std::nullopt, std::nullopt);
    // Make needs a target to activate without a warning, so the target is cleared only afterwards.
    // The single warning expected below therefore comes from the explicit CheckReparent.
    reparenter.TargetParent.Reset();
    reparenter.GetTransform().SetParent(&home.GetTransform());
    reparenter.CheckReparent();
    EXPECT_EQ(reparenter.GetTransform().Parent(), &home.GetTransform());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "Reparenter on Joystick has no TargetParent; it stays where it is"),
              1u);
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
