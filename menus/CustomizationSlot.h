#pragma once
// One of a gun's three customization slots on the customization page: a header
// with the equipped option's name and icon that, when tapped, unfolds the
// slot's options as pooled rows fading in one after another. Tapping an
// unlocked row equips its option for the gun in the in-memory user data.
//
// Call order: the page's Setup -> Setup(gun, options) builds the rows
// (inactive); a header tap -> OnPointerClick fades out whatever rows are shown,
// then PopulateCustomizationOptions shows this slot's rows; a row tap ->
// SelectGunSlot -> OnSelectOption. OnPop hands the rows back.

#include <memory>
#include <string>
#include <vector>

#include "core/SlotType.h"
#include "engine/base/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/ObjectPool.h"
#include "engine/render/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "menus/CustomizationOption.h"
#include "menus/IconProvider.h"
#include "weapons/GunCustomizationOption.h"

namespace QuarnSoftware::Dunmarch::UI {

class BuyMoreCurrencyModal;
class MainMenu2;

class CustomizationSlot : public engine::Component {
    DUNMARCH_COMPONENT(CustomizationSlot)
public:
    using Clicked = std::function<void(CustomizationSlot* customizationSlot)>;
    using OptionList = std::vector<std::shared_ptr<Model::Guns::GunCustomizationOption>>;
    static constexpr const char* POPULATE_CUSTOMIZATION_OPTIONS_METHOD_NAME = "PopulateCustomizationOptions";
    static constexpr const char* POOL_NAME = "Customization Options";
    static constexpr int POOL_SIZE = 20;
    static constexpr const char* STANDARD = "Standard";

    // 1 accuracy, 2 ammunition type, 3 fire mode: the slot number of the loadout
    // rules.
    int Index = 1;
    Model::Guns::SlotType SlotType = Model::Guns::SlotType::Accuracy;
    // Template path of a row.
    std::string CustomizationOptionPrefab;
    engine::Handle<engine::Text> EquippedText;
    engine::Handle<engine::Image> Icon;
    // Carries a vertical layout group; receives the rows.
    engine::Handle<engine::RectTransform> OptionsParent;
    // The scroll view above OptionsParent, found when started.
    engine::Handle<engine::ScrollRect> ScrollView;
    engine::Handle<UI::MainMenu2> MainMenu;
    engine::Handle<BuyMoreCurrencyModal> BuyMoneyModal;
    // Milliseconds between the fade-ins of two rows.
    float AnimationDelay = 250;
    // Milliseconds.
    float FadeOutAnimationDuration = 333;
    // The rows of the current gun, in option order.
    std::vector<engine::Handle<CustomizationOption>> CustomizationOptions;
    // The header's own image, taken when started.
    engine::Handle<engine::Image> Background;
    engine::Color SelectedColor = Utility::Constants::QUARN_COLOR;
    engine::Color DefaultColor = Utility::Constants::QUARN_COLOR_DARK;
    engine::Handle<engine::ObjectPool> Pool;
    // Given by the page.
    engine::Handle<UI::IconProvider> IconProvider;
    engine::Event<CustomizationSlot*> OnClick;
    // Raised with no slot after every choice.
    engine::Event<CustomizationSlot*> OnSelectOption;

    void Setup(const std::string& Gun, const OptionList& Options);
    void OnPop();
    void SetSelected(bool Selected);
    void OnPointerClick();
    void PopulateCustomizationOptions();
    void SelectGunSlot(const std::string& Gun, int selectedIndex);

protected:
    void OnStart() override;

private:
    void CreatePool();
    void AddRow(const std::string& Gun, const Model::Guns::GunCustomizationOption& option, int index);
    void SetupLockOverlay(const Model::Guns::GunCustomizationOption& Option, UI::LockOverlay* overlay,
                          CustomizationOption& row, const std::string& Gun, int index);
    void SubscribeSelect(CustomizationOption& row, const std::string& Gun, int index);
    void ShowEquipped(const CustomizationOption& row);
    void ResizeOptionsParent();
};

}  // namespace QuarnSoftware::Dunmarch::UI
