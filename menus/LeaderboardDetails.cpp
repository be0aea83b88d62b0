/*
 * Turns a loadout answer into a model and plays it onto the page. ReadModel checks the JSON
 * without touching the page, and SetupStats then fills the gun, the slots and the power-ups and
 * schedules their fades. SetupStats relies on the icon provider and gun holder that OnStart finds,
 * and on the power-up handles that OnCreate takes. SetName puts placeholders in the texts first,
 * and what the loadout doesn't fill keeps them. FadeOut hides the gun picture and fades the
 * sections, which the next SetupStats brings back.
 */
#include "menus/LeaderboardDetails.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Selectable.h"
#include "online/JsonBool.h"
#include "online/JsonFields.h"
#include "ui_toolkit/AnimatorTriggers.h"
#include "ui_toolkit/UIAnimationConstants.h"

namespace QuarnSoftware::Dunmarch::UI {

namespace JsonFields = Social::Playfab::JsonFields;
using nlohmann::json;
using QuarnSoftware::UI::Utility::SetTrigger;
using QuarnSoftware::UI::Utility::UIAnimationConstants;

// Registers fields and methods under text names, so renaming a member here means keeping its
// string in step. The handles that OnCreate and OnStart fill by lookup are left out of the list.
const engine::TypeInfo& LeaderboardDetails::StaticType() {
    using D = LeaderboardDetails;
    // A function-local static is built on the first call and shared by later ones.
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<D, engine::Component>("LeaderboardDetails", [](auto& t) {
            t.Field("Title", &D::Title)
                .Field("GunSectionAnimator", &D::GunSectionAnimator)
                .Field("GunName", &D::GunName)
                .Field("GunSprite", &D::GunSprite)
                .Field("Slot1Animator", &D::Slot1Animator)
                .Field("Slot1", &D::Slot1)
                .Field("Slot1Sprite", &D::Slot1Sprite)
                .Field("Slot2Animator", &D::Slot2Animator)
                .Field("Slot2", &D::Slot2)
                .Field("Slot2Sprite", &D::Slot2Sprite)
                .Field("Slot3Animator", &D::Slot3Animator)
                .Field("Slot3", &D::Slot3)
                .Field("Slot3Sprite", &D::Slot3Sprite)
                .Field("Powerup1", &D::Powerup1)
                .Field("Powerup2", &D::Powerup2)
                .Field("Animator", &D::Animator)
                .Field("LoadingIndicator", &D::LoadingIndicator)
                .Field("InitialDelay", &D::InitialDelay)
                .Field("FadeDelay", &D::FadeDelay)
                .Field("Line1Animator", &D::Line1Animator)
                .Field("Line2Animator", &D::Line2Animator)
                .Field("DefaultUnknownIcon", &D::DefaultUnknownIcon)
                .Field("ErrorText", &D::ErrorText)
                .Method("FadeOut", &D::FadeOut)
                .Method("FadeInGun", &D::FadeInGun)
                .Method("FadeInSlot1", &D::FadeInSlot1)
                .Method("FadeInSlot2", &D::FadeInSlot2)
                .Method("FadeInSlot3", &D::FadeInSlot3)
                .Method("FadeInPowerup1", &D::FadeInPowerup1)
                .Method("FadeInPowerup2", &D::FadeInPowerup2)
                .Method("FadeInLine1", &D::FadeInLine1)
                .Method("FadeInLine2", &D::FadeInLine2);
        });
    return type;
}

namespace {

// Acts on the whole object that carries the component, so anything else on that object is shown or
// hidden with it.
void SetShown(const engine::Component* component, bool shown) {
    if (component)
        component->GetGameObject().SetActive(shown);
}

// Absent or null reads as empty; any other non-text is a fault.
bool ReadText(const json& data, const char* key, std::string& out, std::string* reason) {
    const json* member = JsonFields::Member(data, key);
    if (!member || member->is_null())
        return true;
    if (!member->is_string()) {
        *reason = std::string("\"") + key + "\" is not a text";
        return false;
    }
    // Reached only for a text; on the absent and null paths out keeps what it held before.
    out = member->get<std::string>();
    return true;
}

// One bad entry fails the whole list. Entries read before it are already in out by then, which
// does no harm because ReadModel drops the model on failure.
bool ReadPowerups(const json& data, std::vector<Model::LeaderboardPowerupInfo>& out, std::string* reason) {
    const json* list = JsonFields::Member(data, "PowerupInfo");
    if (!list || list->is_null())
        return true;
    if (!list->is_array()) {
        *reason = "\"PowerupInfo\" is not an array";
        return false;
    }
    for (const json& item : *list) {
        std::optional<std::string> name = JsonFields::Text(item, "Name");
        const json* boostedMember = JsonFields::Member(item, "IsBoosted");
        // The false here becomes an optional that holds false, not an empty one. An entry without
        // "IsBoosted" therefore counts as not boosted, while a present value that yields no
        // boolean fails the check below.
        std::optional<bool> boosted = boostedMember ? JsonFields::Bool(boostedMember) : false;
        if (!name || !boosted) {
            *reason = "a \"PowerupInfo\" entry needs a text \"Name\" and a boolean \"IsBoosted\"";
            return false;
        }
        out.push_back({*boosted, *name});
    }
    return true;
}

}  // namespace

std::optional<Model::LeaderboardDetailsModel> LeaderboardDetails::ReadModel(const json& data,
                                                                            std::string* reason) {
    // Gives the helpers a place to write when the caller passes no reason, so they can assign to
    // *reason without a null check.
    std::string ignored;
    if (!reason)
        reason = &ignored;
    if (!data.is_object()) {
        *reason = "the loadout is not a JSON object";
        return std::nullopt;
    }
    Model::LeaderboardDetailsModel model;
    // The && chain stops at the first member of the wrong form, so *reason describes that one and
    // no later read overwrites it. An answer without "Gun" passes here, and it is SetupStats that
    // looks the gun up.
    const bool read =
        ReadText(data, "Gun", model.Gun, reason) && ReadText(data, "Skin", model.Skin, reason) &&
        ReadText(data, "Slot1", model.Slot1, reason) && ReadText(data, "Slot2", model.Slot2, reason) &&
        ReadText(data, "Slot3", model.Slot3, reason) && ReadPowerups(data, model.PowerupInfo, reason);
    if (!read)
        return std::nullopt;
    return model;
}

void LeaderboardDetails::OnCreate() {
    // The tuples carry the addresses of the handle members, so the assignments in the loop body
    // reach the component itself and not copies.
    for (auto [image, animator, effect] :
         {std::tuple{Powerup1.Get(), &Powerup1Animator, &Powerup1BoostedParticleSystem},
          std::tuple{Powerup2.Get(), &Powerup2Animator, &Powerup2BoostedParticleSystem}}) {
        // Without an image there is no object to search, so both handles of that power-up stay as
        // they are.
        if (!image)
            continue;
        *animator = image->GetGameObject().GetComponent<engine::Animator>();
        *effect = image->GetGameObject().GetComponentInChildren<engine::ParticleSystem>(true);
    }
}

// SetupStats depends on these lookups: while GunHolder is empty FindGun returns null and the
// loadout is refused, and while IconProvider is empty no option or power-up picture can be
// resolved.
void LeaderboardDetails::OnStart() {
    IconProvider = GetWorld().FindObjectOfType<UI::IconProvider>(true);
    GunHolder = GetWorld().FindObjectOfType<Guns::GunHolder>(true);
    std::vector<engine::Selectable*> selectables;
    GetGameObject().GetComponentsInChildren(selectables, true);
    for (engine::Selectable* selectable : selectables)
        selectable->SetEnabled(true);
}

void LeaderboardDetails::HideError() {
    SetShown(ErrorText.Get(), false);
}

void LeaderboardDetails::SetName(const std::string& PlayerName) {
    // An error from an earlier opening would otherwise stay visible while the new loadout loads.
    HideError();
    SetTrigger(LoadingIndicator, UIAnimationConstants::FADE_IN);
    if (engine::Text* title = Title.Get())
        title->SetText(engine::Format(TITLE_FORMAT, PlayerName));
    // These placeholders stay until SetupStats overwrites them. Only the texts are reset here; the
    // slot pictures keep their last sprite.
    for (engine::Text* text : {GunName.Get(), Slot1.Get(), Slot2.Get(), Slot3.Get()}) {
        if (text)
            text->SetText(LOADING_TEXT);
    }
}

void LeaderboardDetails::ShowError(const std::string& ErrorMessage) {
    if (engine::Text* text = ErrorText.Get()) {
        text->GetGameObject().SetActive(true);
        text->SetText(ERROR_PREFIX + ErrorMessage);
    }
    SetTrigger(LoadingIndicator, UIAnimationConstants::FADE_OUT);
    // The slot pictures may still belong to an earlier loadout, since SetName resets only texts,
    // so they are set back to the unknown icon.
    for (engine::Image* sprite : {Slot1Sprite.Get(), Slot2Sprite.Get(), Slot3Sprite.Get()}) {
        if (sprite)
            sprite->SetSprite(DefaultUnknownIcon);
    }
}

// The caller must act on the result: on false the loading indicator is already fading out, but no
// gun, slot or power-up has been changed and no fade is scheduled.
bool LeaderboardDetails::SetupStats(const Model::LeaderboardDetailsModel& Model) {
    HideError();
    SetTrigger(LoadingIndicator, UIAnimationConstants::FADE_OUT);
    // Looked up before anything is filled in, so a loadout with an unknown gun doesn't leave the
    // page half updated.
    const Guns::GunScriptableObject* gun = FindGun(Model.Gun);
    if (!gun) {
        engine::Log::Warning("Loadout names a gun that is not in the gun holder: " + Model.Gun);
        return false;
    }
    // A missing skin is only logged inside ShowGun. The slots, fades and power-ups still follow
    // and the result is still true.
    ShowGun(*gun, Model);
    ShowSlot({Slot1, Slot1Sprite}, Model.Slot1);
    ShowSlot({Slot2, Slot2Sprite}, Model.Slot2);
    ShowSlot({Slot3, Slot3Sprite}, Model.Slot3);
    ScheduleFades();
    ShowPowerups(Model);
    return true;
}

// Compares names exactly, case included, and returns the first match. The pointer is borrowed from
// the holder's list, so it is for use within the call and not for keeping. A missing holder gives
// null just as an unknown name does.
const Guns::GunScriptableObject* LeaderboardDetails::FindGun(const std::string& name) const {
    const Guns::GunHolder* holder = GunHolder.Get();
    if (!holder)
        return nullptr;
    for (const auto& gun : holder->Guns) {
        if (gun && gun->Name == name)
            return gun.get();
    }
    return nullptr;
}

void LeaderboardDetails::ShowGun(const Guns::GunScriptableObject& gun,
                                 const Model::LeaderboardDetailsModel& model) {
    // Points into the gun's own skin list and is used only within this call.
    const Guns::SkinConfigScriptableObject::SkinConfig* skin = nullptr;
    if (gun.SkinConfig) {
        for (const auto& config : gun.SkinConfig->SkinConfigs) {
            if (config.SkinName == model.Skin) {
                skin = &config;
                break;
            }
        }
    }
    // Returning here leaves the gun's name at the placeholder and its picture untouched, so no
    // picture of a wrong skin is put up.
    if (!skin) {
        engine::Log::Error("Missing skin config for skin: " + model.Skin + " on gun: " + model.Gun);
        return;
    }
    if (engine::Image* sprite = GunSprite.Get()) {
        // A SkinIcon of "guns/red" becomes "sprites/guns/red". The same path goes into the asset
        // reference and into the load.
        const std::string path = engine::Format(SKIN_ICON_PATH, skin->SkinIcon);
        // FadeOut deactivates this object, so it has to be switched on again or the new sprite
        // would stay hidden.
        sprite->GetGameObject().SetActive(true);
        sprite->SetSprite({path, GetWorld().Assets().Load<engine::Sprite>(path)});
    }
    if (engine::Text* name = GunName.Get())
        name->SetText(model.Gun);
}

void LeaderboardDetails::ShowSlot(SlotView slot, const std::string& option) {
    // An empty option changes only the picture. The text keeps the placeholder that SetName wrote.
    if (option.empty()) {
        if (engine::Image* sprite = slot.sprite.Get())
            sprite->SetSprite(DefaultUnknownIcon);
        return;
    }
    const UI::IconProvider* provider = IconProvider.Get();
    // Without a provider, or with an option that none of its icons bears, the slot keeps both its
    // text and its picture.
    if (!provider)
        return;
    // A later entry of the same name wins, as the list is walked to its end.
    for (const Model::NamedIcon& icon : provider->GunCustomizationIcons) {
        if (icon.Name != option)
            continue;
        if (engine::Image* sprite = slot.sprite.Get())
            sprite->SetSprite(icon.Icon);
        if (engine::Text* text = slot.text.Get())
            text->SetText(icon.Name);
    }
}

void LeaderboardDetails::ScheduleFades() {
    // The calls run later, when this component may be gone. They hold a handle and check it then,
    // where a captured this could dangle.
    const engine::Handle<LeaderboardDetails> self(this);
    auto fadeAfter = [&](const char* name, int steps, void (LeaderboardDetails::*fade)()) {
        // Delays count from this call, not from the previous fade, so each section needs its own
        // step number.
        Invoke(name, InitialDelay + steps * FadeDelay, [self, fade] {
            if (LeaderboardDetails* details = self.Get())
                (details->*fade)();
        });
    };
    // With the default 0.5 and 0.15 seconds, the gun and both lines start at 0.65, then the slots
    // at 0.8, 0.95 and 1.1. Steps 5 and 6 are used by ShowPowerups, so a section added here shifts
    // those too.
    fadeAfter("FadeInGun", 1, &LeaderboardDetails::FadeInGun);
    fadeAfter("FadeInLine1", 1, &LeaderboardDetails::FadeInLine1);
    fadeAfter("FadeInLine2", 1, &LeaderboardDetails::FadeInLine2);
    fadeAfter("FadeInSlot1", 2, &LeaderboardDetails::FadeInSlot1);
    fadeAfter("FadeInSlot2", 3, &LeaderboardDetails::FadeInSlot2);
    fadeAfter("FadeInSlot3", 4, &LeaderboardDetails::FadeInSlot3);
}

void LeaderboardDetails::ShowPowerups(const Model::LeaderboardDetailsModel& model) {
    // The page has two power-up places, so entries past the second are ignored; an empty list
    // schedules nothing.
    const std::size_t count = std::min<std::size_t>(model.PowerupInfo.size(), 2);
    for (std::size_t i = 0; i < count; ++i) {
        const bool first = i == 0;
        // A power-up without an icon gets no fade-in call. The step belongs to the place and not
        // to the count shown, so with the defaults the first starts at 1.25 seconds and the second
        // at 1.4, even when the first is skipped.
        if (!ShowPowerup(model.PowerupInfo[i], (first ? Powerup1 : Powerup2).Get(),
                         (first ? Powerup1BoostedParticleSystem : Powerup2BoostedParticleSystem).Get()))
            continue;
        const engine::Handle<LeaderboardDetails> self(this);
        Invoke(first ? "FadeInPowerup1" : "FadeInPowerup2", InitialDelay + (first ? 5 : 6) * FadeDelay,
               [self, first] {
                   if (LeaderboardDetails* details = self.Get())
                       first ? details->FadeInPowerup1() : details->FadeInPowerup2();
               });
    }
}

bool LeaderboardDetails::ShowPowerup(const Model::LeaderboardPowerupInfo& info, engine::Image* image,
                                     engine::ParticleSystem* boosted) {
    const UI::IconProvider* provider = IconProvider.Get();
    const Model::NamedIcon* icon =
        provider ? UI::IconProvider::Find(provider->PowerupIcons, info.Name) : nullptr;
    // Checked before the image or effect is touched, so a false result means that both are
    // unchanged.
    if (!icon)
        return false;
    if (image)
        image->SetSprite(icon->Icon);
    // Set in both directions: an unboosted power-up must switch off the effect that an earlier
    // loadout left on.
    if (boosted)
        boosted->GetGameObject().SetActive(info.IsBoosted);
    return true;
}

void LeaderboardDetails::FadeOut() {
    HideError();
    // The gun picture disappears at once, while the sections below go through their animators.
    SetShown(GunSprite.Get(), false);
    for (const auto* animator : {&Slot1Animator, &Slot2Animator, &Slot3Animator, &GunSectionAnimator,
                                 &Powerup1Animator, &Powerup2Animator, &Line1Animator, &Line2Animator})
        SetTrigger(*animator, UIAnimationConstants::FADE_OUT);
}

// Each fade is a method of its own without parameters, so that ScheduleFades can pass it as a
// member pointer and StaticType can register it by name.
void LeaderboardDetails::FadeInGun() {
    SetTrigger(GunSectionAnimator, UIAnimationConstants::FADE_IN);
}
void LeaderboardDetails::FadeInSlot1() {
    SetTrigger(Slot1Animator, UIAnimationConstants::FADE_IN);
}
void LeaderboardDetails::FadeInSlot2() {
    SetTrigger(Slot2Animator, UIAnimationConstants::FADE_IN);
}
void LeaderboardDetails::FadeInSlot3() {
    SetTrigger(Slot3Animator, UIAnimationConstants::FADE_IN);
}
void LeaderboardDetails::FadeInPowerup1() {
    SetTrigger(Powerup1Animator, UIAnimationConstants::FADE_IN);
}
void LeaderboardDetails::FadeInPowerup2() {
    SetTrigger(Powerup2Animator, UIAnimationConstants::FADE_IN);
}
void LeaderboardDetails::FadeInLine1() {
    SetTrigger(Line1Animator, UIAnimationConstants::FADE_IN);
}
void LeaderboardDetails::FadeInLine2() {
    SetTrigger(Line2Animator, UIAnimationConstants::FADE_IN);
}

}  // namespace QuarnSoftware::Dunmarch::UI
