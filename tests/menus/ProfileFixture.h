#pragma once
// The profile page and the paid name-change modal built from their templates, on the menu test
// world (scripted backend, fresh game state). The page's lists are read back row by row.

#include <string>
#include <utility>
#include <vector>

#include "engine/render/Application.h"
#include "menus/DisplayNameSetter.h"
#include "menus/ProfilePage.h"
#include "menus/ProfileStat.h"
#include "online/AuthenticationContext.h"
#include "tests/menus/MenuFixture.h"

namespace QuarnSoftware::Dunmarch::Testing {

class ProfileFixture : public MenuFixture {
protected:
    struct Row {
        std::string name;
        std::string value;
        bool operator==(const Row&) const = default;
    };

    void SetUp() override {
        MenuFixture::SetUp();
        application = &engine::Application::Of(world);
    }

    template <class T>
    // Under the test canvas, or under parent (after a scene load the test canvas is gone).
    T& Build(const std::string& path, engine::GameObject* parent = nullptr) {
        engine::Template source = world.Assets().LoadTemplate(path);
        EXPECT_TRUE(source) << path;
        engine::GameObject* root =
            source ? world.Instantiate(source, &(parent ? *parent : canvasObject).GetTransform()) : nullptr;
        T* component = root ? root->GetComponent<T>() : nullptr;
        if (!component)
            throw std::runtime_error("no " + path);
        Frames(1);
        return *component;
    }
    UI::ProfilePage& BuildPage(engine::GameObject* parent = nullptr) {
        return Build<UI::ProfilePage>("Templates/Menus/ProfilePage", parent);
    }
    UI::PaidNameChanger& BuildModal(engine::GameObject* parent = nullptr) {
        return Build<UI::PaidNameChanger>("Templates/Menus/ProfileNameChangeModal", parent);
    }

    // The shown rows under a list's content, in sibling order.
    static std::vector<Row> Rows(const engine::ScrollRect& view) {
        std::vector<Row> rows;
        for (engine::Transform* child : view.Content->GetTransform().Children()) {
            auto* row = child->GetGameObject().GetComponent<UI::ProfileStat>();
            if (row && child->GetGameObject().ActiveSelf())
                rows.push_back({row->StatNameText->GetText(), row->StatValueText->GetText()});
        }
        return rows;
    }

    void ExpectNoErrors() const {
        for (const auto& entry : log.Entries())
            EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.message;
    }
    void StoreAccountId(const std::string& id) {
        preferences.SetString(Utility::Constants::PLAYFAB_PLAYER_ID_KEY, id);
    }
    void GiveSession() {
        Game().AuthenticationContext = std::make_shared<services::AuthenticationContext>("ticket", PLAYER_ID);
    }

    engine::Application* application = nullptr;
};

}  // namespace QuarnSoftware::Dunmarch::Testing
