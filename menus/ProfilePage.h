#pragma once
// The profile page: display name, account id (masked or shown, with a copy button), every
// statistic of the player's record under a readable name, the rewards of the coming player
// levels, the social-account state, links to the terms and privacy pages, and the paid name
// change.
//
// Scene wiring: Setup and SetupFacebookInfo are the page's pre-push actions, OnPop its pre-pop
// action; the rest are button actions. Both lists take their rows from the shared pool
// "Profile Stat Pool", made from the ProfileStatPrefab template when the page is created.
//
// Sources by concern:
//   ProfilePage.cpp        hooks, account name and id, links, the name change, social state
//   ProfilePage_Lists.cpp  the statistics and unlock lists and the readable names

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/ObjectPool.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "menus/BuyMoreCurrencyModal.h"
#include "menus/MainMenu2.h"
#include "ui_toolkit/Page.h"
#include "ui_toolkit/Popover.h"

namespace QuarnSoftware::Dunmarch::UI {

class ProfileStat;

class ProfilePage : public QuarnSoftware::UI::Utility::Page {
    DUNMARCH_COMPONENT(ProfilePage)
public:
    static constexpr const char* LINK_ACCOUNT_WARNING_TEXT =
        "If you have never linked to your Facebook account before, you will retain all current "
        "progress.\r\n\r\n<color=#acac00>If linking to an <color=#ac0000>EXISTING</color> Facebook account "
        "all data on your current (unlinked) account will be <color=#ac0000>LOST FOREVER!</color> You will "
        "get all stats from the existing linked account.</color>";
    static constexpr const char* UNLINK_ACCOUNT_WARNING_TEXT =
        "Your Facebook account is linked! If you ever need to recover your account simply come back here "
        "on a new device, or after you've reinstalled Quarn Dunmarch and you'll get all of your stats, GP, "
        "and experience back!";
    static constexpr const char* PLACEHOLDER_ACCOUNT_ID_TEXT = "XXXXXXXXXX";
    static constexpr const char* LINK_FACEBOOK_ACCOUNT_TEXT = "Link Account";
    static constexpr const char* UNLINK_FACEBOOK_ACCOUNT_TEXT = "Unlink Account";
    static constexpr const char* LINKED_HEADER_TEXT = "Facebook - Linked!";
    static constexpr const char* UNLINKED_HEADER_TEXT = "Facebook - Unlinked";
    static constexpr const char* DISPLAY_NAME_VALIDATION_ERROR = "Name must be between 3 and 25 characters";
    static constexpr const char* MAGIC_CAMEL_CASE_REGEX = "(\\P{Ll})(\\P{Ll}\\p{Ll})";
    static constexpr const char* MAGIC_CAMEL_CASE_REGEX_2 = "(\\p{Ll})(\\P{Ll})";
    static constexpr const char* GATLING = "Gatling";
    static constexpr const char* MINGUN = "Minigun";
    static constexpr const char* DOUBLE = "Double";
    static constexpr const char* INVULNERABILITY = "Invulnerability";
    static constexpr const char* INVULN = "Invlun";
    static constexpr const char* HIDE_POPOVER = "HidePopover";
    static constexpr const char* PROFILE_STAT_POOL = "Profile Stat Pool";
    static constexpr const char* GOLD_PIECES = "Gold Pieces";
    // Levels listed by the unlock list: the player's next level up to this one.
    static constexpr int LAST_LISTED_LEVEL = 50;

    engine::Handle<MainMenu2> MainMenu;
    engine::Handle<UI::BuyMoreCurrencyModal> BuyMoreCurrencyModal;
    engine::Handle<engine::Text> FacebookHeaderText;
    engine::Handle<engine::Text> LinkAccountButtonText;
    engine::Handle<engine::Text> FacebookWarningText;
    engine::Handle<engine::InputField> DisplayNameInputField;
    engine::Handle<engine::Text> AccountNameText;
    engine::Handle<engine::Button> NameChangeButton;
    engine::Handle<QuarnSoftware::UI::Utility::Page> NameChangeModal;
    engine::Handle<engine::ScrollRect> AccountScrollView;
    engine::AssetRef<engine::Sprite> AccountIdVisibleSprite;
    engine::AssetRef<engine::Sprite> AccountIdMaskedSprite;
    engine::Handle<engine::Text> AccountIdText;
    engine::Handle<engine::Image> AccountIdVisibilityImage;
    engine::Handle<QuarnSoftware::UI::Popover> CopiedPopver;
    // Template path of a row (an object with a ProfileStat). The pool outlives the menu scene, so it
    // builds from the template, not from an object of the scene.
    std::string ProfileStatPrefab = "Templates/Menus/ProfileStat";
    engine::Handle<engine::ScrollRect> StatScrollView;
    // Canvas units per statistic row.
    float ProfileStatHeight = 50;
    engine::Handle<engine::ObjectPool> ProfileStatPool;
    engine::Handle<engine::GameObject> NoRemainingUnlocksText;
    // Not used: the unlock rows come from ProfileStatPool too.
    engine::Handle<engine::GameObject> UnlockPrefab;
    engine::Handle<engine::ScrollRect> UnlockScrollView;
    // Canvas units per unlock row.
    float UnlockHeight = 50;
    bool ShowAccountId = true;
    // Statistics the list leaves out.
    static inline const std::vector<std::string> DO_NOT_DISPLAY_STATS = {
        "RoundDuration", "RoundCompleted", "WeeklyScore", "DailyScore", "Challenge1Score", "Challenge2Score"};

    void Setup();
    void OnPop();
    void SetupFacebookInfo();
    void ToggleAccountIdVisibility();
    void CopyAccountId();
    void HidePopover();
    void ShowTermsAndConditions();
    void ShowPrivacyPolicy();
    // The social login is not available: these do nothing.
    void LinkOrUnlinkFacebookAccount() {}
    void LinkFacebookAccount() {}
    void UnlinkFacebookAccount() {}
    void HandleNameChange();
    void EnableStatScrollView();
    void EnableUnlockScrollView();

    // "Gatling" -> "Minigun", "Double" removed, "Invulnerability" -> "Invlun", then a blank between
    // camel-case words: ZombiesKilled -> "Zombies Killed", M4A1Experience -> "M4A1 Experience".
    static std::string GetDisplayFriendlyName(const std::string& item);

protected:
    void OnCreate() override;

private:
    void SetupAccountIdVisibility();
    void SetupStats();
    void SetupUnlocks();

    // The backend account id once a login stored it; empty before.
    static std::string StoredAccountId();
    void OpenLink(const char* url);
    // Deactivates the rows shown under the content (they go back to the pool).
    static void HideRows(engine::RectTransform& content);
    // A row from the pool placed under the content at the sibling index; nullptr when none.
    ProfileStat* TakeRow(engine::RectTransform& content, int siblingIndex);
};

}  // namespace QuarnSoftware::Dunmarch::UI
