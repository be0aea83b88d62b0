/*
 * Checks the loadout panel of a leaderboard player against a panel built by hand in a test world.
 * SetName puts the panel into its loading state, ReadModel turns a JSON answer into a model, and
 * SetupStats fills in the gun, slots and power-ups from it, or ShowError reports a failure. Texts
 * and sprites change during the call, while the fade-ins are spread over world time, so tests of
 * those have to run frames. The reader is also tested alone, without a world.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/ParticleSystem.h"
#include "menus/IconProvider.h"
#include "menus/LeaderboardDetails.h"
#include "tests/ui_toolkit/ToolkitWorld.h"
#include "weapons/GunHolder.h"

namespace QuarnSoftware::Dunmarch::UI {
namespace {

using nlohmann::json;

// The sprite carries the same name it is looked up by, so a test can tell from SpriteOf which icon
// was chosen.
engine::AssetRef<engine::Sprite> Icon(const std::string& name) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->Name = name;
    return {"sprites/" + name, sprite};
}

class LeaderboardDetailsTest : public QuarnSoftware::Testing::ToolkitWorld {
protected:
    void SetUp() override {
        // This is the one gun on the holder and Golden is its one skin, so any other gun or skin
        // name in a model takes a failure path.
        auto gun = std::make_shared<Guns::GunScriptableObject>();
        gun->Name = "Glock";
        gun->SkinConfig = std::make_shared<Guns::SkinConfigScriptableObject>();
        Guns::SkinConfigScriptableObject::SkinConfig golden;
        golden.SkinName = "Golden";
        golden.SkinIcon = "GunIcons/Glock";
        gun->SkinConfig->SkinConfigs.push_back(golden);
        Make("Guns").AddComponent<Guns::GunHolder>().Guns.push_back({"guns/Glock", gun});

        IconProvider& icons = Make("Icons").AddComponent<IconProvider>();
        // There is no entry for an empty name, which is why an empty slot falls back to
        // DefaultUnknownIcon.
        icons.GunCustomizationIcons = {
            {"Laser Sight", Icon("Laser Sight")}, {"Slug", Icon("Slug")}, {"Burst", Icon("Burst")}};
        icons.PowerupIcons = {
            {"Health", Icon("Health")}, {"Grenade", Icon("Grenade")}, {"RapidFire", Icon("RapidFire")}};

        engine::GameObject& root = Make("Details", {0, 0}, {800, 600});
        // The panel stays inactive until its fields and children are in place. Its creation reads
        // the power-up images to find their animators and effects, so waking it earlier would find
        // them unset.
        root.SetActive(false);
        details = &root.AddComponent<LeaderboardDetails>();
        details->Title = &Make("Title", {}, {}, &root).AddComponent<engine::Text>();
        details->GunName = &Make("Gun Name", {}, {}, &root).AddComponent<engine::Text>();
        details->GunSprite = &Make("Gun Sprite", {}, {}, &root).AddComponent<engine::Image>();
        details->GunSectionAnimator = &AddAnimator(Make("Gun Section", {}, {}, &root));
        details->Line1Animator = &AddAnimator(Make("Line 1", {}, {}, &root));
        details->Line2Animator = &AddAnimator(Make("Line 2", {}, {}, &root));
        details->LoadingIndicator = &AddAnimator(Make("Loading", {}, {}, &root));
        details->ErrorText = &Make("Error", {}, {}, &root).AddComponent<engine::Text>();
        details->DefaultUnknownIcon = Icon("Unknown");
        for (int i = 1; i <= 3; ++i) {
            // The conditional expressions below yield the field itself and not a copy, so the new
            // component is assigned straight to the field for this slot; i = 2 fills
            // Slot2Animator, Slot2 and Slot2Sprite.
            engine::GameObject& slot = Make("Slot " + std::to_string(i), {}, {}, &root);
            (i == 1   ? details->Slot1Animator
             : i == 2 ? details->Slot2Animator
                      : details->Slot3Animator) = &AddAnimator(slot);
            (i == 1   ? details->Slot1
             : i == 2 ? details->Slot2
                      : details->Slot3) = &Make("Slot Text", {}, {}, &slot).AddComponent<engine::Text>();
            (i == 1   ? details->Slot1Sprite
             : i == 2 ? details->Slot2Sprite
                      : details->Slot3Sprite) =
                &Make("Slot Icon", {}, {}, &slot).AddComponent<engine::Image>();
        }
        for (int i = 1; i <= 2; ++i) {
            engine::GameObject& powerup = Make("Powerup " + std::to_string(i), {}, {}, &root);
            // The animator and the effect below are not assigned to the panel, which has to find
            // both from the power-up image.
            AddAnimator(powerup);
            engine::GameObject& effect = Make("Boosted", {}, {}, &powerup);
            effect.AddComponent<engine::ParticleSystem>();
            // The effect starts hidden, so an active one later means that the panel switched it on
            // for a boosted power-up.
            effect.SetActive(false);
            (i == 1 ? details->Powerup1 : details->Powerup2) = &powerup.AddComponent<engine::Image>();
        }
        root.SetActive(true);
        Frames(1);
    }

    // The sample covers several paths at once: an empty second slot, a first power-up without a
    // boost and a second with one, and a third power-up for which the panel has no place.
    static Model::LeaderboardDetailsModel Loadout() {
        std::string reason;
        auto model = LeaderboardDetails::ReadModel({{"success", true},
                                                    {"Gun", "Glock"},
                                                    {"Skin", "Golden"},
                                                    {"Slot1", "Laser Sight"},
                                                    {"Slot2", ""},
                                                    {"Slot3", "Burst"},
                                                    {"PowerupInfo",
                                                     {{{"Name", "Health"}, {"IsBoosted", false}},
                                                      {{"Name", "Grenade"}, {"IsBoosted", true}},
                                                      {{"Name", "RapidFire"}, {"IsBoosted", true}}}}},
                                                   &reason);
        // ASSERT_TRUE cannot be used in a function that returns a value. The failure is recorded
        // here and an empty model is returned, so the caller does not dereference an empty
        // optional.
        EXPECT_TRUE(model) << reason;
        return model.value_or(Model::LeaderboardDetailsModel{});
    }

    static const std::string& SpriteOf(const engine::Handle<engine::Image>& image) {
        // Static because the function returns a reference, which would dangle if it pointed to a
        // local string.
        static const std::string none = "(none)";
        const auto& sprite = image->GetSprite();
        return sprite ? sprite->Name : none;
    }

    bool Boosted(const engine::Handle<engine::ParticleSystem>& effect) const {
        return effect->GetGameObject().ActiveSelf();
    }

    LeaderboardDetails* details = nullptr;
};

TEST_F(LeaderboardDetailsTest, CreationTakesThePowerupAnimatorsAndEffects) {
    EXPECT_TRUE(details->Powerup1Animator);
    EXPECT_TRUE(details->Powerup2BoostedParticleSystem);
    // Comparing the parent proves that the effect belongs to the first power-up; a mere null check
    // would also pass with the effect of the second.
    EXPECT_EQ(
        &details->Powerup1BoostedParticleSystem->GetGameObject().GetTransform().Parent()->GetGameObject(),
        &details->Powerup1->GetGameObject());
}

TEST_F(LeaderboardDetailsTest, SetNameShowsTheLoadingState) {
    // An error is shown first, so the hidden error text below must be the work of SetName.
    details->ShowError("old");
    details->SetName("Ann");
    EXPECT_EQ(details->Title->GetText(), "Ann - Loadout");
    for (auto* text : {&details->GunName, &details->Slot1, &details->Slot2, &details->Slot3})
        EXPECT_EQ((*text)->GetText(), "???");
    EXPECT_FALSE(details->ErrorText->GetGameObject().ActiveSelf());
    EXPECT_TRUE(TakeTrigger(*details->LoadingIndicator, "FadeIn"));
}

TEST_F(LeaderboardDetailsTest, LoadoutShowsGunSlotsAndTwoPowerups) {
    details->SetName("Ann");
    ASSERT_TRUE(details->SetupStats(Loadout()));
    EXPECT_EQ(details->GunName->GetText(), "Glock");
    EXPECT_TRUE(details->GunSprite->GetGameObject().ActiveSelf());
    // The skin config holds GunIcons/Glock, and the panel puts the sprites/ prefix in front of it.
    EXPECT_EQ(details->GunSprite->GetSprite().path, "sprites/GunIcons/Glock");
    EXPECT_EQ(details->Slot1->GetText(), "Laser Sight");
    EXPECT_EQ(SpriteOf(details->Slot1Sprite), "Laser Sight");
    EXPECT_EQ(details->Slot2->GetText(), "???");
    EXPECT_EQ(SpriteOf(details->Slot2Sprite), "Unknown");
    EXPECT_EQ(SpriteOf(details->Slot3Sprite), "Burst");
    EXPECT_EQ(SpriteOf(details->Powerup1), "Health");
    // The second place goes to Grenade in the order of the model, and RapidFire, the third, is
    // left out.
    EXPECT_EQ(SpriteOf(details->Powerup2), "Grenade");
    EXPECT_FALSE(Boosted(details->Powerup1BoostedParticleSystem));
    EXPECT_TRUE(Boosted(details->Powerup2BoostedParticleSystem));
}

TEST_F(LeaderboardDetailsTest, SectionsFadeInOneAfterAnother) {
    struct Case {
        double at;
        engine::Handle<engine::Animator> LeaderboardDetails::*animator;
        // A negative value means the trigger has not been seen yet. It keeps the first sighting
        // from being overwritten, and an animator that is never triggered fails the lower bound.
        double seen = -1;
    };
    // The gun section and both lines start together at 0.65 s, and the rest follow at steps of
    // 0.15 s: 0.8, 0.95, 1.1, 1.25 and 1.4.
    Case cases[] = {
        {0.65, &LeaderboardDetails::GunSectionAnimator}, {0.65, &LeaderboardDetails::Line1Animator},
        {0.65, &LeaderboardDetails::Line2Animator},      {0.8, &LeaderboardDetails::Slot1Animator},
        {0.95, &LeaderboardDetails::Slot2Animator},      {1.1, &LeaderboardDetails::Slot3Animator},
        {1.25, &LeaderboardDetails::Powerup1Animator},   {1.4, &LeaderboardDetails::Powerup2Animator}};
    // Taken before SetupStats, because the delays count from that call.
    const double start = world.Time().Now();
    ASSERT_TRUE(details->SetupStats(Loadout()));
    // Stepping one frame at a time fixes each sighting to within a frame, and 1.6 s leaves room
    // after the last fade at 1.4 s.
    while (world.Time().Now() - start < 1.6) {
        Frames(1);
        for (Case& c : cases) {
            if (c.seen < 0 && (details->*c.animator)->IsTriggerSet("FadeIn"))
                c.seen = world.Time().Now() - start;
        }
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        // Due in the first frame that reaches the time.
        EXPECT_GE(c.seen, c.at - 1e-4);
        EXPECT_LT(c.seen, c.at + kFrame + 1e-4);
    }
}

TEST_F(LeaderboardDetailsTest, LoadoutWithoutPowerupsLeavesThemUnfaded) {
    Model::LeaderboardDetailsModel model = Loadout();
    model.PowerupInfo.clear();
    ASSERT_TRUE(details->SetupStats(model));
    // Two seconds is past 1.4 s, when the second power-up would fade in, so an unset trigger means
    // it was not scheduled and not merely that it is still due.
    RunFor(2);
    EXPECT_TRUE(details->Slot3Animator->IsTriggerSet("FadeIn"));
    EXPECT_FALSE(details->Powerup1Animator->IsTriggerSet("FadeIn"));
    EXPECT_FALSE(details->Powerup2Animator->IsTriggerSet("FadeIn"));
}

TEST_F(LeaderboardDetailsTest, MissingSkinIsLoggedAndTheRestStillShows) {
    Model::LeaderboardDetailsModel model = Loadout();
    model.Skin = "Rusty";
    details->SetName("Ann");
    // An unknown skin does not fail the setup. The gun name keeps its placeholder even though the
    // gun was found, and the slots and power-ups are still filled.
    ASSERT_TRUE(details->SetupStats(model));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Missing skin config for skin: Rusty on gun: Glock"));
    EXPECT_EQ(details->GunName->GetText(), "???");
    EXPECT_EQ(details->Slot1->GetText(), "Laser Sight");
    EXPECT_EQ(SpriteOf(details->Powerup2), "Grenade");
}

TEST_F(LeaderboardDetailsTest, UnknownGunEndsTheSetup) {
    Model::LeaderboardDetailsModel model = Loadout();
    model.Gun = "Blaster";
    details->SetName("Ann");
    // An unknown gun stops the setup before the slots are written, so the placeholders from
    // SetName remain. Running past 0.65 s then shows that no fade-in had been scheduled either.
    EXPECT_FALSE(details->SetupStats(model));
    EXPECT_EQ(details->Slot1->GetText(), "???");
    RunFor(2);
    EXPECT_FALSE(details->GunSectionAnimator->IsTriggerSet("FadeIn"));
}

TEST_F(LeaderboardDetailsTest, ErrorShowsTheMessageAndUnknownSlots) {
    details->ShowError("Could not retrieve loadout for user");
    EXPECT_TRUE(details->ErrorText->GetGameObject().ActiveSelf());
    EXPECT_EQ(details->ErrorText->GetText(), "Error fetching loadout: Could not retrieve loadout for user");
    EXPECT_TRUE(TakeTrigger(*details->LoadingIndicator, "FadeOut"));
    for (auto* sprite : {&details->Slot1Sprite, &details->Slot2Sprite, &details->Slot3Sprite})
        EXPECT_EQ(SpriteOf(*sprite), "Unknown");
}

TEST_F(LeaderboardDetailsTest, FadeOutHidesEverySection) {
    ASSERT_TRUE(details->SetupStats(Loadout()));
    // Called before any frame runs, so the fade-out triggers are set at once, even on sections
    // whose fade-in is still due. The gun sprite is switched off directly.
    details->FadeOut();
    EXPECT_FALSE(details->GunSprite->GetGameObject().ActiveSelf());
    for (auto* animator : {&details->Slot1Animator, &details->GunSectionAnimator, &details->Powerup2Animator,
                           &details->Line2Animator})
        EXPECT_TRUE((*animator)->IsTriggerSet("FadeOut"));
}

TEST(LeaderboardDetailsModelTest, ReadsByNameAndRefusesWrongForms) {
    struct Case {
        const char* name;
        json data;
        bool readable;
    };
    // Missing members are accepted and the text "True" counts as a boolean, but a member of the
    // wrong type makes the whole model unreadable, as does a power-up without a name.
    const Case cases[] = {
        {"absent members are empty", {{"success", true}}, true},
        {"boolean text", {{"PowerupInfo", {{{"Name", "Health"}, {"IsBoosted", "True"}}}}}, true},
        {"not an object", json::array(), false},
        {"gun not a text", {{"Gun", 3}}, false},
        {"power-ups not an array", {{"PowerupInfo", "Health"}}, false},
        {"power-up without a name", {{"PowerupInfo", {{{"IsBoosted", true}}}}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string reason;
        auto model = LeaderboardDetails::ReadModel(c.data, &reason);
        EXPECT_EQ(model.has_value(), c.readable) << reason;
        if (!c.readable) {
            // A refusal has to come with an explanation for the caller.
            EXPECT_FALSE(reason.empty());
        }
    }
    // Index 1 is the boolean text case, so the order of the table matters here. The null pointer
    // shows that a caller may decline the reason.
    auto boosted = LeaderboardDetails::ReadModel(cases[1].data, nullptr);
    ASSERT_TRUE(boosted);
    ASSERT_EQ(boosted->PowerupInfo.size(), 1u);
    EXPECT_TRUE(boosted->PowerupInfo[0].IsBoosted);
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::UI
