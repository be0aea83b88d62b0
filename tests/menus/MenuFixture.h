#pragma once
// A world for the menu tests: the toolkit's world (scripted input, event system, animators that
// know the toolkit's triggers, a canvas), a fresh game state and preference store, and the backend
// facade on a scripted transport whose requests wait until the test answers them.
//
// LoadMainMenu builds the real assets/scenes/MainMenu.json.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Constants.h"
#include "core/GlobalGameVariables.h"
#include "core/GunCatalog.h"
#include "core/PlatformServices.h"
#include "core/Settings.h"
#include "engine/audio/AudioSystem.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SecureStorage.h"
#include "engine/ui/Button.h"
#include "menus/MainMenu2.h"
#include "online/PlayFabInterface.h"
#include "services/BackendClient.h"
#include "services/ScriptedTransport.h"
#include "tests/support/TempDirectory.h"
#include "tests/ui_toolkit/ToolkitWorld.h"

namespace QuarnSoftware::Dunmarch::Testing {

using nlohmann::json;

class MenuFixture : public QuarnSoftware::Testing::ToolkitWorld {
public:
    static constexpr const char* PLAYER_ID = "A1B2C3D4E5F60718";

protected:
    // A test that reads the wall clock passes a ManualWallClock.
    explicit MenuFixture(std::shared_ptr<engine::WallClock> wallClock = nullptr);

    void SetUp() override;
    void TearDown() override;

    // A fresh game state and an empty preference store (for each case of a table).
    void ResetGameState();
    Utility::GlobalGameVariables& Game() { return Utility::GlobalGameVariables::Instance(); }

    // ---- The backend ----
    services::ScriptedTransport::Request Last() const { return transport->LastRequest(); }
    std::size_t Sent() const { return transport->Requests().size(); }
    // Answers the newest request, then runs the frame that delivers the answer.
    void Succeed(json data);
    void Fail(std::string message);
    // The login chain's two requests: the login with the profile's display name, then the revision.
    void AnswerLogin(const std::string& displayName = "Tester");
    // The daily reward check's server function answer.
    void AnswerDailyCheck(bool hasLoggedInToday, int reward = 0);
    // Login, daily check (already taken today) and a version check that passes.
    void StartMenu();
    static json TitleData(const std::string& key, const std::string& value);

    // ---- The main menu scene ----
    UI::MainMenu2& LoadMainMenu();
    UI::MainMenu2& Menu() const { return *menu; }
    // The page on top of the stack; nullptr for an empty stack.
    UI::MainMenu2::Page* Top() const;
    // By name among every loaded object, inactive ones included.
    engine::GameObject* FindObject(const std::string& name);
    template <class T = engine::Component>
    T& Find(const std::string& objectName) {
        engine::GameObject* object = FindObject(objectName);
        EXPECT_NE(object, nullptr) << objectName;
        T* component = object ? object->GetComponent<T>() : nullptr;
        EXPECT_NE(component, nullptr) << objectName;
        return *component;
    }
    const std::string& TextOf(const std::string& objectName);
    bool Shown(const std::string& objectName);
    // Clicks the button as the user would; false when it did not react.
    bool Click(const std::string& objectName);
    // A button by object name among one object's children (button names repeat across pages).
    engine::Button* ButtonIn(const std::string& ownerName, const std::string& buttonName);
    // Clicks that button; false when it is missing or did not react.
    bool ClickIn(const std::string& ownerName, const std::string& buttonName) {
        engine::Button* button = ButtonIn(ownerName, buttonName);
        return button && button->Click();
    }
    bool Logged(const std::string& text) const;
    // The messages above information logged from entry `from` on, except the level pictures that
    // the level records name and the window front end is to bring (the level cards load them).
    std::vector<std::string> ComplaintsSince(std::size_t from = 0) const;
    // An instance of the template at that asset path, after the frame that starts it; throws when
    // the template does not load.
    engine::GameObject& BuildTemplate(const std::string& path);

    engine::testing::TempDirectory directory;
    engine::Preferences preferences{directory / "prefs.json"};
    engine::SecureStorage credentials{directory / "credentials.json"};
    std::shared_ptr<services::ScriptedTransport> transport = std::make_shared<services::ScriptedTransport>();
    services::BackendClient client{transport, world.MainThread()};
    UI::MainMenu2* menu = nullptr;

private:
    std::string m_BuildVersion;
};

}  // namespace QuarnSoftware::Dunmarch::Testing
