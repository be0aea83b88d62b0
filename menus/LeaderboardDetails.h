#pragma once
// The loadout page of a leaderboard row: the player's name, the gun with its skin's picture, the
// three slot options and up to two power-ups (a boosted one shows its effect). The sections fade in
// one after another by delayed calls, FadeDelay seconds apart after InitialDelay.
//
// Call order per opening: SetName (loading state), then SetupStats or ShowError.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/LeaderboardModels.h"
#include "engine/animation/Animator.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/IconProvider.h"
#include "weapons/GunHolder.h"

namespace QuarnSoftware::Dunmarch::UI {

class LeaderboardDetails : public engine::Component {
    DUNMARCH_COMPONENT(LeaderboardDetails)
public:
    static constexpr const char* TITLE_FORMAT = "{0} - Loadout";
    static constexpr const char* LOADING_TEXT = "???";
    static constexpr const char* ERROR_PREFIX = "Error fetching loadout: ";
    // A skin's SkinIcon is a path under the sprite folder.
    static constexpr const char* SKIN_ICON_PATH = "sprites/{0}";

    engine::Handle<engine::Text> Title;
    engine::Handle<engine::Animator> GunSectionAnimator;
    engine::Handle<engine::Text> GunName;
    engine::Handle<engine::Image> GunSprite;
    engine::Handle<engine::Animator> Slot1Animator;
    engine::Handle<engine::Text> Slot1;
    engine::Handle<engine::Image> Slot1Sprite;
    engine::Handle<engine::Animator> Slot2Animator;
    engine::Handle<engine::Text> Slot2;
    engine::Handle<engine::Image> Slot2Sprite;
    engine::Handle<engine::Animator> Slot3Animator;
    engine::Handle<engine::Text> Slot3;
    engine::Handle<engine::Image> Slot3Sprite;
    engine::Handle<engine::Image> Powerup1;
    // Both taken from Powerup1's object at creation (the effect among its children, inactive too).
    engine::Handle<engine::Animator> Powerup1Animator;
    engine::Handle<engine::ParticleSystem> Powerup1BoostedParticleSystem;
    engine::Handle<engine::Image> Powerup2;
    engine::Handle<engine::ParticleSystem> Powerup2BoostedParticleSystem;
    engine::Handle<engine::Animator> Powerup2Animator;
    // Not used by the code.
    engine::Handle<engine::Animator> Animator;
    engine::Handle<engine::Animator> LoadingIndicator;
    // Seconds.
    float InitialDelay = 0.5f;
    float FadeDelay = 0.15f;
    engine::Handle<engine::Animator> Line1Animator;
    engine::Handle<engine::Animator> Line2Animator;
    // Shown in a slot that holds no option.
    engine::AssetRef<engine::Sprite> DefaultUnknownIcon;
    engine::Handle<engine::Text> ErrorText;
    // Both looked up when started.
    engine::Handle<UI::IconProvider> IconProvider;
    engine::Handle<Guns::GunHolder> GunHolder;

    // Reads the "GetPlayerLoadout" answer by member name; nullopt (with *reason) when a member has
    // the wrong form.
    static std::optional<Model::LeaderboardDetailsModel> ReadModel(const nlohmann::json& data,
                                                                   std::string* reason);

    void SetName(const std::string& PlayerName);
    // False when the model's gun is none of GunHolder's guns: nothing after the gun is set up and the
    // caller shows the error instead.
    bool SetupStats(const Model::LeaderboardDetailsModel& Model);
    void ShowError(const std::string& ErrorMessage);
    void FadeOut();
    void FadeInGun();
    void FadeInSlot1();
    void FadeInSlot2();
    void FadeInSlot3();
    void FadeInPowerup1();
    void FadeInPowerup2();
    void FadeInLine1();
    void FadeInLine2();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    struct SlotView {
        engine::Handle<engine::Text>& text;
        engine::Handle<engine::Image>& sprite;
    };

    void HideError();
    const Guns::GunScriptableObject* FindGun(const std::string& name) const;
    void ShowGun(const Guns::GunScriptableObject& gun, const Model::LeaderboardDetailsModel& model);
    void ShowSlot(SlotView slot, const std::string& option);
    void ShowPowerups(const Model::LeaderboardDetailsModel& model);
    bool ShowPowerup(const Model::LeaderboardPowerupInfo& info, engine::Image* image,
                     engine::ParticleSystem* boosted);
    void ScheduleFades();
};

}  // namespace QuarnSoftware::Dunmarch::UI
