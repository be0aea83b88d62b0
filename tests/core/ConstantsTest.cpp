/*
 * Checks the shared constants against the things they must agree with: the fields that two records
 * expose through reflection, the gun configurations on disk, and fixed values and counts. The
 * helpers build on one another, from a field lookup by name and a read of a gun's file up to
 * KeyHasAPlace, which decides whether a whole key can be stored. The tests share one constant
 * table of guns and no mutable state, so they can run in any order. DUNMARCH_SOURCE_DIR must be
 * defined at build time and name the source tree, since the gun files are read from there while
 * the tests run.
 */
#include "core/Constants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/ConstantsErrorMessages.h"
#include "core/PlayerStats.h"
#include "core/UserData.h"

namespace {

using QuarnSoftware::Dunmarch::Utility::Constants;

// Find takes an instance as well as a name, so a default-constructed Record serves as the target;
// its values don't matter. The result is reduced to a bool before that local record dies, so
// nothing that could point into it leaves the function. Record needs a default constructor and a
// static StaticType().
template <class Record>
bool IsFieldOf(std::string_view name) {
    Record record;
    return static_cast<bool>(Record::StaticType().Find(&record, name));
}

bool IsPlayerStatsField(std::string_view name) {
    return IsFieldOf<QuarnSoftware::Dunmarch::Social::Playfab::Models::PlayerStats>(name);
}

bool IsUserDataField(std::string_view name) {
    return IsFieldOf<QuarnSoftware::Dunmarch::Social::Playfab::Models::UserData>(name);
}

// The "Name" of the shipped gun configuration with that file name, or empty when there is none.
std::string ShippedGunName(const std::string& gun) {
    // The gun name goes into the path unchanged, so its spelling must match the file name,
    // including upper and lower case where the file system tells them apart.
    std::ifstream file(std::string(DUNMARCH_SOURCE_DIR) + "/assets/guns/" + gun + ".json");
    if (!file)
        return {};
    // With exceptions switched off by the last argument, malformed text gives a discarded value
    // that is not an object, so a broken file ends in the same empty string as a missing one. A
    // "Name" that is absent also gives empty, but one that is present and not a string makes
    // value() throw.
    const auto json = nlohmann::json::parse(file, nullptr, false);
    return json.is_object() ? json.value("Name", std::string()) : std::string();
}

// Three checks walk this table: slot keys, unlock and skin keys, and the shipped configurations. A
// new gun is covered by them only once it is added here.
const char* const kGunNames[] = {Constants::GLOCK,   Constants::DEAGLE,       Constants::SHOTGUN,
                                 Constants::M4A1,    Constants::AK74U,        Constants::SMAW,
                                 Constants::MINIGUN, Constants::FLAMETHROWER, Constants::GRENADE_LAUNCHER};

// The table is searched first, so no file is opened for a name that is not in it. Because gun is a
// string_view, both comparisons are by text and not by pointer.
bool IsShippedGun(std::string_view gun) {
    return std::any_of(std::begin(kGunNames), std::end(kGunNames),
                       [&](const char* name) { return gun == name; }) &&
           ShippedGunName(std::string(gun)) == gun;
}

// A keyed read fills its record by key, so every key must land somewhere: a user-data field, a
// statistic, a gun's slot ("<gun>_Slot1".."3") or a power-up use counter ("<power-up>Used").
bool KeyHasAPlace(const std::string& key) {
    if (IsUserDataField(key) || IsPlayerStatsField(key))
        return true;
    // ends_with is tested before the subtraction, so the key is at least as long as the suffix and
    // the length cannot wrap around. "Pistol_Slot1" has 12 characters and "_Slot1" has 6, which
    // leaves "Pistol" to be looked up as a gun.
    for (const char* slot : {Constants::SLOT_1, Constants::SLOT_2, Constants::SLOT_3}) {
        if (key.ends_with(slot) && IsShippedGun(key.substr(0, key.size() - std::string_view(slot).size())))
            return true;
    }
    // The full counter name is built and compared, so a key that merely ends in "Used" is not
    // accepted.
    for (const char* powerup : Constants::ALL_POWERUPS) {
        if (key == std::string(powerup) + "Used")
            return true;
    }
    return false;
}

TEST(ConstantsTest, UserDataKeysAreSixtyDistinctKeysWithoutPerfectAimEquipped) {
    const auto& keys = Constants::PLAYFAB_ALL_USER_DATA_KEYS;
    // Copying into std::string makes the set compare text. Two entries with equal text would
    // collapse into one and leave the set smaller than the list.
    std::set<std::string> unique(keys.begin(), keys.end());
    EXPECT_EQ(unique.size(), keys.size());
    // The count is pinned, so adding or removing a user-data key means changing this number too.
    EXPECT_EQ(unique.size(), 60u);
    EXPECT_EQ(unique.count(Constants::PERFECT_AIM_POWERUP_EQUIPPED), 0u);
}

TEST(ConstantsTest, EveryUserDataKeyLandsInAFieldASlotOrAUseCounter) {
    for (const char* key : Constants::PLAYFAB_ALL_USER_DATA_KEYS) {
        // The trace puts the key into the failure message; EXPECT_TRUE alone would report only
        // that something was false.
        SCOPED_TRACE(key);
        EXPECT_TRUE(KeyHasAPlace(key));
    }
    // The check itself tells a misspelt key from a good one.
    EXPECT_FALSE(KeyHasAPlace("Unlocked_Ak74u"));
    // This one has a valid slot suffix and fails on the gun name, which shows that the suffix
    // alone is not enough.
    EXPECT_FALSE(KeyHasAPlace("Pistol_Slot1"));
}

TEST(ConstantsTest, StatisticNamesAreCountersOfThePlayerStatistics) {
    // The general statistics, the boss names and the single constants are gathered as pointers so
    // that one loop checks them. The boss names belong here because they must also be fields of
    // PlayerStats.
    std::vector<const char*> names(Constants::PLAYFAB_ALL_STATS.begin(), Constants::PLAYFAB_ALL_STATS.end());
    names.insert(names.end(), Constants::DATA_TYPE_ALL_BOSSES.begin(), Constants::DATA_TYPE_ALL_BOSSES.end());
    for (const char* name :
         {Constants::TOTAL_SCORE, Constants::TOTAL_DAMAGE_TAKEN, Constants::TOTAL_DAMAGE_DONE,
          Constants::TOTAL_POWERUPS_USED, Constants::TOTAL_DEATHS, Constants::HIGHEST_LEVEL,
          Constants::TOTAL_LEVELS_COMPLETED, Constants::TOTAL_BOSSES_KILLED, Constants::TOTAL_ZOMBIES_KILLED,
          Constants::LEVEL, Constants::EXPERIENCE, Constants::AK74U_EXPERIENCE, Constants::SHOTGUN_EXPERIENCE,
          Constants::M4A1_EXPERIENCE, Constants::SMAW_EXPERIENCE, Constants::MINIGUN_EXPERIENCE,
          Constants::FLAMETHROWER_EXPERIENCE}) {
        names.push_back(name);
    }
    for (const char* name : names) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(IsPlayerStatsField(name));
    }
}

TEST(ConstantsTest, UnlockAndLoadoutKeysAreUserDataFields) {
    std::vector<std::string> keys{Constants::SELECTED_GUN, Constants::LEADERBOARD_REWARD_AMOUNT};
    for (const char* gun : kGunNames) {
        keys.push_back(std::string(Constants::UNLOCKED) + gun);
        // GUN_SKIN_KEY is a pattern, and the three characters "{0}" are swapped for the gun name
        // in a fresh copy for each gun. If the pattern lost its placeholder, find would return
        // npos and replace would throw, so the test would still fail.
        std::string skinKey = Constants::GUN_SKIN_KEY;
        keys.push_back(skinKey.replace(skinKey.find("{0}"), 3, gun));
    }
    // A power-up contributes three keys: one with the unlock prefix, one with the equipped suffix
    // and one with the boosted suffix. They are kept as std::string because they are assembled
    // here and have no literal to point to.
    for (const char* powerup : Constants::ALL_POWERUPS) {
        keys.push_back(std::string(Constants::UNLOCKED) + powerup);
        keys.push_back(std::string(powerup) + Constants::EQUIPPED);
        keys.push_back(std::string(powerup) + Constants::BOOSTED);
    }
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(IsUserDataField(key));
    }
}

TEST(ConstantsTest, EveryGunNameHasItsShippedConfiguration) {
    for (const char* gun : kGunNames) {
        SCOPED_TRACE(gun);
        // A missing file, a malformed one and one without a "Name" come back empty, so they fail
        // here in the same way as a wrong name does.
        EXPECT_EQ(ShippedGunName(gun), gun);
    }
}

TEST(ConstantsTest, PreferenceKeysAreDistinct) {
    const char* const keys[] = {Constants::PLAYFAB_PLAYER_ID_KEY,
                                Constants::PLAYFAB_PLAYER_NAME_KEY,
                                Constants::PLAYFAB_PLAYER_LOGIN_ID_KEY,
                                Constants::LAST_SHOW_SALE_TIME,
                                Constants::APPLICATION_RUNS,
                                Constants::DO_NOT_PROMPT_AGAIN,
                                Constants::REVIEWED_APPLICATION,
                                Constants::LAST_VERSION_NUMBER,
                                Constants::SHOW_NEWS_POPOVER,
                                Constants::FIRST_RUN,
                                Constants::SHOW_MENU_TUTORIAL,
                                Constants::TOUCH_INPUT_MODE,
                                Constants::SWIPE_SENSITIVITY,
                                Constants::JOYSTICK_SENSITIVITY,
                                Constants::SKIP_CREATE_ACCOUNT,
                                Constants::SEEN_BUNDLE_FOR_CURRENT_LEVEL,
                                Constants::OLD_USERNAME,
                                Constants::CONTACT_EMAIL,
                                Constants::ROTATE_CAMERA_INSTEAD_OF_PLAYER,
                                Constants::HIGH_FPS_MODE,
                                Constants::MUSIC_VOLUME,
                                Constants::SFX_VOLUME,
                                Constants::LAST_SELECTED_GAME_MODE,
                                Constants::DIFFICULTY,
                                Constants::IS_FACEBOOK_USER,
                                Constants::IS_EMAIL_USER,
                                Constants::PASSWORD,
                                Constants::FACEBOOK_USER_ID};
    // Settings stored under the same key would overwrite each other. The set compares text, so two
    // differently named constants with equal values make it smaller than the array. A new
    // preference key has to be added to the array by hand to be covered.
    std::set<std::string> unique(std::begin(keys), std::end(keys));
    EXPECT_EQ(unique.size(), std::size(keys));
}

TEST(ConstantsTest, OddValuesAreKeptAsTheSystemHasThem) {
    EXPECT_FLOAT_EQ(Constants::COLOR_CCCCCC.r, 0.2f);
    EXPECT_FLOAT_EQ(Constants::COLOR_CCCCCC.g, 0.2f);
    EXPECT_FLOAT_EQ(Constants::COLOR_CCCCCC.b, 0.2f);
    EXPECT_FLOAT_EQ(Constants::COLOR_CCCCCC.a, 1.0f);
    // The spelling is part of the stored key: a value saved under it would no longer be found if
    // the letters were put in the usual order.
    EXPECT_EQ(std::string(Constants::REVIEWED_APPLICATION), "ReveiwedApplication");
    EXPECT_EQ(Constants::RENDER_QUEUE_TRANSAPRENT, 3000);
    EXPECT_EQ(Constants::BUILD_VERSION, "797");
}

TEST(ConstantsTest, BossDataTypesLeaveOutTheSpider) {
    const auto& bosses = Constants::DATA_TYPE_ALL_BOSSES;
    EXPECT_EQ(bosses.size(), 4u);
    // Searching for a std::string compares text even where the list holds plain pointers. The
    // ghoul, found exactly once on the next line, shows that the search does find a name that is
    // present, which gives the zero its meaning.
    EXPECT_EQ(std::count(bosses.begin(), bosses.end(), std::string("SpiderKills")), 0);
    EXPECT_EQ(std::count(bosses.begin(), bosses.end(), std::string(Constants::DATA_TYPE_GHOUL)), 1);
}

TEST(ConstantsTest, CurrencyLadderAscendsFrom100To500000) {
    const auto& steps = Constants::CurrencySpriteDisplay;
    // A fatal check, because front() and back() below must not run on an empty ladder.
    ASSERT_EQ(steps.size(), 14u);
    EXPECT_EQ(steps.front().MaxAmount, 100);
    EXPECT_EQ(steps.front().ImageName, "coin_gold");
    EXPECT_EQ(steps.back().MaxAmount, 500000);
    // The comparison is a plain less-than, so a step smaller than the one before it fails, while
    // two equal neighbours would pass.
    EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end(),
                               [](const auto& a, const auto& b) { return a.MaxAmount < b.MaxAmount; }));
}

TEST(ConstantsTest, EveryPowerupHasItsUsesPerMatch) {
    for (const char* powerup : Constants::ALL_POWERUPS) {
        SCOPED_TRACE(powerup);
        auto it = Constants::POWERUP_USES.find(powerup);
        // Fatal so that the end iterator is not dereferenced below. It leaves the whole test, so
        // power-ups later in the list are not checked after a missing one.
        ASSERT_NE(it, Constants::POWERUP_USES.end());
        EXPECT_GE(it->second, 2);
    }
}

TEST(ConstantsTest, ErrorTextsEndInTheContactLine) {
    using Errors = Constants::ErrorMessages;
    const std::string contact = Errors::PLEASE_CONTACT_US;
    EXPECT_TRUE(contact.starts_with("\n\nIf this problem persists please contact "));
    // The loop takes addresses to avoid copying the texts, which requires each MESSAGE to be a
    // std::string object and not a literal.
    for (const std::string* text : {&Errors::BoostPowerup::MESSAGE, &Errors::GetIAP::MESSAGE,
                                    &Errors::StartGame::MESSAGE, &Errors::UnlockItem::MESSAGE}) {
        EXPECT_TRUE(text->ends_with(contact)) << *text;
    }
    // Two line breaks of its own before the contact line's two.
    EXPECT_NE(Errors::CollectAssignment::MESSAGE.find("Error: {0}.\n\n\n\nIf this problem"),
              std::string::npos);
    EXPECT_TRUE(Errors::Login::SUFFIX.starts_with(".\r\nAn internet connection is required to play."));
}

}  // namespace
