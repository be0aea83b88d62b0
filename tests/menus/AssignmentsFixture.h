#pragma once
// The daily-assignments panel built in code over the real main menu: cards with texts, a bar, two
// buttons and two animators each, a panel picture, a not-enough-GP modal and a video player, a
// logged-in player and a wall clock that stands still. Parsing runs inline.

#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/jobs/JobExecutor.h"
#include "menus/DailyAssignmentManager.h"
#include "tests/menus/MenuFixture.h"

namespace QuarnSoftware::Dunmarch::Testing {

class AssignmentsFixture : public MenuFixture {
protected:
    static constexpr const char* START = "2026-12-26T10:00:00Z";

    AssignmentsFixture();
    void SetUp() override;
    void TearDown() override;

    // The panel with cardCount cards; it starts (and fetches) in the next frame.
    UI::DailyAssignmentManager& MakePanel(int cardCount);
    // A backend assignment object.
    static json AssignmentJson(const std::string& dataName, int progress, int amount,
                               const char* rewardType = "GP");
    // The fetch answer: the given assignments, reset after secondsToReset.
    json AssignmentsAnswer(std::vector<json> assignments, double secondsToReset);
    static json ScriptResult(json functionResult);
    // Answers the panel's pending fetch.
    void AnswerFetch(std::vector<json> assignments, double secondsToReset = 3600);
    std::string LastFunction() const;

    engine::ManualWallClock& Clock() { return static_cast<engine::ManualWallClock&>(world.Clock()); }
    UI::AssignmentUI& Card(int i) { return *panel->Assignments.at(i).Get(); }
    static engine::Animator& Loading(UI::AssignmentUI& card) { return *card.LoadingAnimator.Get(); }
    static engine::Animator& Collected(UI::AssignmentUI& card) { return *card.CollectedAnimator.Get(); }

    engine::InlineExecutor inlineExecutor;
    UI::DailyAssignmentManager* panel = nullptr;
    UI::BuyMoreCurrencyModal* modal = nullptr;
    UI::LevelUpReward* banner = nullptr;
    engine::AssetRef<engine::Sprite> defaultSprite;
    engine::AssetRef<engine::Sprite> completedSprite;

private:
    UI::AssignmentUI& MakeCard(int index, engine::GameObject& parent);
    engine::Handle<engine::Text> MakeText(const std::string& name, engine::GameObject& parent);
};

}  // namespace QuarnSoftware::Dunmarch::Testing
