// The profile page's two lists (statistics and the rewards of the coming levels) and the readable
// names they show.
#include <algorithm>

#include "core/Constants.h"
#include "core/GlobalGameVariables.h"
#include "core/PlayerLevelLadder.h"
#include "core/Utils.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/base/Utf16.h"
#include "engine/ui/LayoutGroup.h"
#include "menus/ProfilePage.h"
#include "menus/ProfileStat.h"

namespace QuarnSoftware::Dunmarch::UI {

using Utility::Constants;
using Utility::GlobalGameVariables;
using Utility::Utils;

namespace {

// Seconds before a filled list is scrolled to its top (after the layout has placed the rows).
constexpr float kScrollToTopDelay = 0.25f;
constexpr const char* ENABLE_STAT_SCROLL_VIEW = "EnableStatScrollView";
constexpr const char* ENABLE_UNLOCK_SCROLL_VIEW = "EnableUnlockScrollView";

// Lower-case letters of the scripts the game's names can hold: ASCII, Latin-1, Latin Extended-A
// (where lower-case letters alternate with their capitals), basic Greek and Cyrillic.
bool IsLowercaseLetter(char32_t c) {
    if (c >= U'a' && c <= U'z')
        return true;
    if ((c >= 0xDF && c <= 0xF6) || (c >= 0xF8 && c <= 0xFF))
        return true;
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x138 || c == 0x149 || c == 0x17F)
            return true;
        if (c == 0x178)
            return false;
        const bool oddIsUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        return (c % 2 == 1) != oddIsUpper;
    }
    return (c >= 0x3AC && c <= 0x3CE) || (c >= 0x430 && c <= 0x45F);
}

struct Letter {
    std::string text;
    bool lower = false;
};

std::vector<Letter> Letters(const std::string& text) {
    std::vector<Letter> letters;
    for (std::size_t position = 0; position < text.size();) {
        char32_t c = engine::DecodeUtf8(text, position);
        Letter letter;
        engine::AppendUtf8(letter.text, c);
        letter.lower = IsLowercaseLetter(c);
        letters.push_back(std::move(letter));
    }
    return letters;
}

// Inserts a blank before letter i + gap wherever the letters from i match the pattern, scanning
// left to right without overlap, as a regular-expression replacement of "$1 $2" does.
// pattern[k] is whether letter i + k must be lower case.
std::string InsertBlanks(const std::string& text, const std::vector<bool>& pattern, std::size_t gap) {
    std::vector<Letter> letters = Letters(text);
    std::string out;
    std::size_t i = 0;
    while (i < letters.size()) {
        bool match = i + pattern.size() <= letters.size();
        for (std::size_t k = 0; match && k < pattern.size(); ++k)
            match = letters[i + k].lower == pattern[k];
        if (!match) {
            out += letters[i++].text;
            continue;
        }
        for (std::size_t k = 0; k < pattern.size(); ++k)
            out += (k == gap ? " " : "") + letters[i + k].text;
        i += pattern.size();
    }
    return out;
}

// The unlock row's name for a level: the unlocked item's readable name, else "Gold Pieces".
std::string UnlockName(int level) {
    const auto* unlock =
        dynamic_cast<const PlayerLevelLadder::UnlockableReward*>(PlayerLevelLadder::GetRewardForLevel(level));
    return unlock ? ProfilePage::GetDisplayFriendlyName(unlock->Name) : ProfilePage::GOLD_PIECES;
}

struct ListLayout {
    float margins = 0;  // top + bottom padding
    float spacing = 0;
};

ListLayout LayoutOf(const engine::RectTransform& content) {
    const auto* layout = content.GetGameObject().GetComponent<engine::HorizontalOrVerticalLayoutGroup>();
    if (!layout)
        return {};
    return {static_cast<float>(layout->Padding.Vertical()), layout->Spacing};
}

engine::RectTransform* ContentOf(const engine::Handle<engine::ScrollRect>& view) {
    engine::ScrollRect* scroll = view.Get();
    return scroll ? scroll->Content.Get() : nullptr;
}

void ScrollToTop(const engine::Handle<engine::ScrollRect>& view) {
    if (engine::ScrollRect* scroll = view.Get())
        scroll->SetVerticalNormalizedPosition(1);
}

}  // namespace

std::string ProfilePage::GetDisplayFriendlyName(const std::string& item) {
    std::string name = engine::ReplaceAll(item, GATLING, MINGUN);
    name = engine::ReplaceAll(name, DOUBLE, "");
    name = engine::ReplaceAll(name, INVULNERABILITY, INVULN);
    // MAGIC_CAMEL_CASE_REGEX, then MAGIC_CAMEL_CASE_REGEX_2, each replaced by "$1 $2".
    name = InsertBlanks(name, {false, false, true}, 1);
    return InsertBlanks(name, {true, false}, 1);
}

void ProfilePage::HideRows(engine::RectTransform& content) {
    std::vector<ProfileStat*> rows;
    // Inactive ancestors included: a list filled while its page is hidden still starts empty.
    content.GetGameObject().GetComponentsInChildren(rows, true);
    for (ProfileStat* row : rows)
        row->GetGameObject().SetActive(false);
}

ProfileStat* ProfilePage::TakeRow(engine::RectTransform& content, int siblingIndex) {
    engine::ObjectPool* pool = ProfileStatPool.Get();
    engine::GameObject* object = pool ? pool->NextFree(engine::Vec3(0), engine::Quat(1, 0, 0, 0)) : nullptr;
    ProfileStat* row = object ? object->GetComponent<ProfileStat>() : nullptr;
    if (!row)
        return nullptr;
    // Away from the pool's object the row cannot find its pool by itself.
    row->ParentPool = pool;
    object->GetTransform().SetParent(&content.GetTransform(), false);
    object->GetTransform().SetSiblingIndex(siblingIndex);
    return row;
}

void ProfilePage::SetupStats() {
    engine::RectTransform* content = ContentOf(StatScrollView);
    if (!content) {
        engine::Log::Warning("ProfilePage " + Name() + " has no statistics list to fill");
        return;
    }
    HideRows(*content);
    const ListLayout layout = LayoutOf(*content);
    float height = layout.margins;
    int index = 0;
    auto& stats = GlobalGameVariables::Instance().PlayerStats;
    Social::Playfab::Models::PlayerStats::StaticType().ForEachField(
        &stats, [&](const engine::FieldRef& field) {
            const int* value = field.As<int>();
            const auto& hidden = DO_NOT_DISPLAY_STATS;
            if (!value || std::find(hidden.begin(), hidden.end(), field.Name()) != hidden.end())
                return;
            ProfileStat* row = TakeRow(*content, index);
            if (!row)
                return;
            const std::string name = GetDisplayFriendlyName(field.Name());
            row->Setup(name, *value);
            row->GetGameObject().SetName(name);
            ++index;
            height += layout.spacing + ProfileStatHeight;
        });
    content->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, height);
    StatScrollView->SetEnabled(true);
    Invoke(ENABLE_STAT_SCROLL_VIEW, kScrollToTopDelay, [this] { EnableStatScrollView(); });
}

void ProfilePage::SetupUnlocks() {
    engine::RectTransform* content = ContentOf(UnlockScrollView);
    if (!content) {
        engine::Log::Warning("ProfilePage " + Name() + " has no unlock list to fill");
        return;
    }
    HideRows(*content);
    // Each row adds the padding sum, not the spacing, as the list has always been sized.
    const float margins = LayoutOf(*content).margins;
    float height = margins;
    int index = 0;
    const int level = Utils::GetPlayerLevel();
    for (int next = level + 1; next <= LAST_LISTED_LEVEL; ++next) {
        ProfileStat* row = TakeRow(*content, index);
        if (!row)
            continue;
        row->Setup(UnlockName(next), next);
        ++index;
        height += UnlockHeight + margins;
    }
    content->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, height);
    if (level == Constants::MAX_LEVEL) {
        if (engine::GameObject* none = NoRemainingUnlocksText.Get())
            none->SetActive(true);
    }
    UnlockScrollView->SetEnabled(true);
    Invoke(ENABLE_UNLOCK_SCROLL_VIEW, kScrollToTopDelay, [this] { EnableUnlockScrollView(); });
}

void ProfilePage::EnableStatScrollView() {
    ScrollToTop(StatScrollView);
}

void ProfilePage::EnableUnlockScrollView() {
    ScrollToTop(UnlockScrollView);
}

}  // namespace QuarnSoftware::Dunmarch::UI
