/*
 * Builds a small level map beside the main menu and wires by hand the references that a template
 * would otherwise supply. SetUp starts the menu; a test then calls BuildMap, which creates the
 * pages, the controller, the toggles and one location per layout entry, and activates them
 * together. The pointers kept in the fixture are how tests reach these objects, so most helpers
 * that touch the map need BuildMap to have run first. Recipe and AnswerFunction supply the
 * backend's side of a challenge.
 */
#include "LevelMapFixture.h"

#include "engine/base/DateTime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh3D.h"
#include "engine/ui/Toggle.h"

namespace QuarnSoftware::Dunmarch::Testing {

void LevelMapFixture::SetUp() {
    MenuFixture::SetUp();
    // Set before the menu starts, so a parse that begins during the start already runs inline and
    // its result does not depend on thread timing.
    UI::ChallengeParsing::SetExecutor(&inlineExecutor);
    StartMenu();
}

void LevelMapFixture::TearDown() {
    // The executor is a member of this fixture, so the global pointer to it must be dropped before
    // the fixture is destroyed.
    UI::ChallengeParsing::SetExecutor(nullptr);
    MenuFixture::TearDown();
}

// Appends to locations and toggles without clearing them. A test that builds a second map must
// clear locations first, or locations[0] still points into the earlier map and the withChallenge
// test below finds the list non-empty.
void LevelMapFixture::BuildMap(int playerLevel, const std::vector<MapLocation>& layout, bool withChallenge) {
    Game().PlayerStats.Level = playerLevel;
    playPage = &AddPage("Map Page");
    challengeModal = &AddPage("Challenge Modal");
    loadingLevelPage = &AddPage("Loading Level Page");
    tokenModal = &AddPage("Token Modal");
    engine::GameObject& root = world.CreateGameObject("Level Selection");
    // The root stays inactive while its fields and children are filled in. Activating it at the
    // end lets the controller, locations and options start with their references in place.
    root.SetActive(false);
    controller = &root.AddComponent<UI::LevelSelectionController>();
    controller->MainMenu = &Menu();
    controller->PlayPage = playPage;
    controller->ChallengeModal = challengeModal;
    controller->LoadingLevelPage = loadingLevelPage;
    // This order fixes the indices tests use: toggles[0] is Normal, toggles[1] Hard and toggles[2]
    // Nightmare.
    for (const char* name : {"Normal", "Hard", "Nightmare"})
        controller->DifficultyToggles.push_back(&AddToggle(name));
    for (const MapLocation& entry : layout) {
        engine::GameObject& object = world.CreateGameObject(entry.scene + " Location", &root.GetTransform());
        AddAnimator(object);
        // Options sit on a panel under the marker: a tap on a direct child opens the location.
        world.CreateGameObject("Options", &object.GetTransform());
        auto& location = object.AddComponent<UI::Location>();
        location.Animator = object.GetComponent<engine::Animator>();
        location.SceneName = entry.scene;
        location.UnlockLevel = entry.unlockLevel;
        AddOption(location, Model::Difficulty::Classic, false);
        AddOption(location, Model::Difficulty::Classic, true);
        // The location is appended to the list only further down, so the list is empty just for
        // the first entry and one challenge panel is made.
        if (withChallenge && locations.empty())
            AddChallenge(location);
        controller->Locations.push_back(&location);
        locations.push_back(&location);
    }
    root.SetActive(true);
    Frames(1);
}

// Needs the controller and the location's options panel to exist. The name depends on timeTrial
// alone, so a challenge option added to Grapevine is also called "Grapevine Classic". An option
// added after BuildMap has missed the map's start; tests that need its level or lock call Setup on
// it themselves.
UI::SelectLevelOption& LevelMapFixture::AddOption(UI::Location& location, Model::Difficulty difficulty,
                                                  bool timeTrial) {
    engine::GameObject& object = world.CreateGameObject(
        location.SceneName + (timeTrial ? " Time Trial" : " Classic"), OptionsPanel(location));
    engine::GameObject& overlay = world.CreateGameObject("Lock", &object.GetTransform());
    world.CreateGameObject("Lock Text", &overlay.GetTransform()).AddComponent<engine::TextMesh3D>();
    auto& option = object.AddComponent<UI::SelectLevelOption>();
    option.LevelSelectPage = controller;
    option.LockOverlay = &overlay;
    option.DifficultyLevel = difficulty;
    option.IsTimeTrial = timeTrial;
    location.LevelSelectOptions.push_back(&option);
    return option;
}

void LevelMapFixture::AddChallenge(UI::Location& location) {
    engine::GameObject& object = world.CreateGameObject("Challenge Option", OptionsPanel(location));
    auto text = [&](const std::string& name) { return &UiObject(name).AddComponent<engine::Text>(); };
    // The animator must be added before LoadingIndicator is looked up on the same object below.
    AddAnimator(object);
    challenge = &object.AddComponent<UI::ChallengeLevelSelectOption>();
    challenge->LevelSelectPage = controller;
    challenge->DifficultyLevel = Model::Difficulty::Challenge;
    challenge->UnlockLevel = Utility::Constants::CHALLENGE_UNLOCK_LEVEL;
    challenge->MainMenu = &Menu();
    challenge->LoadingIndicator = object.GetComponent<engine::Animator>();
    challenge->BuyChallengeAttemptModal = tokenModal;
    challenge->TitleText = text("Challenge Title");
    challenge->DescriptionText = text("Challenge Description");
    challenge->TimeleftText = text("Challenge Time Left");
    challenge->ChallengeTokenRefrehText = text("Challenge Tokens");
    challenge->LevelPreviewText = text("Challenge Preview");
    challenge->AdDescriptionText = text("Ad Description");
    challenge->WatchAdButton = &UiObject("Watch Ad Button");
    challenge->RetryOverlay = &UiObject("Challenge Retry").AddComponent<engine::Image>();
    challenge->RetryOverlay->GetGameObject().SetActive(false);
    location.LevelSelectOptions.push_back(challenge);
}

engine::GameObject& LevelMapFixture::UiObject(const std::string& name, engine::GameObject* parent) {
    return Make(name, {0, 0}, {100, 40}, parent ? parent : &Menu().GetGameObject());
}

UI::MainMenu2::Page& LevelMapFixture::AddPage(const std::string& name) {
    engine::GameObject& object = UiObject(name);
    // Inactive until both modes are set, so the page does not start with its default animations.
    object.SetActive(false);
    AddAnimator(object);
    object.AddComponent<engine::AudioSource>().SetEnabled(false);
    auto& page = object.AddComponent<UI::MainMenu2::Page>();
    page.EntryMode = QuarnSoftware::UI::Utility::UIAnimationConstants::EntryMode::DO_NOTHING;
    page.ExitMode = QuarnSoftware::UI::Utility::UIAnimationConstants::EntryMode::DO_NOTHING;
    object.SetActive(true);
    return page;
}

// Relies on BuildMap creating the panel as the location's first child; boxes added later come
// after it. A location without children would break front().
engine::Transform* LevelMapFixture::OptionsPanel(UI::Location& location) {
    return location.GetGameObject().GetTransform().Children().front();
}

engine::Toggle& LevelMapFixture::AddToggle(const std::string& difficultyName) {
    engine::GameObject& object = UiObject(difficultyName + " Toggle");
    UiObject(difficultyName + " Label", &object).AddComponent<engine::Text>().SetText(difficultyName);
    auto& toggle = object.AddComponent<engine::Toggle>();
    toggles.push_back(&toggle);
    return toggle;
}

// Gives an empty string both for a missing overlay and for a hidden one, so tests read "" as
// unlocked.
std::string LevelMapFixture::LockText(const UI::SelectLevelOption& option) {
    engine::GameObject* overlay = option.LockOverlay.Get();
    if (!overlay || !overlay->ActiveSelf())
        return "";
    return overlay->GetComponentInChildren<engine::TextMesh3D>(true)->Text;
}

json LevelMapFixture::Recipe(double secondsAhead, int offsetMinutes, const std::string& level) const {
    // The seconds are added in UTC and the offset is applied last. With the clock at 12:00 UTC,
    // Recipe(3600, 60) resets at 13:00 UTC, written as 14:00 at +01:00.
    const engine::DateTime reset = world.Clock().UtcNow().AddSeconds(secondsAhead).WithOffset(offsetMinutes);
    return {{"Name", "Bone Storm"},
            {"Description", "Skeletons only"},
            {"Level", level},
            {"ResetTime", engine::ToIso8601(reset)}};
}

// A failed ASSERT leaves this function only: no answer is sent, and the calling test carries on
// with the failure recorded.
void LevelMapFixture::AnswerFunction(const std::string& name, json result) {
    ASSERT_EQ(Last().operation, "ExecuteCloudScript");
    ASSERT_EQ(Last().body["FunctionName"], name);
    Succeed({{"FunctionName", name}, {"Revision", 479}, {"Logs", json::array()}, {"FunctionResult", result}});
}

}  // namespace QuarnSoftware::Dunmarch::Testing
