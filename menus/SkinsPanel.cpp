/*
 * Lists a gun's skins as pooled rows and applies the one the player picks. Setup finds the gun on
 * the GunHolder and AddRow takes a row from the pool for each skin, remembering it in
 * ActiveSkinOptions so that OnSelectSkin can move the selection mark. Setup only adds rows, so
 * OnPop has to clear the old ones before another Setup, as OnPostUnlock does. Selection and
 * rebuild both take the gun's name from GlobalGameVariables::CustomizeGun, which must match the
 * gun on show.
 */
#include "menus/SkinsPanel.h"

#include "core/GlobalGameVariables.h"
#include "core/Utils.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "menus/BuyMoreCurrencyModal.h"
#include "menus/MainMenu2.h"
#include "online/PlayFabInterface.h"

namespace QuarnSoftware::Dunmarch::UI {

using Social::Playfab::PlayFabInterface;
using Utility::Utils;

// The pool, the active rows and the gun holder are left out, since they are found or built at run
// time.
const engine::TypeInfo& SkinsPanel::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<SkinsPanel, engine::Component>("SkinsPanel", [](auto& t) {
            t.Field("MainMenu", &SkinsPanel::MainMenu)
                .Field("BuyMoreCurrencyModal", &SkinsPanel::BuyMoreCurrencyModal)
                .Field("SkinOptionPrefab", &SkinsPanel::SkinOptionPrefab)
                .Field("ScrollView", &SkinsPanel::ScrollView)
                .Field("PostUnlockAction", &SkinsPanel::PostUnlockAction)
                .Field("ProgressBars", &SkinsPanel::ProgressBars)
                .Field("GunImage", &SkinsPanel::GunImage)
                .Method("OnSelectSkin", &SkinsPanel::OnSelectSkin)
                .Method("OnPostUnlock", &SkinsPanel::OnPostUnlock)
                .Method("OnPop", &SkinsPanel::OnPop);
        });
    return type;
}

engine::AssetRef<engine::Sprite> SkinsPanel::LoadSprite(engine::World& world, const std::string& path) {
    engine::AssetRef<engine::Sprite> sprite;
    if (path.empty())
        return sprite;
    // The path is stored beside the loaded asset, so the reference still names its picture.
    sprite.path = path;
    sprite.asset = world.Assets().Load<engine::Sprite>(path);
    return sprite;
}

void SkinsPanel::OnStart() {
    EnsureStarted();
}

void SkinsPanel::EnsureStarted() {
    if (m_Started)
        return;
    // Set before the work, so the lookups run once even when the template is missing. The pool
    // then stays empty and AddRow warns for each skin instead of showing it.
    m_Started = true;
    GunHolder = GetWorld().FindObjectOfType<Guns::GunHolder>(true);
    // A page placed from its template cannot name the hub's menu and modal: the scene has one each.
    if (!MainMenu)
        MainMenu = GetWorld().FindObjectOfType<UI::MainMenu2>(true);
    if (!BuyMoreCurrencyModal)
        BuyMoreCurrencyModal = GetWorld().FindObjectOfType<UI::BuyMoreCurrencyModal>(true);
    engine::Template source = GetWorld().Assets().LoadTemplate(SkinOptionPrefab);
    if (!source) {
        engine::Log::Error("SkinsPanel " + GetGameObject().Name() + " has no row template \"" +
                           SkinOptionPrefab + "\".");
        return;
    }
    // POOL_SIZE is 6; the pool is asked for by name, so an existing one can be used again.
    SkinOptionPool =
        engine::ObjectPool::GetOrCreate(GetWorld(), POOL_NAME, source, {POOL_SIZE, true, true, true});
}

void SkinsPanel::Setup(const std::string& Gun) {
    EnsureStarted();
    const auto gun = Guns::UI::GunStatsProgressBars::FindGun(GunHolder.Get(), Gun);
    if (!gun) {
        engine::Log::Error("Cannot show the skins of " + Gun + ": it is not on the gun holder.");
        return;
    }
    // A gun without a skin configuration shows no rows.
    if (gun->SkinConfig)
        InstantiateSkinOptions(Gun, gun->SkinConfig->SkinConfigs);
}

void SkinsPanel::InstantiateSkinOptions(const std::string& Gun,
                                        const std::vector<SkinOption::SkinConfig>& SkinConfigs) {
    for (std::size_t i = 0; i < SkinConfigs.size(); ++i)
        AddRow(Gun, SkinConfigs[i], static_cast<int>(i));
}

// Takes a free row, fills it and puts it in the list. With no pool, no free object or no
// SkinOption on the object, the skin is skipped with a warning and the remaining skins are still
// tried.
void SkinsPanel::AddRow(const std::string& Gun, const SkinOption::SkinConfig& config, int index) {
    engine::ObjectPool* pool = SkinOptionPool.Get();
    engine::GameObject* object =
        pool ? pool->NextFree(engine::Vec3(0.0f), engine::Quat(1, 0, 0, 0)) : nullptr;
    SkinOption* row = object ? object->GetComponent<SkinOption>() : nullptr;
    if (!row) {
        engine::Log::Warning("Unable to get new Skin Option from the object pool!");
        return;
    }
    engine::Handle<SkinsPanel> self(*this);
    // The row holds a handle instead of a plain pointer, so an unlock after the panel is gone does
    // nothing.
    row->PostUnlockAction = [self] {
        if (SkinsPanel* panel = self.Get())
            panel->OnPostUnlock();
    };
    row->Setup(Gun, config, *this);
    // A skin without a picture leaves the gun's own icon.
    if (engine::Image* image = GunImage.Get();
        image && !config.SkinIcon.empty() && Utils::IsSkinEquipped(Gun, config.SkinName))
        image->SetSprite(LoadSprite(GetWorld(), config.SkinIcon));
    if (engine::ScrollRect* scroll = ScrollView.Get(); scroll && scroll->Content) {
        object->GetTransform().SetParent(&scroll->Content->GetGameObject().GetTransform(), false);
        // The pool may hand out rows in a different order, and rows hidden by OnPop are still
        // children of the content. The explicit index keeps the shown rows in configuration order,
        // ahead of those leftovers.
        object->GetTransform().SetSiblingIndex(index);
    }
    ActiveSkinOptions.emplace_back(*row);
}

// Expects Skin to be the bare skin name, as the rows pass it. For the gun "Rifle" the value is
// sent under the key "Rifle_Skin".
void SkinsPanel::OnSelectSkin(const std::string& Skin) {
    const std::string gun = Utility::GlobalGameVariables::Instance().CustomizeGun;
    // Not reported when it fails: the in-memory choice stands.
    PlayFabInterface::UpdatePlayerData(engine::Format(SKIN_KEY_FORMAT, gun), Skin, nullptr);
    // Stored before the stat bars are set up again below, so the new skin is already equipped when
    // they refresh.
    Utils::SetGunSkin(gun, Skin);
    for (const auto& handle : ActiveSkinOptions) {
        SkinOption* row = handle.Get();
        SkinUnlockedChecker* checker = row ? row->LockedChecker.Get() : nullptr;
        if (!checker)
            continue;
        // The checker holds the joined key, so "Rifle_Gold" is cut to "Gold" before comparing.
        // Rows that do not match are deselected in the same pass, which moves the mark off the old
        // choice.
        const bool chosen = SkinOption::SkinOfKey(checker->Unlockable) == Skin;
        checker->SetSelected(chosen);
        const engine::Image* rowImage = row->GunImage.Get();
        if (engine::Image* image = GunImage.Get(); chosen && image && rowImage)
            image->SetSprite(rowImage->GetSprite());
    }
    if (Guns::UI::GunStatsProgressBars* bars = ProgressBars.Get())
        bars->Setup(gun, true);
}

// Runs from inside the unlocked row's own event, and that row may be hidden and filled again
// before this returns.
void SkinsPanel::OnPostUnlock() {
    OnPop();
    Setup(Utility::GlobalGameVariables::Instance().CustomizeGun);
}

void SkinsPanel::OnPop() {
    if (engine::ScrollRect* scroll = ScrollView.Get(); scroll && scroll->Content) {
        engine::Transform& content = scroll->Content->GetGameObject().GetTransform();
        // Rows are switched off, not destroyed, because they belong to the pool. This covers every
        // child of the content, listed in ActiveSkinOptions or not.
        for (int i = 0; i < content.ChildCount(); ++i)
            content.GetChild(i)->GetGameObject().SetActive(false);
    }
    ActiveSkinOptions.clear();
}

}  // namespace QuarnSoftware::Dunmarch::UI
