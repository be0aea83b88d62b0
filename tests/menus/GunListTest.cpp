/*
 * Checks the page that lists the guns as cards and what its cards do. Setup turns the published
 * guns into cards under the scroll view's content, and a further call refreshes the cards already
 * there. Equip writes the choice to the user data in memory, and UpdatePlayFab sends it later;
 * Customize stores the gun's name and opens another page. Guns and icons have to be in the world
 * before the page is created, because it looks them up then.
 */
#include <gtest/gtest.h>

#include "engine/ui/ScrollRect.h"
#include "menus/CustomizeGunsMenu.h"
#include "menus/GunCard.h"
#include "tests/menus/CustomizationFixture.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using Guns::UI::GunCard;
using UI::CustomizeGunsMenu;

// Supplies the page under test without a template: tests publish guns, call MakeList and then
// Setup, in that order.
class GunListTest : public CustomizationFixture {
protected:
    // An object of the active scene (the main menu's, once loaded) with a rectangle.
    engine::GameObject& Object(const std::string& name, engine::GameObject* parent = nullptr) {
        engine::GameObject& object = world.CreateGameObject(name, parent ? &parent->GetTransform() : nullptr);
        object.AddComponent<engine::RectTransform>();
        return object;
    }
    // The page with a scroll view whose content receives the cards; its fields are set before it is
    // created, so it finds the gun holder and icons of the world.
    CustomizeGunsMenu& MakeList() {
        engine::GameObject& scrollObject = Object("Cards");
        engine::GameObject& cards = Object("Content", &scrollObject);
        auto& scroll = scrollObject.AddComponent<engine::ScrollRect>();
        // The tests count the children of this object, so they see cards that were really placed
        // in the scene and not just kept in the page's list.
        scroll.Content = cards.GetComponent<engine::RectTransform>();
        content = &cards;
        engine::GameObject& object = Object("Gun List");
        object.SetActive(false);
        auto& page = object.AddComponent<CustomizeGunsMenu>();
        page.GunCardPrefab = "Templates/Menus/GunListCard";
        page.ScrollView = scroll;
        object.SetActive(true);
        return page;
    }
    std::vector<std::string> CardNames(const CustomizeGunsMenu& page) const {
        std::vector<std::string> names;
        for (const auto& card : page.GunCards)
            names.push_back(card->GunName);
        return names;
    }
    static bool EquippedShown(const GunCard& card) { return card.EquippedIcon->GetGameObject().ActiveSelf(); }

    engine::GameObject* content = nullptr;
};

TEST_F(GunListTest, BuildsOneCardPerGunInCatalogueOrderOnce) {
    // Scene order differs from the catalogue order: level first, auto-unlocked guns first at a level.
    Publish({MakeGun("M4A1", 5, false), MakeGun("Shotgun", 5), MakeGun("Glock", 1)});
    CustomizeGunsMenu& page = MakeList();

    page.Setup();
    // The second call must reuse the cards: three children are expected below, not six.
    page.Setup();

    // Glock comes first with level 1. Shotgun and M4A1 share level 5, and M4A1, published with
    // false, goes behind the auto-unlocked Shotgun.
    EXPECT_EQ(CardNames(page), (std::vector<std::string>{"Glock", "Shotgun", "M4A1"}));
    ASSERT_EQ(content->GetTransform().ChildCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        GunCard* card = content->GetTransform().GetChild(i)->GetGameObject().GetComponent<GunCard>();
        ASSERT_NE(card, nullptr);
        // Compares the objects themselves, so a card with the right name at the wrong place among
        // the siblings would fail.
        EXPECT_EQ(card, page.GunCards[i].Get()) << "sibling index follows the list";
        EXPECT_EQ(card->GunNameText->GetText(), card->GunName);
        EXPECT_EQ(card->GunLockedChecker->Unlockable, card->GunName);
    }
    EXPECT_FALSE(page.GunCards[2]->GunLockedChecker->IsAutoUnlockable);
}

TEST_F(GunListTest, EquippingMovesTheMarkerToThatCardOnly) {
    Publish({MakeGun("Glock", 1), MakeGun("Shotgun", 5)});
    // Marked as unlocked, so the result does not hang on how Equip treats a locked gun.
    Game().UserData.Unlocked_Shotgun = true;
    CustomizeGunsMenu& page = MakeList();
    page.Setup();
    // Glock carries the marker before anything is clicked, so the test can see it leave one card
    // and reach the other.
    EXPECT_TRUE(EquippedShown(*page.GunCards[0]));
    EXPECT_FALSE(EquippedShown(*page.GunCards[1]));

    page.GunCards[1]->Equip();

    EXPECT_EQ(Game().UserData.SelectedGun, "Shotgun");
    EXPECT_FALSE(EquippedShown(*page.GunCards[0]));
    EXPECT_TRUE(EquippedShown(*page.GunCards[1]));
    EXPECT_EQ(Sent(), 0u) << "equipping changes the in-memory user data only";
}

TEST_F(GunListTest, CustomizeNamesTheGunAndOpensItsPage) {
    // Loaded first, since objects are created in the active scene and should belong to the menu's.
    UI::MainMenu2& mainMenu = LoadMainMenu();
    Publish({MakeGun("Glock", 1), MakeGun("Shotgun", 5)});
    auto& customizePage = Object("Gun Customization").AddComponent<QuarnSoftware::UI::Utility::Page>();
    CustomizeGunsMenu& page = MakeList();
    page.MainMenu = mainMenu;
    page.CustomizeGunMenu = customizePage;
    page.Setup();

    page.GunCards[1]->Customize();

    // The name is handed over through the game state, not as an argument to the page that opens.
    EXPECT_EQ(Game().CustomizeGun, "Shotgun");
    EXPECT_EQ(Top(), &customizePage);
}

TEST_F(GunListTest, CardsTakeTheirIconAndKeepTheirOwnWithoutOne) {
    Publish({MakeGun("Glock", 1), MakeGun("Raygun", 2)});
    // This icon has no gun in the list and is added before Glock's. Matching by position would
    // give it to the first card; matching by name does not.
    AddGunIcon("Shotgun");
    AddGunIcon("Glock");
    CustomizeGunsMenu& page = MakeList();
    page.Setup();
    // Raygun has no icon, so the second Setup must leave this picture alone while Glock's card
    // keeps its own.
    page.GunCards[1]->GunIcon->SetSprite(Sprite("card picture"));

    page.Setup();

    EXPECT_EQ(page.GunCards[0]->GunIcon->GetSprite().path, "sprites/Glock");
    EXPECT_EQ(page.GunCards[1]->GunIcon->GetSprite().path, "sprites/card picture");
}

TEST_F(GunListTest, UpdatePlayFabSendsTheEquippedGunAndLogsAFailure) {
    Publish({MakeGun("Glock", 1), MakeGun("Shotgun", 5)});
    Game().UserData.Unlocked_Shotgun = true;
    CustomizeGunsMenu& page = MakeList();
    page.Setup();
    page.GunCards[1]->Equip();

    page.UpdatePlayFab();
    // The whole request is compared: the selected gun is the only key sent, not the rest of the
    // user data.
    EXPECT_EQ(SentUserData(), (json{{"SelectedGun", "Shotgun"}}));

    // With the login gone the update fails. The failure shows up as a log entry, and the equipped
    // gun is not rolled back.
    Game().AuthenticationContext.reset();
    page.UpdatePlayFab();
    EXPECT_TRUE(Logged("Error updating selected gun on playfab: Not logged into PlayFab!"));
    EXPECT_EQ(Game().UserData.SelectedGun, "Shotgun") << "the in-memory choice stays";
}

TEST_F(GunListTest, ThePageTemplateListsTheGunsInItsScrollView) {
    Publish({MakeGun("Glock", 1), MakeGun("Shotgun", 5)});
    // Here the card template and scroll view come from the page's own template, as the test sets
    // no field on it.
    engine::GameObject* object = world.Instantiate(world.Assets().LoadTemplate("Templates/Menus/GunList"));
    ASSERT_NE(object, nullptr);
    auto* page = object->GetComponent<CustomizeGunsMenu>();
    ASSERT_NE(page, nullptr);

    page->Setup();

    EXPECT_EQ(CardNames(*page), (std::vector<std::string>{"Glock", "Shotgun"}));
    // Counts the children of the template's own content object, one for each published gun.
    EXPECT_EQ(page->ScrollView->Content->GetGameObject().GetTransform().ChildCount(), 2);
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
