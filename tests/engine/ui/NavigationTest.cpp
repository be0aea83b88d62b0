/*
 * Checks which widget is found when moving in a direction, first by asking the widgets and then by
 * moving the selection through the event system. Four buttons around the screen centre, with y
 * growing upwards, give every button two neighbours and two open sides. A button's Navigation mode
 * decides whether the search goes by position, along one axis, or by the targets set by hand.
 */
#include "UiTestWorld.h"
#include "engine/ui/Button.h"

namespace {

using engine::Selectable;
using testing_support::UiTestWorld;

// Four buttons in a 2 x 2 grid: top-left, top-right, bottom-left, bottom-right.
class NavigationTest : public UiTestWorld {
protected:
    // The widgets register as these members are initialised, in declaration order, and each test
    // may change them freely because the fixture is built anew.
    engine::Button& topLeft = MakeWidget<engine::Button>("TL", {-100, 50});
    engine::Button& topRight = MakeWidget<engine::Button>("TR", {100, 50});
    engine::Button& bottomLeft = MakeWidget<engine::Button>("BL", {-100, -50});
    engine::Button& bottomRight = MakeWidget<engine::Button>("BR", {100, -50});
};

TEST_F(NavigationTest, AutomaticNavigationFindsTheNeighbourInEachDirection) {
    struct Case {
        const char* name;
        Selectable* from;
        engine::MoveDirection direction;
        Selectable* expected;
    };
    // From the top left, both right-hand buttons lie to the right, but the one straight across
    // wins over the one 100 units lower. At an outer side the answer is null; the search does not
    // wrap round.
    const Case cases[] = {
        {"TL right", &topLeft, engine::MoveDirection::Right, &topRight},
        {"TL down", &topLeft, engine::MoveDirection::Down, &bottomLeft},
        {"TL left", &topLeft, engine::MoveDirection::Left, nullptr},
        {"TL up", &topLeft, engine::MoveDirection::Up, nullptr},
        {"BR up", &bottomRight, engine::MoveDirection::Up, &topRight},
        {"BR left", &bottomRight, engine::MoveDirection::Left, &bottomLeft},
        {"TR down", &topRight, engine::MoveDirection::Down, &bottomRight},
        {"BL right", &bottomLeft, engine::MoveDirection::Right, &bottomRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.from->FindSelectableInDirection(c.direction), c.expected);
    }
}

TEST_F(NavigationTest, AutomaticNavigationSkipsWidgetsThatTakeNoInputOrNavigation) {
    // A widget that takes no input is passed over, so the search falls back to the lower right
    // button, which still lies to the right.
    topRight.Interactable = false;
    EXPECT_EQ(topLeft.FindSelectableOnRight(), &bottomRight) << "the next widget that way, though lower";
    // Mode None also removes a widget as a target for others. The button left over is straight
    // below, not to the right, so nothing is found.
    bottomRight.Navigation.Mode = engine::NavigationMode::None;
    EXPECT_EQ(topLeft.FindSelectableOnRight(), nullptr);
}

TEST_F(NavigationTest, ExplicitNavigationUsesTheNeighboursSet) {
    topLeft.Navigation.Mode = engine::NavigationMode::Explicit;
    topLeft.Navigation.SelectOnRight = &bottomRight;
    // The target set for down really sits to the right, which shows that positions play no part in
    // this mode. A direction without a target gives null and does not fall back to a search.
    topLeft.Navigation.SelectOnDown = &topRight;
    EXPECT_EQ(topLeft.FindSelectableOnRight(), &bottomRight);
    EXPECT_EQ(topLeft.FindSelectableOnDown(), &topRight);
    EXPECT_EQ(topLeft.FindSelectableOnUp(), nullptr);
}

TEST_F(NavigationTest, HorizontalAndVerticalModesSearchAlongTheirAxisOnly) {
    topLeft.Navigation.Mode = engine::NavigationMode::Horizontal;
    EXPECT_EQ(topLeft.FindSelectableOnRight(), &topRight);
    EXPECT_EQ(topLeft.FindSelectableOnDown(), nullptr);
    // Switching the mode swaps the results: the neighbour found a moment ago is no longer
    // reachable, and the one below now is.
    topLeft.Navigation.Mode = engine::NavigationMode::Vertical;
    EXPECT_EQ(topLeft.FindSelectableOnRight(), nullptr);
    EXPECT_EQ(topLeft.FindSelectableOnDown(), &bottomLeft);
}

TEST_F(NavigationTest, NavigateMovesTheSelection) {
    // Navigation starts from the selected widget, so with none selected there is no place to move
    // from.
    EXPECT_FALSE(Events().Navigate(engine::MoveDirection::Right)) << "nothing selected";
    topLeft.Select();
    EXPECT_TRUE(Events().Navigate(engine::MoveDirection::Right));
    EXPECT_EQ(Events().CurrentSelectable(), &topRight);
    EXPECT_TRUE(Events().Navigate(engine::MoveDirection::Down));
    EXPECT_EQ(Events().CurrentSelectable(), &bottomRight);
    // A move without a target returns false and keeps the selection, so the user is never left
    // with nothing selected at the edge.
    EXPECT_FALSE(Events().Navigate(engine::MoveDirection::Down)) << "nothing below the bottom row";
    EXPECT_EQ(Events().CurrentSelectable(), &bottomRight);
}

}  // namespace
