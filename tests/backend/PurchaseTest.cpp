/*
 * Runs purchases and match starts against the backend as a logged-in player and checks the price
 * charged, the flags stored and the refusal texts. A test first gives the player experience, which
 * sets the level, and usually a GP balance, then calls a function through Result when it should
 * succeed or Refusal when it should not. Afterwards it reads the balance or the stored flags back,
 * so that the reply alone is not taken as proof.
 */
#include "BackendFixture.h"

namespace backend::test {
namespace {

class PurchaseTest : public BackendFixture {
protected:
    // Reads one key back from the server. The server leaves unset keys out of the answer, so a
    // missing key counts as false, just like any value other than the text "True".
    bool Flag(const Player& player, const std::string& key) {
        json data = Data("GetUserReadOnlyData", {{"Keys", {key}}}, player.ticket)["Data"];
        return data.contains(key) && data[key]["Value"] == "True";
    }
};

TEST_F(PurchaseTest, UnlocksChargeThePriceOfTheirKind) {
    struct Case {
        const char* name;
        json parameter;
        std::int64_t price;
        const char* key;
    };
    // The price depends on the kind of item. Slot options cost 500, 750 or 1000 by the gun level
    // that opens them, and their names are stored without spaces or hyphens. The first part of the
    // stored key is the gun for options and skins, but "Unlocked" for the rest.
    const Case cases[] = {
        // Shotgun is on the ladder at 10, so it can be bought from level 5.
        {"gun", {{"unlockable", "Shotgun"}, {"isGunUnlock", false}}, 1500, "Unlocked_Shotgun"},
        {"powerup",
         {{"unlockable", "DoubleExperience"}, {"isGunUnlock", false}},
         1500,
         "Unlocked_DoubleExperience"},
        {"location", {{"unlockable", "Cancun"}, {"isGunUnlock", false}}, 1750, "Unlocked_Cancun"},
        {"option below gun level 5",
         {{"unlockable", "Glock:EnhancedGrips"}, {"isGunUnlock", true}},
         500,
         "Glock_Unlocked_EnhancedGrips"},
        {"option at gun level 5",
         {{"unlockable", "Glock:LeadRounds"}, {"isGunUnlock", true}},
         750,
         "Glock_Unlocked_LeadRounds"},
        {"option at gun level 8",
         {{"unlockable", "Glock:BurstFire"}, {"isGunUnlock", true}},
         1000,
         "Glock_Unlocked_BurstFire"},
        {"option with a hyphen",
         {{"unlockable", "Shotgun:SemiAuto"}, {"isGunUnlock", true}},
         500,
         "Shotgun_Unlocked_SemiAuto"},
        {"high-tier skin",
         {{"unlockable", "Golden"}, {"isGunUnlock", false}, {"isSkinUnlock", true}, {"gun", "Glock"}},
         2000,
         "Glock_Unlocked_Golden"},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new account for each case keeps the balance and unlocks of one purchase out of the
        // next.
        Player player = Login("buyer-" + std::to_string(index++));
        GainExperience(player, 1650);  // level 9
        SetBalance(player, "GP", 5000);
        json result = Result(player, "PurchaseUnlock", c.parameter);
        EXPECT_EQ(result["Success"], true);
        // For the Shotgun this is 5000 - 1500 = 3500.
        EXPECT_EQ(result["Currency"], 5000 - c.price);
        EXPECT_EQ(result["Level"], 9);
        EXPECT_TRUE(Flag(player, c.key));
        // Repeating the same purchase must be refused without a second charge, which the balance
        // check below confirms.
        EXPECT_EQ(Refusal(player, "PurchaseUnlock", c.parameter), "Already unlocked");
        EXPECT_EQ(Balance(player, "GP"), 5000 - c.price);
    }
}

TEST_F(PurchaseTest, UnlockRefusals) {
    Player player = Login();
    GainExperience(player, 750);  // level 6
    struct Case {
        const char* name;
        json parameter;
        std::int64_t balance;
        const char* refusal;
    };
    // Each row breaks one condition. The first is a single GP short of the 1500 price; the others
    // hold 9000, so money cannot be the reason for their refusal. The Deagle comes from the ladder
    // at level 5, so a level 6 player already has it and has nothing to buy.
    const Case cases[] = {
        {"not enough GP", {{"unlockable", "DoubleDamage"}, {"isGunUnlock", false}}, 1499, "Not enough GP"},
        {"too early for the ladder",
         {{"unlockable", "M4A1"}, {"isGunUnlock", false}},
         9000,
         "Available from level 8"},
        {"too early off the ladder",
         {{"unlockable", "Flamethrower"}, {"isGunUnlock", false}},
         9000,
         "Available from level 20"},
        {"location before its level",
         {{"unlockable", "Cancun"}, {"isGunUnlock", false}},
         9000,
         "Available from level 8"},
        {"already on the ladder",
         {{"unlockable", "Deagle"}, {"isGunUnlock", false}},
         9000,
         "Already unlocked"},
        {"unknown item",
         {{"unlockable", "Bazooka"}, {"isGunUnlock", false}},
         9000,
         "Unknown unlockable: Bazooka"},
        {"unknown option",
         {{"unlockable", "Glock:Laser"}, {"isGunUnlock", true}},
         9000,
         "Unknown option: Glock:Laser"},
        {"unknown gun", {{"unlockable", "Rifle:Laser"}, {"isGunUnlock", true}}, 9000, "Unknown gun: Rifle"},
        {"flag does not match",
         {{"unlockable", "Glock:LeadRounds"}, {"isGunUnlock", false}},
         9000,
         "isGunUnlock does not match the unlockable"},
        {"skin before its gun level",
         {{"unlockable", "Golden"}, {"isGunUnlock", false}, {"isSkinUnlock", true}, {"gun", "Shotgun"}},
         9000,
         "Gun level too low"},
        {"unknown skin",
         {{"unlockable", "Chrome"}, {"isGunUnlock", false}, {"isSkinUnlock", true}, {"gun", "Glock"}},
         9000,
         "Unknown skin: Chrome"},
        {"wrong type", {{"unlockable", 5}, {"isGunUnlock", false}}, 9000, "\"unlockable\" must be a text"},
        {"missing flag", {{"unlockable", "Shotgun"}}, 9000, "\"isGunUnlock\" is required"},
    };
    // One player can serve all cases because a refusal must leave the account as it was; the
    // balance is set anew for each case and compared after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetBalance(player, "GP", c.balance);
        EXPECT_EQ(Refusal(player, "PurchaseUnlock", c.parameter), c.refusal);
        EXPECT_EQ(Balance(player, "GP"), c.balance);
    }
}

TEST_F(PurchaseTest, BoostsAreBoughtOnceAndSpentByTheNextMatch) {
    Player player = Login();
    GainExperience(player, 225);  // level 3: Health
    SetBalance(player, "GP", 30);
    EXPECT_EQ(Refusal(player, "PurchasePowerupBoost", {{"powerup", "DoubleDamage"}}),
              "Powerup is locked: DoubleDamage");
    json boost = Result(player, "PurchasePowerupBoost", {{"powerup", "Health"}});
    // The boost costs 25, so 30 GP become 5. Buying it also equips the powerup.
    EXPECT_EQ(boost, (json{{"Success", true}, {"Powerup", "Health"}, {"Currency", 5}}));
    EXPECT_TRUE(Flag(player, "Health_Boosted"));
    EXPECT_TRUE(Flag(player, "Health_Equipped"));
    // With 100 GP the boost is affordable again, so the refusal can come from the existing boost
    // alone.
    SetBalance(player, "GP", 100);
    EXPECT_EQ(Refusal(player, "PurchasePowerupBoost", {{"powerup", "Health"}}), "Powerup already boosted");
    EXPECT_EQ(Refusal(player, "PurchasePowerupBoost", {{"powerup", "Magic"}}), "Unknown powerup: Magic");

    // The extra braces around the powerup make a JSON array with one object in it; without them
    // nlohmann::json would build a plain object.
    json start = {{"difficulty", 0},
                  {"isTimeTrial", 0},
                  {"level", "Grapevine"},
                  {"powerups", {{{"IsBoosted", true}, {"Name", "Health"}}}}};
    Result(player, "StartGame", start);
    EXPECT_FALSE(Flag(player, "Health_Boosted"));
    // 20 GP is below the price of 25. Getting "Not enough GP" instead of "Powerup already boosted"
    // shows that the match used up the boost and that it may be bought again.
    SetBalance(player, "GP", 20);
    EXPECT_EQ(Refusal(player, "PurchasePowerupBoost", {{"powerup", "Health"}}), "Not enough GP");
}

TEST_F(PurchaseTest, StartGameLimitsThePowerupsByMode) {
    Player player = Login();
    GainExperience(player, 2050);  // level 10: Health and DoubleDamage
    // Both powerups are unlocked at this level, so the refusals below come from the number or the
    // repetition of entries, not from a lock.
    json two = {{{"IsBoosted", false}, {"Name", "Health"}}, {{"IsBoosted", false}, {"Name", "DoubleDamage"}}};
    EXPECT_EQ(
        Result(player, "StartGame",
               {{"difficulty", 0}, {"isTimeTrial", 0}, {"level", "Grapevine"}, {"powerups", two}})["Success"],
        true);
    EXPECT_EQ(Refusal(player, "StartGame",
                      {{"difficulty", 0}, {"isTimeTrial", 1}, {"level", "Grapevine"}, {"powerups", two}}),
              "At most 1 powerups may be used");
    // Two entries are within the limit of a normal match, so this reaches the check for
    // duplicates.
    json twice = {{{"IsBoosted", false}, {"Name", "Health"}}, {{"IsBoosted", false}, {"Name", "Health"}}};
    EXPECT_EQ(Refusal(player, "StartGame",
                      {{"difficulty", 0}, {"isTimeTrial", 0}, {"level", "Grapevine"}, {"powerups", twice}}),
              "Powerup listed twice: Health");
}

}  // namespace
}  // namespace backend::test
