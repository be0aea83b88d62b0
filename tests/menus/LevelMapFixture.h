#pragma once
// The main menu with a small menu map beside it: one controller, a location per level (each with
// a classic and a time-trial option, the first also with the challenge panel), the map, challenge,
// loading and token pages. Worker parses run inline.

#include <string>
#include <vector>

#include "MenuFixture.h"
#include "engine/jobs/JobExecutor.h"
#include "menus/ChallengeAnswer.h"
#include "menus/ChallengeLevelSelectOption.h"
#include "menus/LevelSelectionController.h"

namespace QuarnSoftware::Dunmarch::Testing {

class LevelMapFixture : public MenuFixture {
protected:
    struct MapLocation {
        std::string scene;
        int unlockLevel;
    };

    void SetUp() override;
    void TearDown() override;

    // Builds the map; the player's level is set first so that the start sees it.
    void BuildMap(int playerLevel,
                  const std::vector<MapLocation>& locations = {{"Grapevine", 1}, {"Chicago", 20}},
                  bool withChallenge = false);
    void AddChallenge(UI::Location& location);
    static engine::Transform* OptionsPanel(UI::Location& location);
    // A user-interface object under parent, by default the menu's canvas.
    engine::GameObject& UiObject(const std::string& name, engine::GameObject* parent = nullptr);
    // A page that enters and leaves without animation.
    UI::MainMenu2::Page& AddPage(const std::string& name);
    UI::SelectLevelOption& AddOption(UI::Location& location, Model::Difficulty difficulty, bool timeTrial);
    engine::Toggle& AddToggle(const std::string& difficultyName);
    static std::string LockText(const UI::SelectLevelOption& option);

    // The challenge recipe as the backend sends it, resetting secondsAhead from now (reset time
    // written at the given offset from UTC).
    json Recipe(double secondsAhead, int offsetMinutes = 0, const std::string& level = "Grapevine") const;
    // Answers the newest request, a server function, with its result.
    void AnswerFunction(const std::string& name, json result);

    engine::InlineExecutor inlineExecutor;
    UI::LevelSelectionController* controller = nullptr;
    std::vector<UI::Location*> locations;
    UI::ChallengeLevelSelectOption* challenge = nullptr;
    UI::MainMenu2::Page* playPage = nullptr;
    UI::MainMenu2::Page* challengeModal = nullptr;
    UI::MainMenu2::Page* loadingLevelPage = nullptr;
    UI::MainMenu2::Page* tokenModal = nullptr;
    std::vector<engine::Toggle*> toggles;
};

}  // namespace QuarnSoftware::Dunmarch::Testing
