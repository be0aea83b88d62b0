#pragma once
// Stand-ins for the menu widgets the end screen and the reward banner call through their roles:
// a level badge, a player-level bar with level steps and a leaderboard page, each recording its
// calls; and a Glock whose slot options unlock at given gun levels.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/GlobalGameVariables.h"
#include "core/SimpleProgressBar.h"
#include "match/hud/EndScreenRoles.h"
#include "ui_toolkit/Page.h"
#include "weapons/GunScriptableObject.h"

namespace QuarnSoftware::Dunmarch::Testing {

class RecordingLevelBadge : public UI::PlayerLevelBadge {
    DUNMARCH_COMPONENT(RecordingLevelBadge)
public:
    void SetLevel(int Level) override { Levels.push_back(Level); }
    std::vector<int> Levels;
};

inline const engine::TypeInfo& RecordingLevelBadge::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<RecordingLevelBadge, UI::PlayerLevelBadge>("RecordingLevelBadge",
                                                                                 [](auto&) {});
    return type;
}

// Level-ups fill the bar; the last step fills it to IncrementalTarget.
class RecordingLevelBar : public UI::SimpleProgressBar, public UI::PlayerLevelProgress {
    DUNMARCH_COMPONENT(RecordingLevelBar)
public:
    void AnimateLevelUp(int Level) override {
        LevelUps.push_back(Level);
        SetProgress(1);
    }
    void IncrementalAnimation() override {
        ++Incrementals;
        SetProgress(IncrementalTarget);
    }
    std::vector<int> LevelUps;
    int Incrementals = 0;
    float IncrementalTarget = 0.5f;
};

inline const engine::TypeInfo& RecordingLevelBar::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<RecordingLevelBar, UI::SimpleProgressBar>("RecordingLevelBar",
                                                                                [](auto&) {});
    return type;
}

class RecordingLeaderboard : public QuarnSoftware::UI::Utility::Page, public UI::AroundPlayerLeaderboard {
    DUNMARCH_COMPONENT(RecordingLeaderboard)
public:
    void Enter(bool playAudio) override {
        Entered.push_back(playAudio);
        Page::Enter(playAudio);
    }
    void ShowLeaderboardAroundPlayer() override { ++Shown; }
    std::vector<bool> Entered;
    int Shown = 0;
};

inline const engine::TypeInfo& RecordingLeaderboard::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<RecordingLeaderboard, QuarnSoftware::UI::Utility::Page>(
            "RecordingLeaderboard", [](auto&) {});
    return type;
}

// The selected Glock, with one slot holding an option per (gun level, name).
inline void SelectGlockWithOptions(const std::vector<std::pair<int, std::string>>& options) {
    auto glock = std::make_shared<Guns::GunScriptableObject>();
    glock->Name = "Glock";
    Guns::SlotModifierMap slot;
    for (const auto& [level, name] : options) {
        auto option = std::make_shared<Model::Guns::GunCustomizationOption>();
        option->UnlockLevel = level;
        option->Name = name;
        slot.Options.push_back(option);
    }
    glock->CustomizationOptions.push_back(slot);
    Utility::GlobalGameVariables& game = Utility::GlobalGameVariables::Instance();
    game.AllGuns = {glock};
    game.UserData.SelectedGun = "Glock";
}

}  // namespace QuarnSoftware::Dunmarch::Testing
