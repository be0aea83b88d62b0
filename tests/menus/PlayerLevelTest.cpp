/*
 * Checks the level badge, with its picture, colour, number and top-level effect, and the progress
 * bar that animates experience and passes levels on to the badge. The fixture builds a badge with
 * a chosen set of pictures, and the tests set levels on it directly or through the bar. The bar
 * tests write Level and Experience into the game state first, because the share to be filled is
 * computed from there. They then let 0.6 seconds run, enough for the animation to reach its end.
 * The last test repeats this through the base types alone.
 */
#include "menus/PlayerLevelIconDisplayer.h"
#include "menus/PlayerLevelProgressIndicator.h"

#include "MenuFixture.h"
#include "core/ExperienceStairs.h"
#include "core/Utils.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using UI::PlayerLevelIconDisplayer;

// The tests tell pictures apart by name, so the sprite needs no other content.
engine::AssetRef<engine::Sprite> Picture(const std::string& name) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->Name = name;
    return {"", sprite};
}

class PlayerLevelTest : public MenuFixture {
protected:
    // A badge with the pictures "Level1".."Level<pictures>" and four colour bands.
    PlayerLevelIconDisplayer& MakeBadge(int pictures, bool sort = false,
                                        std::vector<std::string> names = {}) {
        engine::GameObject& object = Make("Badge");
        object.SetActive(false);
        image = &object.AddComponent<engine::Image>();
        number = &Make("Number", {}, {40, 40}, &object).AddComponent<engine::Text>();
        engine::GameObject& effectObject = Make("Effect", {}, {10, 10}, &object);
        effect = &effectObject.AddComponent<engine::ParticleSystem>();
        auto& badge = object.AddComponent<PlayerLevelIconDisplayer>();
        for (int i = 1; i <= pictures; ++i)
            badge.LevelIcons.push_back(Picture("Level" + std::to_string(i)));
        for (const std::string& name : names)
            badge.LevelIcons.push_back(Picture(name));
        badge.LevelColors = colors;
        badge.Text = number;
        badge.MaxLevelSystem = effect;
        // Has to be set before the object becomes active: the sorting test reads the list as soon
        // as this method returns, without running a frame, so the order is settled during
        // activation.
        badge.SortIconsByName = sort;
        object.SetActive(true);
        return badge;
    }

    const std::vector<engine::Color> colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
    engine::Image* image = nullptr;
    engine::Text* number = nullptr;
    engine::ParticleSystem* effect = nullptr;
};

TEST_F(PlayerLevelTest, TheBadgeShowsPictureColourNumberAndEffectOfTheLevel) {
    struct Case {
        int level;
        const char* picture;
        int color;
        const char* text;
        bool effectOn;
        bool warned;
    };
    // A picture is picked by level - 1. With 30 pictures, level 30 takes index 29, the last one;
    // level 31 would need index 30, so it keeps the last picture and logs a warning. Level 0 is
    // shown as level 1. The colours follow level / 10, capped at the last of the four: 9 gives 0,
    // 10 gives 1, and 49 gives 4, which becomes 3. The effect is off at 49 and on at 50.
    const Case cases[] = {
        {0, "Level1", 0, "1", false, false},    {1, "Level1", 0, "1", false, false},
        {9, "Level9", 0, "9", false, false},    {10, "Level10", 1, "10", false, false},
        {30, "Level30", 3, "30", false, false}, {31, "Level30", 3, "31", false, true},
        {49, "Level30", 3, "49", false, true},  {50, "Level30", 3, "50", true, true},
    };
    PlayerLevelIconDisplayer& badge = MakeBadge(30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Without this, a warning from an earlier level could be taken for one from this level.
        // The text searched for below holds the index, not the level: 31 looks for "(30)", and 0
        // looks for "(-1)", which must not appear.
        log.Clear();
        badge.SetLevel(c.level);
        EXPECT_EQ(image->GetSprite()->Name, c.picture);
        EXPECT_EQ(image->GetColor(), colors[static_cast<std::size_t>(c.color)]);
        EXPECT_EQ(number->GetText(), c.text);
        EXPECT_EQ(effect->GetGameObject().ActiveSelf(), c.effectOn);
        EXPECT_EQ(
            log.CountContaining(engine::LogLevel::Warning, "out of bounds (" + std::to_string(c.level - 1) +
                                                               ") of available level icons") > 0,
            c.warned);
    }
}

TEST_F(PlayerLevelTest, ABadgeWithoutPicturesOrColoursStillShowsTheNumber) {
    PlayerLevelIconDisplayer& badge = MakeBadge(0);
    // Emptied after activation, so SetLevel itself has to cope with an empty list. With nothing to
    // pick from, the image keeps no sprite and stays white, while the number is still raised to at
    // least 1.
    badge.LevelColors.clear();
    for (int level : {0, 5}) {
        SCOPED_TRACE(level);
        badge.SetLevel(level);
        EXPECT_FALSE(image->GetSprite());
        EXPECT_EQ(image->GetColor(), engine::colors::kWhite);
        EXPECT_EQ(number->GetText(), std::to_string(std::max(level, 1)));
    }
}

TEST_F(PlayerLevelTest, SortingByNameUsesTextOrder) {
    // Text is compared character by character, so "Level10" comes before "Level2" because '1' is
    // less than '2'. With names like these, level 2 would show the picture "Level10"; numbers need
    // leading zeros to sort as levels.
    PlayerLevelIconDisplayer& badge = MakeBadge(0, true, {"Level2", "Level10", "Level1"});
    std::vector<std::string> names;
    for (const auto& icon : badge.LevelIcons)
        names.push_back(icon->Name);
    EXPECT_EQ(names, (std::vector<std::string>{"Level1", "Level10", "Level2"}));
}

TEST_F(PlayerLevelTest, TheProgressIndicatorAnimatesTowardTheNextLevelAndShowsTheBadge) {
    // Half way from level 3 to level 4.
    const int level = 3;
    using Stairs = Utility::Constants::ExperienceStairs;
    Game().PlayerStats.Level = level;
    // Level 3 runs from the total for level 2 to the total for level 3, and the mean of the two is
    // its midpoint. The cast drops a fraction of a point, hence the tolerance of 0.01 below.
    Game().PlayerStats.Experience = static_cast<int>(
        (Stairs::GetTotalExperienceForLevel(level - 1) + Stairs::GetTotalExperienceForLevel(level)) / 2);
    const float share = Utility::Utils::GetPlayerPercentToNextLevel();
    ASSERT_NEAR(share, 0.5f, 0.01f);

    PlayerLevelIconDisplayer& badge = MakeBadge(60);
    engine::GameObject& barObject = Make("Bar");
    barObject.SetActive(false);
    auto& fill = barObject.AddComponent<engine::Image>();
    auto& bar = barObject.AddComponent<UI::PlayerLevelProgressIndicator>();
    bar.ProgressBarImage = &fill;
    bar.LevelIcon = &badge;
    barObject.SetActive(true);

    bar.Setup();
    // Read before any time has passed: the bar must still be on its way, not jump to the share.
    EXPECT_LT(fill.FillAmount(), share);
    RunFor(0.6f);
    EXPECT_NEAR(fill.FillAmount(), share, 1e-4);
    EXPECT_EQ(number->GetText(), std::to_string(level));

    // Fills the bar completely and shows the level passed in, although the game state still says
    // level 3.
    bar.AnimateLevelUp(level + 1);
    RunFor(0.6f);
    EXPECT_NEAR(fill.FillAmount(), 1.0f, 1e-4);
    EXPECT_EQ(number->GetText(), std::to_string(level + 1));
}

// The end-of-match screen holds the bar as a plain SimpleProgressBar and the banner's badge as a
// PlayerLevelBadge; the menu's widgets answer through those roles.
TEST_F(PlayerLevelTest, TheEndScreenReachesTheBadgeAndTheLevelStepsThroughTheirRoles) {
    using Stairs = Utility::Constants::ExperienceStairs;
    Game().PlayerStats.Level = 7;
    // Three quarters of the way through level 7: one part of the lower total and three of the
    // upper. That differs clearly from the full bar, so the return from 1.0 at the end is visible.
    Game().PlayerStats.Experience = static_cast<int>(
        (Stairs::GetTotalExperienceForLevel(6) + 3 * Stairs::GetTotalExperienceForLevel(7)) / 4);
    PlayerLevelIconDisplayer& badge = MakeBadge(60);
    EXPECT_EQ(badge.GetGameObject().GetComponent<UI::PlayerLevelBadge>(), &badge)
        << "found by the role's type, as a scene reference to a badge is";
    // The call goes through the base type, so the number changes only if SetLevel is virtual and
    // the displayer overrides it.
    UI::PlayerLevelBadge& role = badge;
    role.SetLevel(12);
    EXPECT_EQ(number->GetText(), "12");

    engine::GameObject& barObject = Make("Bar");
    auto& fill = barObject.AddComponent<engine::Image>();
    auto& indicator = barObject.AddComponent<UI::PlayerLevelProgressIndicator>();
    indicator.ProgressBarImage = &fill;
    indicator.LevelIcon = &badge;
    UI::SimpleProgressBar* bar = &indicator;
    // Casts sideways from one base of the indicator to another. This works at run time only while
    // SimpleProgressBar has a virtual function and the indicator derives publicly from both;
    // otherwise the result is null.
    auto* steps = dynamic_cast<UI::PlayerLevelProgress*>(bar);
    ASSERT_NE(steps, nullptr);
    steps->AnimateLevelUp(8);
    RunFor(0.6f);
    EXPECT_NEAR(fill.FillAmount(), 1.0f, 1e-4);
    EXPECT_EQ(number->GetText(), "8");
    // Goes back from the level-up display to the real state. The badge showed 8 just before, so
    // reading 7 proves that the level was taken from the player's stats again.
    steps->IncrementalAnimation();
    RunFor(0.6f);
    EXPECT_NEAR(fill.FillAmount(), Utility::Utils::GetPlayerPercentToNextLevel(), 1e-4);
    EXPECT_EQ(number->GetText(), "7") << "the player's own level";
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
