#pragma once
// The skins of the gun on the customization page, one pooled row each. Choosing
// a skin sends it to the backend at once, equips it in the in-memory user data
// and refreshes the stat bars; unlocking a skin rebuilds every row.

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/SceneEvent.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "menus/GunStatsProgressBars.h"
#include "menus/SkinOption.h"
#include "weapons/GunHolder.h"

namespace QuarnSoftware::Dunmarch::UI {

class BuyMoreCurrencyModal;
class MainMenu2;

class SkinsPanel : public engine::Component {
    DUNMARCH_COMPONENT(SkinsPanel)
public:
    static constexpr const char* POOL_NAME = "Skin Options";
    static constexpr int POOL_SIZE = 6;
    static constexpr const char* SKIN_KEY_FORMAT = "{0}_Skin";

    engine::Handle<UI::MainMenu2> MainMenu;
    engine::Handle<UI::BuyMoreCurrencyModal> BuyMoreCurrencyModal;
    // Template path of a row.
    std::string SkinOptionPrefab;
    // Its content holds the rows.
    engine::Handle<engine::ScrollRect> ScrollView;
    // Run after any row's skin was unlocked.
    engine::SceneEvent PostUnlockAction;
    engine::Handle<Guns::UI::GunStatsProgressBars> ProgressBars;
    // The page's picture of the gun.
    engine::Handle<engine::Image> GunImage;
    // Made when started.
    engine::Handle<engine::ObjectPool> SkinOptionPool;
    std::vector<engine::Handle<SkinOption>> ActiveSkinOptions;
    // Looked up when started.
    engine::Handle<Guns::GunHolder> GunHolder;

    void Setup(const std::string& Gun);
    void InstantiateSkinOptions(const std::string& Gun,
                                const std::vector<SkinOption::SkinConfig>& SkinConfigs);
    void OnSelectSkin(const std::string& Skin);
    void OnPostUnlock();
    void OnPop();

    // The sprite at a picture path; empty (no picture) for an empty or missing
    // path.
    static engine::AssetRef<engine::Sprite> LoadSprite(engine::World& world, const std::string& path);

protected:
    void OnStart() override;

private:
    // The start step, run early when the panel is set up before its first frame.
    void EnsureStarted();
    void AddRow(const std::string& Gun, const SkinOption::SkinConfig& config, int index);
    bool m_Started = false;
};

}  // namespace QuarnSoftware::Dunmarch::UI
