/*
 * Fills the profile page and answers its buttons. Creating the page finds or builds the shared row
 * pool, which has to happen before Setup, as the lists get no rows without it. Setup then writes
 * the name and account id and fills both lists, and OnPop switches the scroll views off.
 * ShowAccountId governs only what the id text and its icon show; copying reads the stored id
 * directly. Widgets are looked up through their handles at each use, so an unset one is skipped or
 * logged.
 */
#include "menus/ProfilePage.h"

#include "core/Constants.h"
#include "core/GlobalGameVariables.h"
#include "core/PlatformServices.h"
#include "core/Utils.h"
#include "engine/base/Log.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/World.h"
#include "engine/render/Application.h"
#include "engine/storage/Preferences.h"

namespace QuarnSoftware::Dunmarch::UI {

using Utility::Constants;
using Utility::GlobalGameVariables;
using Utility::Utils;

namespace {

// Seconds the "copied" popover stays up after the last copy.
constexpr float kPopoverSeconds = 1.5f;

}  // namespace

const engine::TypeInfo& ProfilePage::StaticType() {
    using P = ProfilePage;
    // Built once, on the first call, then shared. The registered names are strings kept apart from
    // the members, so renaming a member does not rename its entry: a lookup by name still needs
    // the string as spelled here, "CopiedPopver" included.
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<P, QuarnSoftware::UI::Utility::Page>("ProfilePage", [](auto& t) {
            t.Field("MainMenu", &P::MainMenu)
                .Field("BuyMoreCurrencyModal", &P::BuyMoreCurrencyModal)
                .Field("FacebookHeaderText", &P::FacebookHeaderText)
                .Field("LinkAccountButtonText", &P::LinkAccountButtonText)
                .Field("FacebookWarningText", &P::FacebookWarningText)
                .Field("DisplayNameInputField", &P::DisplayNameInputField)
                .Field("AccountNameText", &P::AccountNameText)
                .Field("NameChangeButton", &P::NameChangeButton)
                .Field("NameChangeModal", &P::NameChangeModal)
                .Field("AccountScrollView", &P::AccountScrollView)
                .Field("AccountIdVisibleSprite", &P::AccountIdVisibleSprite)
                .Field("AccountIdMaskedSprite", &P::AccountIdMaskedSprite)
                .Field("AccountIdText", &P::AccountIdText)
                .Field("AccountIdVisibilityImage", &P::AccountIdVisibilityImage)
                .Field("CopiedPopver", &P::CopiedPopver)
                .Field("ProfileStatPrefab", &P::ProfileStatPrefab)
                .Field("StatScrollView", &P::StatScrollView)
                .Field("ProfileStatHeight", &P::ProfileStatHeight)
                .Field("ProfileStatPool", &P::ProfileStatPool)
                .Field("NoRemainingUnlocksText", &P::NoRemainingUnlocksText)
                .Field("UnlockPrefab", &P::UnlockPrefab)
                .Field("UnlockScrollView", &P::UnlockScrollView)
                .Field("UnlockHeight", &P::UnlockHeight)
                .Field("ShowAccountId", &P::ShowAccountId)
                .Method("Setup", &P::Setup)
                .Method("OnPop", &P::OnPop)
                .Method("SetupFacebookInfo", &P::SetupFacebookInfo)
                .Method("ToggleAccountIdVisibility", &P::ToggleAccountIdVisibility)
                .Method("CopyAccountId", &P::CopyAccountId)
                .Method("HidePopover", &P::HidePopover)
                .Method("ShowTermsAndConditions", &P::ShowTermsAndConditions)
                .Method("ShowPrivacyPolicy", &P::ShowPrivacyPolicy)
                .Method("LinkOrUnlinkFacebookAccount", &P::LinkOrUnlinkFacebookAccount)
                .Method("LinkFacebookAccount", &P::LinkFacebookAccount)
                .Method("UnlinkFacebookAccount", &P::UnlinkFacebookAccount)
                .Method("HandleNameChange", &P::HandleNameChange)
                .Method("EnableStatScrollView", &P::EnableStatScrollView)
                .Method("EnableUnlockScrollView", &P::EnableUnlockScrollView);
        });
    return type;
}

void ProfilePage::OnCreate() {
    Page::OnCreate();
    // The pool outlives the menu scene, so a page created on a later visit adopts the existing one
    // and does not load the template again.
    if (engine::ObjectPool* existing = engine::ObjectPool::Find(GetWorld(), PROFILE_STAT_POOL)) {
        ProfileStatPool = existing;
        return;
    }
    engine::Template prefab = GetWorld().Assets().LoadTemplate(ProfileStatPrefab);
    if (!prefab) {
        // ProfileStatPool stays unset here. TakeRow then returns nullptr for each row, so Setup
        // still shows the name and id above two empty lists.
        engine::Log::Error("ProfilePage " + Name() + " cannot load its row template '" + ProfileStatPrefab +
                           "'; its lists stay empty");
        return;
    }
    // Both lists draw on this one pool. For a level 1 player the unlock list alone asks for 49
    // rows, levels 2 to 50, and the statistics need theirs besides.
    engine::PoolSettings settings{.size = 100, .grow = true, .createAllAtOnce = true, .shared = true};
    ProfileStatPool = &engine::ObjectPool::GetOrCreate(GetWorld(), PROFILE_STAT_POOL, prefab, settings);
}

// Can run again on each showing: both lists hide their old rows before taking new ones, so
// repeated calls refresh the values and do not pile up rows.
void ProfilePage::Setup() {
    if (engine::Text* name = AccountNameText.Get())
        name->SetText(GlobalGameVariables::Instance().Username);
    SetupAccountIdVisibility();
    SetupStats();
    SetupUnlocks();
}

// Counterpart of Setup, where SetupStats and SetupUnlocks each enable their own view again once it
// is filled.
void ProfilePage::OnPop() {
    for (const auto* view : {&AccountScrollView, &StatScrollView, &UnlockScrollView}) {
        if (engine::ScrollRect* scroll = view->Get())
            scroll->SetEnabled(false);
    }
}

std::string ProfilePage::StoredAccountId() {
    const engine::Preferences* store = Utility::PlatformServices::Preferences();
    // The key is tested before Utils is asked, so that an empty string reliably means "no id yet".
    // Both callers depend on that: one shows the placeholder, the other refuses to copy.
    if (!store || !store->HasKey(Constants::PLAYFAB_PLAYER_ID_KEY))
        return {};
    return Utils::GetPlayFabPlayerId();
}

void ProfilePage::SetupAccountIdVisibility() {
    // Before any login there is no account id; a made-up one would be copied as if it were real.
    const std::string id = ShowAccountId ? StoredAccountId() : std::string();
    // An empty id has two causes, masking or no login so far, and both show the same placeholder.
    // The icon below follows ShowAccountId alone, so before a login it can show the visible state
    // next to the placeholder.
    if (engine::Text* text = AccountIdText.Get())
        text->SetText(id.empty() ? PLACEHOLDER_ACCOUNT_ID_TEXT : id);
    if (engine::Image* eye = AccountIdVisibilityImage.Get())
        eye->SetSprite(ShowAccountId ? AccountIdVisibleSprite : AccountIdMaskedSprite);
}

void ProfilePage::ToggleAccountIdVisibility() {
    // Flipped first, because the refresh reads the flag to choose both the text and the icon.
    ShowAccountId = !ShowAccountId;
    SetupAccountIdVisibility();
}

void ProfilePage::CopyAccountId() {
    // Drops the hide still pending from an earlier copy. With copies at 0 s and 1 s, the popover
    // would otherwise vanish at 1.5 s; this way it stays until 2.5 s.
    CancelInvoke(HIDE_POPOVER);
    // Taken from the store and not from the text on screen, so copying works while the id is
    // masked and never yields the placeholder.
    const std::string id = StoredAccountId();
    if (id.empty()) {
        engine::Log::Warning("No account id to copy: the player has not logged in yet");
        return;
    }
    if (auto* application = GetWorld().GetSystem<engine::Application>())
        application->SetClipboard(id);
    else
        engine::Log::Warning("No application service; the account id was not copied");
    if (QuarnSoftware::UI::Popover* popover = CopiedPopver.Get())
        popover->Show();
    // Scheduled under the same name that CancelInvoke uses above; the two must stay equal for a
    // new copy to restart the delay.
    Invoke(HIDE_POPOVER, kPopoverSeconds, [this] { HidePopover(); });
}

void ProfilePage::HidePopover() {
    if (QuarnSoftware::UI::Popover* popover = CopiedPopver.Get())
        popover->Hide();
}

void ProfilePage::OpenLink(const char* url) {
    if (auto* application = GetWorld().GetSystem<engine::Application>())
        application->OpenURL(url);
    else
        engine::Log::Warning(std::string("No application service to open ") + url);
}

void ProfilePage::ShowTermsAndConditions() {
    OpenLink(Constants::TERMS_AND_CONDITIONS_URL);
}

void ProfilePage::ShowPrivacyPolicy() {
    OpenLink(Constants::PRIVACY_POLICY_URL);
}

void ProfilePage::SetupFacebookInfo() {
    // Read once, so the header, the button label and the warning all describe the same state.
    const bool linked = Utils::IsFacebookUser();
    if (engine::Text* header = FacebookHeaderText.Get())
        header->SetText(linked ? LINKED_HEADER_TEXT : UNLINKED_HEADER_TEXT);
    if (engine::Text* button = LinkAccountButtonText.Get())
        button->SetText(linked ? UNLINK_FACEBOOK_ACCOUNT_TEXT : LINK_FACEBOOK_ACCOUNT_TEXT);
    if (engine::Text* warning = FacebookWarningText.Get())
        warning->SetText(linked ? UNLINK_ACCOUNT_WARNING_TEXT : LINK_ACCOUNT_WARNING_TEXT);
}

// Only chooses which page to open; no currency is spent here. The balance is read at the click, so
// a purchase made since the page opened counts.
void ProfilePage::HandleNameChange() {
    MainMenu2* menu = MainMenu.Get();
    if (!menu) {
        engine::Log::Error("ProfilePage " + Name() + " has no MainMenu; the name change cannot open");
        return;
    }
    const int currency = GlobalGameVariables::Instance().Currency;
    // A balance exactly equal to the cost is enough.
    if (currency >= Constants::COST_OF_NAME_CHANGE) {
        if (Page* modal = NameChangeModal.Get())
            menu->PushPage(*modal);
        else
            engine::Log::Error("ProfilePage " + Name() + " has no NameChangeModal");
        return;
    }
    if (UI::BuyMoreCurrencyModal* modal = BuyMoreCurrencyModal.Get()) {
        // Set before the push, so the modal has the amount when it opens. This branch is reached
        // only with a balance below the cost, so the shortfall is at least 1: a cost of 100 and a
        // balance of 30 would give 70.
        modal->RequiredCurrency = Constants::COST_OF_NAME_CHANGE - currency;
        menu->PushPage(*modal);
    } else {
        engine::Log::Error("ProfilePage " + Name() + " has no BuyMoreCurrencyModal");
    }
}

}  // namespace QuarnSoftware::Dunmarch::UI
