#pragma once
// The running main menu plus lock overlays built in code: each overlay sits under a "Card" object
// with its status line, buy button (with its label) and "unlockable at" line, and is handed the
// menu and the scene's not-enough-GP modal.

#include <string>

#include "MenuFixture.h"
#include "core/ExperienceStairs.h"
#include "core/Utils.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menus/BuyMoreCurrencyModal.h"
#include "menus/LockOverlay.h"

namespace QuarnSoftware::Dunmarch::Testing {

class LockOverlayFixture : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // The objects made here live under the test canvas, which the menu's scene load would
        // otherwise destroy.
        world.DontDestroyOnLoad(canvasObject);
        StartMenu();
        modal = &Find<UI::BuyMoreCurrencyModal>("Buy More Currency Modal");
    }

    template <class T = UI::LockOverlay>
    T& MakeOverlay(const std::string& name = "Lock", bool withButtonText = true) {
        engine::GameObject& card = Make(name + " Card");
        engine::GameObject& object = Make(name, {0, 0}, {100, 100}, &card);
        object.AddComponent<engine::AudioSource>();
        T& overlay = object.AddComponent<T>();
        overlay.UnlockText = &Make(name + " Status", {0, 0}, {100, 20}, &object).AddComponent<engine::Text>();
        engine::GameObject& button = Make(name + " Buy", {0, 0}, {100, 20}, &object);
        overlay.UnlockButton = &button.AddComponent<engine::Button>();
        if (withButtonText)
            overlay.ButtonText =
                &Make(name + " Buy Text", {0, 0}, {100, 20}, &button).AddComponent<engine::Text>();
        overlay.UnlockableAtText =
            &Make(name + " At", {0, 0}, {100, 20}, &object).AddComponent<engine::Text>();
        overlay.MainMenu = &Menu();
        overlay.BuyMoneyModal = modal;
        return overlay;
    }

    void SetPlayerLevel(int level) { Game().PlayerStats.Level = level; }
    // The customized gun's experience so that its level reads as level.
    void SetCustomizedGunLevel(const std::string& gun, int level) {
        Game().CustomizeGun = gun;
        const float total =
            level <= 1 ? 0.0f
                       : Utility::Constants::GunExperienceStairs::GetTotalExperienceForLevel(level - 1);
        *Game().PlayerStats.StaticType().Find(&Game().PlayerStats, gun + "Experience").As<int>() =
            static_cast<int>(total);
        ASSERT_EQ(Utility::Utils::GetGunLevel(gun), level);
    }
    static bool ButtonShown(const UI::LockOverlay& overlay) {
        return overlay.UnlockButton->GetGameObject().ActiveSelf();
    }
    static bool UnlockableAtShown(const UI::LockOverlay& overlay) {
        return overlay.UnlockableAtText->GetGameObject().ActiveSelf();
    }
    // A server function's answer.
    void AnswerScript(const json& functionResult) {
        ASSERT_EQ(Last().operation, "ExecuteCloudScript");
        Succeed({{"FunctionName", Last().body["FunctionName"]},
                 {"Revision", 479},
                 {"Logs", json::array()},
                 {"FunctionResult", functionResult}});
    }

    UI::BuyMoreCurrencyModal* modal = nullptr;
};

}  // namespace QuarnSoftware::Dunmarch::Testing
