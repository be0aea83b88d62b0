/*
 * Tests which keys a player may write through UpdateUserData and how stored data reads back. The
 * tests prepare level, gun experience or unlocks first, then send a "data" object and compare
 * either the stored text or the refusal. Values go through the server both ways, so the checks see
 * what a client would see.
 */
#include "BackendFixture.h"

namespace backend::test {
namespace {

class UserDataTest : public BackendFixture {
protected:
    std::string Stored(const Player& player, const std::string& key) {
        json data = Data("GetUserReadOnlyData", {{"Keys", {key}}}, player.ticket)["Data"];
        return data.contains(key) ? data[key]["Value"].get<std::string>() : "<none>";
    }
};

TEST_F(UserDataTest, AcceptsOnlyKeysThePlayerMaySet) {
    Player player = Login();
    GainExperience(player, 225);  // level 3: Health is on the ladder at 2, DoubleDamage at 7
    // Planted through the fixture, because UpdateUserData refuses such unlock keys, as a case
    // below shows for LeadRounds.
    SetUserData(player, "Glock_Unlocked_Golden", "True");
    struct Case {
        const char* key;
        const char* value;
        const char* refusal;  // nullptr: accepted
        const char* stored;
    };
    // The cases share one player and run in order. "true" is stored in the form "True". Switching
    // a locked powerup off is accepted, while switching it on is not. An unlock may be claimed
    // when the level already grants it, as with Health, but not taken back. Slot options keep
    // their spaces in the stored value, and an option that belongs to another slot is reported as
    // unknown, not as locked.
    const Case cases[] = {
        {"SelectedGun", "Glock", nullptr, "Glock"},
        {"SelectedGun", "Shotgun", "Gun is locked: Shotgun", nullptr},
        {"SelectedGun", "Bazooka", "Unknown gun: Bazooka", nullptr},
        {"Health_Equipped", "true", nullptr, "True"},
        {"DoubleDamage_Equipped", "True", "Powerup is locked: DoubleDamage", nullptr},
        {"DoubleDamage_Equipped", "False", nullptr, "False"},
        {"Health_Equipped", "maybe", "Health_Equipped must be True or False", nullptr},
        {"Health_Boosted", "True", "Boosts are bought with PurchasePowerupBoost", nullptr},
        {"Unlocked_Health", "True", nullptr, "True"},
        {"Unlocked_DoubleDamage", "True", "DoubleDamage unlocks at level 7", nullptr},
        {"Unlocked_Flamethrower", "True", "Flamethrower is not unlocked by level; buy it with PurchaseUnlock",
         nullptr},
        {"Unlocked_Health", "False", "An unlock cannot be taken back: Unlocked_Health", nullptr},
        {"Glock_Skin", "Golden", nullptr, "Golden"},
        {"Shotgun_Skin", "Golden", "Skin is locked: Golden", nullptr},
        {"Glock_Skin", "Chrome", "Unknown skin: Chrome", nullptr},
        {"Glock_Slot1", "Enhanced Grips", nullptr, "Enhanced Grips"},
        {"Glock_Slot2", "Lead Rounds", "Option is locked: Lead Rounds", nullptr},
        {"Glock_Slot2", "Enhanced Grips", "Unknown option for Glock_Slot2: Enhanced Grips", nullptr},
        {"Glock_Slot3", "Standard", nullptr, "Standard"},
        {"Glock_Unlocked_LeadRounds", "True", "Key may not be set: Glock_Unlocked_LeadRounds", nullptr},
        {"LeaderboardRewardAmount", "5000", "Key may not be set: LeaderboardRewardAmount", nullptr},
        {"Unlocked_FreeVideoTokens", "True",
         "FreeVideoTokens is not unlocked by level; buy it with PurchaseUnlock", nullptr},
        {"Level", "99", "Key may not be set: Level", nullptr},
    };
    // Gun level 2 from 500 Glock experience opens "Enhanced Grips" (unlock level 2).
    UploadMatch(player, {{"GlockExperience", 500}}, "glock-xp");
    // For refused cases the expected stored value is null and must not be compared, so it is read
    // in the accepted branch alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        json parameter = {{"data", {{c.key, c.value}}}};
        if (c.refusal == nullptr) {
            EXPECT_EQ(Result(player, "UpdateUserData", parameter)["Success"], true);
            EXPECT_EQ(Stored(player, c.key), c.stored);
        } else {
            EXPECT_EQ(Refusal(player, "UpdateUserData", parameter), c.refusal);
        }
    }
}

TEST_F(UserDataTest, OneRefusedKeyWritesNothing) {
    Player player = Login();
    // The Glock is a valid choice, but a new player lacks the gun level for the option. Sent
    // together, the valid key must not be stored either.
    json parameter = {{"data", {{"SelectedGun", "Glock"}, {"Glock_Slot1", "Enhanced Grips"}}}};
    EXPECT_EQ(Refusal(player, "UpdateUserData", parameter), "Option is locked: Enhanced Grips");
    EXPECT_EQ(Stored(player, "SelectedGun"), "<none>");
}

TEST_F(UserDataTest, RefusesMalformedArguments) {
    Player player = Login();
    // Each entry gives a case name, the argument sent and the expected refusal text.
    ExpectRefusals(player, "UpdateUserData",
                   {
                       {"no data", json::object(), "\"data\" is required"},
                       {"data not an object", {{"data", "SelectedGun"}}, "\"data\" must be an object"},
                       {"value not text",
                        {{"data", {{"SelectedGun", 3}}}},
                        "The value of SelectedGun must be a text of at most 64 characters"},
                       {"parameter not an object", json::array({1}), "the arguments must be a JSON object"},
                   });
}

TEST_F(UserDataTest, ReadOnlyDataMirrorsTheStatisticsRecord) {
    Player player = Login();
    GainExperience(player, 130);
    json data = Data("GetUserReadOnlyData", {{"Keys", {"Level", "Experience", "GhoulKills", "NoSuchKey"}}},
                     player.ticket)["Data"];
    // 130 experience is past the 100 that ends level 1 and short of 225, so the level is 2.
    // Numbers come back as text.
    EXPECT_EQ(data["Level"]["Value"], "2");
    EXPECT_EQ(data["Experience"]["Value"], "130");
    // A known statistic without a stored value reads as zero, whereas an unknown key is left out.
    EXPECT_EQ(data["GhoulKills"]["Value"], "0");
    EXPECT_FALSE(data.contains("NoSuchKey"));
}

}  // namespace
}  // namespace backend::test
