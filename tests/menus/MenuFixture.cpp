/*
 * Runs the main menu in tests against a backend whose answers the test supplies. SetUp registers
 * the component types, resets the global state and installs the backend facade, and TearDown
 * undoes this. Once LoadMainMenu has run, the test plays the server: the Answer helpers check the
 * newest request before answering it, so they must be called in the order in which the menu sends
 * its requests. The remaining helpers look up live objects by name, click buttons and read the
 * log.
 */
#include "MenuFixture.h"

#include <stdexcept>

#include "core/CoreRuntimeTypes.h"
#include "core/SceneHelperTypes.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/CoreTypes.h"
#include "engine/input/InputTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "match/hud/MatchHudTypes.h"
#include "menus/MenuTypes.h"
#include "online/OnlineTypes.h"
#include "online/store/StoreTypes.h"
#include "player/ArsenalTypes.h"
#include "ui_toolkit/UiToolkitTypes.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

// Reads assets from the source tree named by the DUNMARCH_SOURCE_DIR macro, so the working
// directory of the test run does not matter. A null clock is passed on unchanged.
engine::WorldConfig SourceAssets(std::shared_ptr<engine::WallClock> wallClock) {
    engine::WorldConfig config;
    config.assetRoot = std::filesystem::path(DUNMARCH_SOURCE_DIR) / "assets";
    config.wallClock = std::move(wallClock);
    return config;
}

void RegisterTypes() {
    engine::RegisterCoreTypes();
    engine::RegisterAnimationTypes();
    engine::RegisterAudioTypes();
    engine::RegisterInputTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterRenderTypes();
    engine::RegisterUiTypes();
    RegisterCoreRuntimeTypes();
    RegisterSceneHelperTypes();
    QuarnSoftware::UI::RegisterUiToolkitTypes();
    // The scene's gun holder and the assignments' reward banner.
    RegisterArsenalTypes();
    RegisterMatchHudTypes();
    Social::Playfab::RegisterOnlineTypes();
    UI::IAP::RegisterStoreTypes();
    RegisterMenuTypes();
}

}  // namespace

// The base class is constructed before this class's members, so world already exists when client
// is built from world.MainThread().
MenuFixture::MenuFixture(std::shared_ptr<engine::WallClock> wallClock)
    : ToolkitWorld(SourceAssets(std::move(wallClock))) {}

void MenuFixture::SetUp() {
    RegisterTypes();
    // Saved before the test body can change the global, so that TearDown can put it back for the
    // next test.
    m_BuildVersion = Utility::Constants::BUILD_VERSION;
    ResetGameState();
    // The facade is static and receives plain addresses of this fixture's members, so they must be
    // withdrawn before the fixture is destroyed.
    Social::Playfab::PlayFabInterface::SetClient(&client);
    Social::Playfab::PlayFabInterface::SetSecureStorage(&credentials);
    world.AddSystem<engine::AudioSystem>(world);
    // The menu map's markers are tapped through colliders.
    world.AddSystem<engine::PhysicsWorld>(world);
    // Must succeed before LoadMainMenu asks for a scene by name. A fatal failure in SetUp makes
    // gtest skip the test body but still run TearDown.
    ASSERT_TRUE(world.Scenes().LoadRegistry());
}

// The store is emptied and installed before the two singletons are reset, so whatever they read
// from it afterwards starts out empty. The world, loaded scenes and backend client stay as they
// are, which matters when a test calls this between cases.
void MenuFixture::ResetGameState() {
    preferences.DeleteAll();
    Utility::PlatformServices::SetPreferences(&preferences);
    Utility::PlatformServices::SetDeviceType(Utility::DeviceType::Desktop);
    Utility::GlobalGameVariables::ResetInstance();
    Utility::Settings::ResetInstance();
    Utility::GunCatalog::Install(nullptr);
}

void MenuFixture::TearDown() {
    // gtest calls TearDown before the destructor, so client, credentials and preferences are all
    // still alive while the static pointers are cleared.
    Social::Playfab::PlayFabInterface::SetClient(nullptr);
    Social::Playfab::PlayFabInterface::SetSecureStorage(nullptr);
    Utility::GlobalGameVariables::ResetInstance();
    Utility::Settings::ResetInstance();
    // Comes after the singleton resets, so the test's preference store is still installed while
    // they run.
    Utility::PlatformServices::Reset();
    Utility::Constants::BUILD_VERSION = m_BuildVersion;
}

// A failed ASSERT leaves only this helper, without running the frame; the calling test carries on
// with its next statement.
void MenuFixture::Succeed(json data) {
    ASSERT_TRUE(transport->Succeed(Last().id, std::move(data))) << Last().operation;
    Frames(1);
}

void MenuFixture::Fail(std::string message) {
    // Status 400, the name "Failed" and code 1001 are fixed, so tests can vary only the message.
    ASSERT_TRUE(transport->Fail(
        Last().id, services::BackendError::Make(Last().operation, 400, "Failed", 1001, std::move(message))));
    Frames(1);
}

void MenuFixture::AnswerLogin(const std::string& displayName) {
    ASSERT_EQ(Last().operation, "LoginWithCustomID");
    // With an empty display name the key is left out altogether, so the answer carries an empty
    // profile object and not a DisplayName of "".
    json profile = json::object();
    if (!displayName.empty())
        profile["DisplayName"] = displayName;
    Succeed({{"PlayFabId", PLAYER_ID},
             {"SessionTicket", "5ec2e7a1c0ffee00112233445566778899"},
             {"NewlyCreated", false},
             {"InfoResultPayload", {{"PlayerProfile", profile}}}});
    // The frame run by Succeed delivers the login answer and lets the client send its follow-up,
    // so Last() now returns a different request.
    ASSERT_EQ(Last().operation, "GetTitleData");
    Succeed(TitleData("CloudscriptVersion", "479"));
}

// IsRewardedLogin is the inverse of the flag: (false, 50) reports a rewarded login worth 50, while
// (true) reports none with a reward of 0. The streak and video allowance are constant.
void MenuFixture::AnswerDailyCheck(bool hasLoggedInToday, int reward) {
    ASSERT_EQ(Last().operation, "ExecuteCloudScript");
    ASSERT_EQ(Last().body["FunctionName"], "DailyRewardCheck");
    Succeed({{"FunctionName", "DailyRewardCheck"},
             {"Revision", 479},
             {"Logs", json::array()},
             {"FunctionResult",
              {{"IsRewardedLogin", !hasLoggedInToday},
               {"Reward", reward},
               {"Streak", 2},
               {"HasLoggedInToday", hasLoggedInToday},
               {"FreeVideoAllowance", 3}}}});
}

void MenuFixture::StartMenu() {
    LoadMainMenu();
    AnswerLogin();
    AnswerDailyCheck(true);
    // Title data is answered twice during start-up, so the key list is what tells this request
    // from the one for CloudscriptVersion.
    ASSERT_EQ(Last().body["Keys"], json::array({"DeployedVersion"}));
    Succeed(TitleData("DeployedVersion", "797"));
}

json MenuFixture::TitleData(const std::string& key, const std::string& value) {
    return {{"Data", {{key, value}}}};
}

// Throws instead of asserting, because gtest's ASSERT macros need a function that returns void.
UI::MainMenu2& MenuFixture::LoadMainMenu() {
    world.Scenes().LoadScene("MainMenu");
    // Read and activated at the end of the first frame; the menu starts in the second.
    Frames(2);
    menu = world.FindObjectOfType<UI::MainMenu2>();
    if (!menu)
        throw std::runtime_error("the MainMenu scene has no MainMenu2");
    return *menu;
}

// Dereferences menu, so LoadMainMenu must have run first.
UI::MainMenu2::Page* MenuFixture::Top() const {
    return menu->PageStack.empty() ? nullptr : menu->PageStack.back().Get();
}

// Walks the trees depth first with an explicit stack. The last entry pushed is visited first, so
// when names repeat, a later root or sibling wins over an earlier one.
engine::GameObject* MenuFixture::FindObject(const std::string& name) {
    // Inactive objects too: a hidden button is still there.
    std::vector<engine::Transform*> open;
    std::vector<engine::Scene*> scenes = world.Scenes().LoadedScenes();
    scenes.push_back(&world.Scenes().DontDestroyScene());
    for (engine::Scene* scene : scenes) {
        for (engine::GameObject* root : world.RootObjectsOf(*scene))
            open.push_back(&root->GetTransform());
    }
    while (!open.empty()) {
        engine::Transform* next = open.back();
        open.pop_back();
        if (next->GetGameObject().Name() == name)
            return &next->GetGameObject();
        open.insert(open.end(), next->Children().begin(), next->Children().end());
    }
    return nullptr;
}

const std::string& MenuFixture::TextOf(const std::string& objectName) {
    return Find<engine::Text>(objectName).GetText();
}

// Looks at the whole parent chain, so an active button under a hidden page is not shown. A missing
// object also fails the test, which keeps a misspelt name from passing as hidden.
bool MenuFixture::Shown(const std::string& objectName) {
    engine::GameObject* object = FindObject(objectName);
    EXPECT_NE(object, nullptr) << objectName;
    return object && object->ActiveInHierarchy();
}

bool MenuFixture::Click(const std::string& objectName) {
    return Find<engine::Button>(objectName).Click();
}

engine::GameObject& MenuFixture::BuildTemplate(const std::string& path) {
    engine::GameObject* object = world.Instantiate(world.Assets().LoadTemplate(path));
    if (!object)
        throw std::runtime_error("no template " + path);
    Frames(1);
    return *object;
}

// Take log.Entries().size() before a step and pass it here to see only what that step logged. An
// index at or past the end gives an empty list.
std::vector<std::string> MenuFixture::ComplaintsSince(std::size_t from) const {
    std::vector<std::string> complaints;
    const auto& entries = log.Entries();
    for (std::size_t i = from; i < entries.size(); ++i) {
        if (entries[i].level != engine::LogLevel::Info)
            complaints.push_back(entries[i].message);
    }
    return complaints;
}

// A missing owner leaves the list empty, so it is reported twice, here and at the end, before
// nullptr is returned.
engine::Button* MenuFixture::ButtonIn(const std::string& ownerName, const std::string& buttonName) {
    engine::GameObject* owner = FindObject(ownerName);
    EXPECT_NE(owner, nullptr) << ownerName;
    std::vector<engine::Button*> buttons;
    if (owner)
        owner->GetComponentsInChildren(buttons, true);
    for (engine::Button* button : buttons) {
        if (button->GetGameObject().Name() == buttonName)
            return button;
    }
    ADD_FAILURE() << "no button " << buttonName << " in " << ownerName;
    return nullptr;
}

// Matches part of a message at any level, information included, over the whole log.
bool MenuFixture::Logged(const std::string& text) const {
    for (const engine::LogEntry& entry : log.Entries()) {
        if (entry.message.find(text) != std::string::npos)
            return true;
    }
    return false;
}

}  // namespace QuarnSoftware::Dunmarch::Testing
