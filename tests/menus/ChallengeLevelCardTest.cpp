/*
 * Checks the texts, countdowns, reset callback and lock of the challenge card against a challenge
 * held in the game state. HoldChallenge puts a recipe and an expiry time there, SetupCard starts
 * the card's countdown, and running frames lets that countdown rewrite the texts about once a
 * second. A test therefore changes the game state first and then runs a second of frames before it
 * reads a text.
 */
#include "menus/ChallengeLevelCard.h"

#include "core/GameSpawnInfoScriptableObject.h"
#include "core/LevelScriptableObject.h"
#include "menus/LockOverlay.h"
#include "tests/menus/MenuFixture.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using UI::ChallengeLevelCard;

// Keeps a countdown's whole minutes the same while the test runs.
constexpr double kSlack = 30;
// Enough frames for the once-a-second countdown to come round again, so a changed game state has
// reached the texts.
constexpr int kSecondOfFrames = 51;

class ChallengeLevelCardTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        engine::GameObject& object = Make("Challenge Card");
        card = &object.AddComponent<ChallengeLevelCard>();
        card->LevelNameText = &Make("Card Name", {}, {100, 40}, &object).AddComponent<engine::Text>();
        card->FlavorText = &Make("Card Flavor", {}, {100, 40}, &object).AddComponent<engine::Text>();
        card->TimeleftText = &Make("Card Time Left", {}, {100, 40}, &object).AddComponent<engine::Text>();
        card->NextFreeTokenText = &Make("Card Tokens", {}, {100, 40}, &object).AddComponent<engine::Text>();
        // Counting the calls, instead of setting a flag, lets a test tell one reset from a
        // repeated one.
        card->OnChallengeReset = [this] { ++resets; };
        Game().ChallengeTokenRefreshTime = world.Clock().UtcNow().AddSeconds(2 * 3600 + 5 * 60 + kSlack);
        Frames(1);
    }
    // The expiry is relative to the world's clock, and a negative value gives a challenge that is
    // already over. The card is not told; it finds the recipe in the game state.
    void HoldChallenge(double secondsLeft) {
        auto recipe = std::make_shared<Model::GameSpawnInfoScriptableObject>();
        recipe->Name = "Bone Storm";
        recipe->Description = "Skeletons only";
        Game().ChallengeGameSpawnInfo = recipe;
        Game().ChallengeExpireTime = world.Clock().UtcNow().AddSeconds(secondsLeft);
    }
    // No test here presses play, so the menu can be null and both callbacks can be empty.
    void SetupCard() {
        card->Setup(
            level, nullptr, [](const std::string&) {}, [](UI::LevelCard&) {});
    }
    static std::string Of(const engine::Handle<engine::Text>& text) { return text->GetText(); }

    Model::LevelScriptableObject level;
    ChallengeLevelCard* card = nullptr;
    int resets = 0;
};

TEST_F(ChallengeLevelCardTest, ShowsTheHeldChallengeAndItsCountdowns) {
    struct Case {
        int tokens;
        const char* text;
    };
    // This is 183870 seconds, shown as 2d 3h 4m. The remaining 30 seconds are dropped from the
    // text and leave room for the seconds that the loop below uses up.
    HoldChallenge(2 * 86400 + 3 * 3600 + 4 * 60 + kSlack);
    SetupCard();
    EXPECT_EQ(Of(card->LevelNameText), "Bone Storm");
    EXPECT_EQ(Of(card->FlavorText), "Skeletons only");
    EXPECT_EQ(Of(card->TimeleftText), "New Challenge in <color=#ffff00>2d 3h 4m</color>");
    for (const Case& c :
         {Case{1,
               "<color=#00ff00>1</color> Challenge Token. Next Free Token in <color=#00ff00>2h 5m</color>"},
          Case{0,
               "<color=#00ff00>0</color> Challenge Tokens. Next Free Token in <color=#00ff00>2h 5m</color>"},
          Case{2,
               "<color=#00ff00>2</color> Challenge Tokens. Next Free Token in <color=#00ff00>2h "
               "5m</color>"}}) {
        SCOPED_TRACE(c.tokens);
        Game().ChallengeTokens = c.tokens;
        // Changing the token count does not update the text by itself; the next round of the
        // countdown does.
        Frames(kSecondOfFrames);
        EXPECT_EQ(Of(card->NextFreeTokenText), c.text);
    }
    EXPECT_EQ(resets, 0);
}

TEST_F(ChallengeLevelCardTest, RaisesTheResetOnceWhenTheTimeIsUp) {
    // The challenge ended five seconds ago, so the first look at the remaining time finds it
    // expired.
    HoldChallenge(-5);
    const std::size_t before = world.Routines().RunningCount();
    SetupCard();
    // Three seconds give a countdown that failed to stop the chance to raise the reset again,
    // which would make the count 2 or more.
    Frames(3 * kSecondOfFrames);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(world.Routines().RunningCount(), before) << "the countdown ended";
}

TEST_F(ChallengeLevelCardTest, WaitsASecondAtATimeUntilAChallengeIsHeld) {
    SetupCard();
    Frames(2 * kSecondOfFrames);
    EXPECT_EQ(Of(card->TimeleftText), "");
    HoldChallenge(86400 + kSlack);
    // Setup is not called a second time: the routine it started is still waiting and picks up the
    // challenge by itself. Zero hours and minutes are written out, not left away.
    Frames(kSecondOfFrames);
    EXPECT_EQ(Of(card->TimeleftText), "New Challenge in <color=#ffff00>1d 0h 0m</color>");
    EXPECT_EQ(Of(card->LevelNameText), "Bone Storm");
}

TEST_F(ChallengeLevelCardTest, TheLockShowsBelowTheChallengeLevel) {
    engine::GameObject& lock = Make("Card Lock", {}, {100, 40}, &card->GetGameObject());
    card->LockOverlay = &lock.AddComponent<UI::LockOverlay>();
    // The limit is 10. Going from 9 to 10 on the same card also shows that a visible lock is taken
    // away when the setup runs again.
    for (int playerLevel : {9, 10}) {
        SCOPED_TRACE(playerLevel);
        Game().PlayerStats.Level = playerLevel;
        card->SetupLockOverlay(level, nullptr);
        EXPECT_EQ(lock.ActiveSelf(), playerLevel < 10);
    }
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
