/*
 * Turns a gun's option list into pooled rows under a tappable header and records the row the
 * player picks. Setup fills the rows, ties each row's tap to SelectGunSlot and each lock overlay
 * to its purchase, and leaves them hidden in CustomizationOptions. A header tap fades out the rows
 * on show, waits for that fade, then moves this slot's rows under OptionsParent and sizes it to
 * fit them. A pick stores the choice, repaints rows and header, and raises OnSelectOption. AddRow
 * draws on the pool made in OnStart, so without that pool no rows appear.
 */
#include "menus/CustomizationSlot.h"

#include "core/Utils.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/LayoutGroup.h"
#include "menus/BuyMoreCurrencyModal.h"
#include "menus/MainMenu2.h"
#include "weapons/AllGunsCatalog.h"

namespace QuarnSoftware::Dunmarch::UI {

using Utility::Utils;

const engine::TypeInfo& CustomizationSlot::StaticType() {
    // Built on the first call and reused afterwards. ScrollView, Background, Pool and IconProvider
    // are left out because they are filled at run time, by OnStart or by the page.
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<CustomizationSlot, engine::Component>("CustomizationSlot", [](auto& t) {
            t.Field("Index", &CustomizationSlot::Index)
                .Field("SlotType", &CustomizationSlot::SlotType)
                .Field("CustomizationOptionPrefab", &CustomizationSlot::CustomizationOptionPrefab)
                .Field("EquippedText", &CustomizationSlot::EquippedText)
                .Field("Icon", &CustomizationSlot::Icon)
                .Field("OptionsParent", &CustomizationSlot::OptionsParent)
                .Field("MainMenu", &CustomizationSlot::MainMenu)
                .Field("BuyMoneyModal", &CustomizationSlot::BuyMoneyModal)
                .Field("AnimationDelay", &CustomizationSlot::AnimationDelay)
                .Field("FadeOutAnimationDuration", &CustomizationSlot::FadeOutAnimationDuration)
                .Field("SelectedColor", &CustomizationSlot::SelectedColor)
                .Field("DefaultColor", &CustomizationSlot::DefaultColor)
                .Method("OnPointerClick", &CustomizationSlot::OnPointerClick)
                .Method("PopulateCustomizationOptions", &CustomizationSlot::PopulateCustomizationOptions)
                .Method("OnPop", &CustomizationSlot::OnPop);
        });
    return type;
}

// Makes the pool that AddRow draws from and finds the header's own parts. A missing OptionsParent
// only leaves ScrollView empty.
void CustomizationSlot::OnStart() {
    CreatePool();
    if (engine::RectTransform* parent = OptionsParent.Get())
        ScrollView = parent->GetGameObject().GetComponentInParent<engine::ScrollRect>();
    engine::GameObject& header = GetGameObject();
    engine::EventTrigger* trigger = header.GetComponent<engine::EventTrigger>();
    // A header without an event trigger gets one here, so the template need not carry it.
    if (!trigger)
        trigger = &header.AddComponent<engine::EventTrigger>();
    // The listener holds a handle rather than this, so a tap that arrives after the slot is gone
    // finds an empty handle and does nothing.
    engine::Handle<CustomizationSlot> self(*this);
    trigger->AddListener(engine::EventTriggerType::PointerClick, [self] {
        if (CustomizationSlot* slot = self.Get())
            slot->OnPointerClick();
    });
    Background = header.GetComponent<engine::Image>();
}

void CustomizationSlot::CreatePool() {
    engine::Template source = GetWorld().Assets().LoadTemplate(CustomizationOptionPrefab);
    // With no template the pool stays empty, and AddRow then returns before it makes a row.
    if (!source) {
        engine::Log::Error("CustomizationSlot " + GetGameObject().Name() + " has no row template \"" +
                           CustomizationOptionPrefab + "\".");
        return;
    }
    // The three slots of the page ask for the same pool.
    engine::PoolSettings settings{POOL_SIZE, true, true, true};
    Pool = engine::ObjectPool::GetOrCreate(GetWorld(), POOL_NAME, source, settings);
}

// Can be called again for another gun: OnPop first hands back the rows of the previous one, so
// rows never pile up. Empty entries in Options get no row.
void CustomizationSlot::Setup(const std::string& Gun, const OptionList& Options) {
    // A page placed from its template cannot name the hub's menu and modal: the scene has one each.
    if (!MainMenu)
        MainMenu = GetWorld().FindObjectOfType<UI::MainMenu2>(true);
    if (!BuyMoneyModal)
        BuyMoneyModal = GetWorld().FindObjectOfType<BuyMoreCurrencyModal>(true);
    OnPop();
    for (std::size_t i = 0; i < Options.size(); ++i) {
        if (Options[i])
            AddRow(Gun, *Options[i], static_cast<int>(i));
    }
}

// Takes one row from the pool and fills it completely while it belongs to this slot. It gives up
// quietly when there is no pool, no free object or no CustomizationOption on the object.
void CustomizationSlot::AddRow(const std::string& Gun, const Model::Guns::GunCustomizationOption& option,
                               int index) {
    engine::ObjectPool* pool = Pool.Get();
    engine::GameObject* object =
        pool ? pool->NextFree(engine::Vec3(0.0f), engine::Quat(1, 0, 0, 0)) : nullptr;
    CustomizationOption* row = object ? object->GetComponent<CustomizationOption>() : nullptr;
    if (!row)
        return;
    // The row needs to know its pool because Reset hands it back there.
    row->ParentPool = Pool;
    if (engine::Text* text = row->Text.Get())
        text->SetText(option.Name);
    if (engine::Text* description = row->DescriptionText.Get())
        description->SetText(option.Description);
    SubscribeSelect(*row, Gun, index);
    row->Setup();
    SetupLockOverlay(option, row->LockOverlay.Get(), *row, Gun, index);
    // The equipped option also writes its name into the header. If no option is marked as
    // equipped, the header text stays as it was.
    if (option.IsEquipped) {
        row->SetActive();
        if (engine::Text* equipped = EquippedText.Get())
            equipped->SetText(option.Name);
    } else {
        row->SetInactive();
    }
    // Icons are matched by option name. Without a match the row's image is left alone, and so is
    // the header's icon, even for the equipped option.
    const UI::IconProvider* icons = IconProvider.Get();
    const Model::NamedIcon* icon =
        icons ? UI::IconProvider::Find(icons->GunCustomizationIcons, option.Name) : nullptr;
    if (engine::Image* rowIcon = row->Icon.Get(); icon && rowIcon) {
        rowIcon->SetSprite(icon->Icon);
        rowIcon->SetEnabled(true);
        if (engine::Image* header = Icon.Get(); header && option.IsEquipped)
            header->SetSprite(icon->Icon);
    }
    // Rows stay hidden until PopulateCustomizationOptions enables them after a header tap.
    object->SetActive(false);
    CustomizationOptions.emplace_back(*row);
}

void CustomizationSlot::SubscribeSelect(CustomizationOption& row, const std::string& Gun, int index) {
    engine::Handle<CustomizationSlot> self(*this);
    // Gun and index are captured as copies, since the references passed in may be gone by the time
    // the row is tapped.
    row.OnClick.Subscribe([self, Gun, index] {
        if (CustomizationSlot* slot = self.Get())
            slot->SelectGunSlot(Gun, index);
    });
}

// Prepares the row's lock for buying or levelling up to this option. A row without an overlay is
// left without a lock.
void CustomizationSlot::SetupLockOverlay(const Model::Guns::GunCustomizationOption& Option,
                                         UI::LockOverlay* overlay, CustomizationOption& row,
                                         const std::string& Gun, int index) {
    if (!overlay)
        return;
    overlay->IsAutoUnlockable = true;
    // The purchase is stored under the option's stored name, the one the unlock
    // rule reads.
    overlay->UnlockItem = Gun + ":" + Utils::GetGunUnlockStoredName(Gun, Option.Name);
    overlay->BuyMoneyModal = BuyMoneyModal;
    overlay->MainMenu = MainMenu;
    overlay->SetUnlockAtLevel(Option.UnlockLevel, Gun);
    // The lock shows only for an option that is neither "Standard" nor already unlocked.
    // "Standard" is tested first, so it never depends on the unlock data.
    overlay->GetGameObject().SetActive(Option.Name != STANDARD &&
                                       !Utils::IsGunUnlockUnlocked(Gun, Option.Name));
    engine::Handle<UI::LockOverlay> lock(*overlay);
    engine::Handle<CustomizationOption> unlockedRow(row);
    engine::Handle<CustomizationSlot> self(*this);
    overlay->PostUnlockAction.AddListener([lock, unlockedRow, self, Gun, index] {
        if (UI::LockOverlay* shown = lock.Get())
            shown->GetGameObject().SetActive(false);
        CustomizationSlot* slot = self.Get();
        if (CustomizationOption* target = unlockedRow.Get(); slot && target)
            slot->SubscribeSelect(*target, Gun, index);
    });
}

// Returns the rows to the pool and puts the header back to its default colour. Clearing the list
// matters: the pool is shared, so a handle kept here could later point at a row that another slot
// is using.
void CustomizationSlot::OnPop() {
    for (const auto& handle : CustomizationOptions) {
        if (CustomizationOption* row = handle.Get()) {
            row->Reset();
            row->GetGameObject().SetActive(false);
        }
    }
    CustomizationOptions.clear();
    SetSelected(false);
}

void CustomizationSlot::SetSelected(bool Selected) {
    if (engine::Image* background = Background.Get())
        background->SetColor(Selected ? SelectedColor : DefaultColor);
}

// Starts the change of rows and then tells the page, which moves the highlight and cancels the
// other slots' pending rows.
void CustomizationSlot::OnPointerClick() {
    // A quick second tap drops the wait started by the first, so only one populate call stays
    // pending.
    CancelInvoke(POPULATE_CUSTOMIZATION_OPTIONS_METHOD_NAME);
    bool fading = false;
    if (engine::RectTransform* parent = OptionsParent.Get()) {
        engine::Transform& area = parent->GetGameObject().GetTransform();
        // Walks the children of OptionsParent rather than this slot's own list, so rows that
        // another slot placed under the same parent fade out too.
        for (int i = 0; i < area.ChildCount(); ++i) {
            engine::GameObject& child = area.GetChild(i)->GetGameObject();
            CustomizationOption* row = child.GetComponent<CustomizationOption>();
            if (row && child.ActiveInHierarchy()) {
                row->Disable();
                fading = true;
            }
        }
    }
    // Waits out the fade before showing new rows: the default 333 milliseconds become 0.333
    // seconds. With nothing on show the rows appear at once.
    if (fading)
        Invoke(POPULATE_CUSTOMIZATION_OPTIONS_METHOD_NAME, FadeOutAnimationDuration / 1000.0f,
               [this] { PopulateCustomizationOptions(); });
    else
        PopulateCustomizationOptions();
    OnClick.Invoke(this);
}

void CustomizationSlot::PopulateCustomizationOptions() {
    engine::RectTransform* parent = OptionsParent.Get();
    if (!parent)
        return;
    for (std::size_t i = 0; i < CustomizationOptions.size(); ++i) {
        CustomizationOption* row = CustomizationOptions[i].Get();
        if (!row)
            continue;
        engine::Transform& transform = row->GetGameObject().GetTransform();
        // Rows join the parent only now, not in AddRow. The sibling index follows option order,
        // which is the order the layout group stacks them in.
        transform.SetParent(&parent->GetGameObject().GetTransform(), false);
        transform.SetSiblingIndex(static_cast<int>(i));
        // The delay grows with the position: at the default 250, the first row starts at 0
        // milliseconds, the second at 250 and the third at 500.
        row->Enable(AnimationDelay * static_cast<float>(i));
    }
    ResizeOptionsParent();
}

// Uses OptionsParent without checking it, so the caller must have done so, as
// PopulateCustomizationOptions does.
void CustomizationSlot::ResizeOptionsParent() {
    engine::RectTransform* parent = OptionsParent.Get();
    // Every row is a copy of the template, so the first one tells its height.
    float rowHeight = 0;
    for (const auto& handle : CustomizationOptions) {
        if (CustomizationOption* row = handle.Get()) {
            if (auto* rect = row->GetGameObject().GetComponent<engine::RectTransform>())
                rowHeight = rect->SizeDelta.y;
            break;
        }
    }
    const auto* layout = parent->GetGameObject().GetComponent<engine::VerticalLayoutGroup>();
    const float spacing = layout ? layout->Spacing : 0.0f;
    const float count = static_cast<float>(CustomizationOptions.size());
    // Each row counts with one spacing: three rows 100 high with spacing 10 give 330. The width is
    // kept, and no rows give height 0.
    parent->SetSizeDelta(engine::Vec2(parent->SizeDelta.x, count * (rowHeight + spacing)));
}

// Stores the choice under this slot's number, then repaints. The index refers to the option list
// of the gun's entry for this SlotType.
void CustomizationSlot::SelectGunSlot(const std::string& Gun, int selectedIndex) {
    const auto gun = Guns::AllGunsCatalog::FindGun(Gun);
    if (!gun) {
        engine::Log::Error("Cannot select gun slot for " + Gun +
                           ". Missing on GunHolder. This is a configuration issue.");
        // Raised even on failure, so the page still refreshes its stat bars.
        OnSelectOption.Invoke(nullptr);
        return;
    }
    for (const auto& map : gun->CustomizationOptions) {
        if (map.Slot != SlotType)
            continue;
        // An index outside the list or an empty entry stores nothing.
        if (selectedIndex >= 0 && static_cast<std::size_t>(selectedIndex) < map.Options.size() &&
            map.Options[selectedIndex])
            Utils::SetGunSlotCustomization(Gun, Index, map.Options[selectedIndex]->Name);
        break;
    }
    for (std::size_t i = 0; i < CustomizationOptions.size(); ++i) {
        CustomizationOption* row = CustomizationOptions[i].Get();
        if (row && static_cast<int>(i) == selectedIndex) {
            row->SetActive();
            ShowEquipped(*row);
        } else if (row) {
            row->SetInactive();
        }
    }
    // Comes after the choice is stored, so listeners run with the new choice already in place.
    OnSelectOption.Invoke(nullptr);
}

// Copies name and icon from the row itself, which AddRow filled, so no second icon lookup is
// needed.
void CustomizationSlot::ShowEquipped(const CustomizationOption& row) {
    const engine::Text* text = row.Text.Get();
    if (engine::Text* equipped = EquippedText.Get(); equipped && text)
        equipped->SetText(text->GetText());
    const engine::Image* rowIcon = row.Icon.Get();
    if (engine::Image* header = Icon.Get(); header && rowIcon)
        header->SetSprite(rowIcon->GetSprite());
}

}  // namespace QuarnSoftware::Dunmarch::UI
