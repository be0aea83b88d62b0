/*
 * Gives tests a working assignments panel and plays the backend's part for it. SetUp has to start
 * the menu first, because MakePanel hangs the panel and its cards below it and wires in the menu's
 * modal. The panel sends its fetch in the next frame, and AnswerFetch replies with objects from
 * AssignmentJson, wrapped by AssignmentsAnswer and then ScriptResult. Reset times are counted from
 * the fixture's own clock, so results do not depend on the day the tests run.
 */
#include "tests/menus/AssignmentsFixture.h"

#include "core/SimpleProgressBar.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace QuarnSoftware::Dunmarch::Testing {

namespace {

// The sprite is created in memory and travels inside the reference, so a test can tell the default
// picture from the completed one without an image file.
engine::AssetRef<engine::Sprite> MakeSprite(const std::string& name) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->Name = name;
    return {"", sprite};
}

}  // namespace

// Clock() in the header casts the world's clock to ManualWallClock without a check, so the clock
// passed here must stay of that type. START is dereferenced straight after parsing and therefore
// has to be valid ISO 8601.
AssignmentsFixture::AssignmentsFixture()
    : MenuFixture(std::make_shared<engine::ManualWallClock>(*engine::ParseIso8601(START))),
      defaultSprite(MakeSprite("Assignments")),
      completedSprite(MakeSprite("All Completed")) {}

void AssignmentsFixture::SetUp() {
    MenuFixture::SetUp();
    // The executor is set through a static call and so outlives one panel. It is set before the
    // menu starts, and TearDown has to take it back.
    UI::DailyAssignmentManager::SetExecutor(&inlineExecutor);
    StartMenu();
    // Loading the menu scene removed the toolkit's own canvas: everything goes under the menu.
    modal = world.FindObjectOfType<UI::BuyMoreCurrencyModal>();
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with a null
    // modal.
    ASSERT_NE(modal, nullptr);
}

void AssignmentsFixture::TearDown() {
    // inlineExecutor is a member and dies with the fixture. Without this reset the manager would
    // keep a dangling pointer into the next test.
    UI::DailyAssignmentManager::SetExecutor(nullptr);
    MenuFixture::TearDown();
}

// Builds the children first, then the manager, then its handles. The result is also kept in panel,
// which Card(i) reads, so a second call redirects Card(i) to the newer panel.
UI::DailyAssignmentManager& AssignmentsFixture::MakePanel(int cardCount) {
    engine::GameObject& object = Make("Assignments Panel", {0, 0}, {800, 600}, &menu->GetGameObject());
    // The object is inactive while it is put together, so the manager does not start with empty
    // handles; it is activated once the last card is in the list.
    object.SetActive(false);
    auto& image = Make("Assignments Image", {0, 0}, {50, 50}, &object).AddComponent<engine::Image>();
    image.SetSprite(defaultSprite);
    auto& player = Make("Video Ad Player", {0, 0}, {1, 1}, &object).AddComponent<UI::IAP::VideoAdPlayer>();
    engine::GameObject& bannerObject = Make("Level Up Banner", {0, 0}, {300, 60}, &object);
    AddAnimator(bannerObject);
    banner = &bannerObject.AddComponent<UI::LevelUpReward>();
    banner->LevelUpText = MakeText("Level Up Text", bannerObject);
    panel = &object.AddComponent<UI::DailyAssignmentManager>();
    panel->RewardsNotification = engine::Handle<UI::LevelUpReward>(banner);
    panel->MainMenu = engine::Handle<UI::MainMenu2>(menu);
    panel->SubtitleText = MakeText("Subtitle", object);
    panel->AssignmentsImage = engine::Handle<engine::Image>(&image);
    panel->AllCompletedSprite = completedSprite;
    panel->AdPlayer = engine::Handle<UI::IAP::VideoAdPlayer>(&player);
    panel->BuyMoreCurrencyModal = engine::Handle<UI::BuyMoreCurrencyModal>(modal);
    // Cards are appended in index order, so Card(0) is the object named "Card 0". With a cardCount
    // of 0 the panel has an empty list.
    for (int i = 0; i < cardCount; ++i)
        panel->Assignments.emplace_back(&MakeCard(i, object));
    object.SetActive(true);
    return *panel;
}

// Only the card's own name carries the index. Names such as "Title" or "Collect" repeat in each
// card, so a test with several cards should reach them through the card's handles, not by name.
UI::AssignmentUI& AssignmentsFixture::MakeCard(int index, engine::GameObject& parent) {
    engine::GameObject& object = Make("Card " + std::to_string(index), {0, 0}, {200, 100}, &parent);
    auto& card = object.AddComponent<UI::AssignmentUI>();
    card.Title = MakeText("Title", object);
    card.Description = MakeText("Description", object);
    card.RewardAmountText = MakeText("Reward", object);
    card.ProgressText = MakeText("Progress", object);
    engine::GameObject& bar = Make("Bar", {0, 0}, {100, 10}, &object);
    auto& barImage = bar.AddComponent<engine::Image>();
    barImage.SetImageType(engine::ImageType::Filled);
    auto& progress = bar.AddComponent<UI::SimpleProgressBar>();
    progress.ProgressBarImage = engine::Handle<engine::Image>(&barImage);
    card.ProgressBar = engine::Handle<UI::SimpleProgressBar>(&progress);
    card.LoadingAnimator =
        engine::Handle<engine::Animator>(&AddAnimator(Make("Loading", {}, {1, 1}, &object)));
    card.CollectedAnimator =
        engine::Handle<engine::Animator>(&AddAnimator(Make("Collected", {}, {1, 1}, &object)));
    card.CollectButton =
        engine::Handle<engine::Button>(&Make("Collect", {}, {1, 1}, &object).AddComponent<engine::Button>());
    card.CollectAdButton = engine::Handle<engine::Button>(
        &Make("Collect Ad", {}, {1, 1}, &object).AddComponent<engine::Button>());
    return card;
}

engine::Handle<engine::Text> AssignmentsFixture::MakeText(const std::string& name,
                                                          engine::GameObject& parent) {
    return engine::Handle<engine::Text>(&Make(name, {0, 0}, {100, 20}, &parent).AddComponent<engine::Text>());
}

// The target amount also makes up the texts: an amount of 10 gives the name "Kill 10" and the
// description "Kill 10 enemies". The reward is fixed at 100, whatever the reward type.
json AssignmentsFixture::AssignmentJson(const std::string& dataName, int progress, int amount,
                                        const char* rewardType) {
    return {{"Name", "Kill " + std::to_string(amount)},
            {"Description", "Kill " + std::to_string(amount) + " enemies"},
            {"Amount", amount},
            {"IsKilling", true},
            {"DataName", dataName},
            {"RewardAmount", 100},
            {"RewardType", rewardType},
            {"Progress", progress}};
}

// The reset time is relative to the fixture's clock: at START, 3600 seconds give 11:00 on the same
// day. A negative value gives a reset that has already passed.
json AssignmentsFixture::AssignmentsAnswer(std::vector<json> assignments, double secondsToReset) {
    const engine::DateTime reset = Clock().UtcNow().AddSeconds(secondsToReset);
    return ScriptResult({{"Assignments", assignments}, {"ResetTime", engine::ToIso8601(reset)}});
}

// Wraps a result in the envelope of a script call. The fields around FunctionResult are fixed
// filler, and the function name is not that of the request being answered.
json AssignmentsFixture::ScriptResult(json functionResult) {
    return {{"FunctionName", "f"},
            {"Revision", 479},
            {"Logs", json::array()},
            {"FunctionResult", std::move(functionResult)}};
}

// The check comes first so that the answer cannot go to some other request by mistake. It is fatal
// only for this helper: it returns without answering, and the calling test carries on.
void AssignmentsFixture::AnswerFetch(std::vector<json> assignments, double secondsToReset) {
    ASSERT_EQ(LastFunction(), "GetDailyAssignments");
    Succeed(AssignmentsAnswer(std::move(assignments), secondsToReset));
}

// A script call is known by the FunctionName in its body; a request without that field is reported
// by its operation instead.
std::string AssignmentsFixture::LastFunction() const {
    const json& body = Last().body;
    return body.contains("FunctionName") ? body["FunctionName"].get<std::string>() : Last().operation;
}

}  // namespace QuarnSoftware::Dunmarch::Testing
