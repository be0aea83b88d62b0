/*
 * Checks two lookups that turn a key into a sprite: icons found by exact name, and currency
 * pictures chosen by amount. One group of tests creates the providers in the menu test world and
 * steps a few frames so that their loads finish before anything is read. Another feeds currency
 * tiers in by hand, which controls their order and number. The icon failure tests use a world of
 * their own on a temporary asset root, where a list or a sprite can be left out on purpose.
 */
#include "MenuFixture.h"
#include "engine/render/RenderTypes.h"
#include "menus/CurrencyStairProvider.h"
#include "menus/IconProvider.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using UI::CurrencyStairProvider;
using UI::IconProvider;

// The sprite lives only in memory and carries nothing but its name, which is all that NameOf reads
// back.
engine::AssetRef<engine::Sprite> NamedSprite(const std::string& name) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->Name = name;
    return {"", sprite};
}

// An empty reference becomes a readable word, so a failed comparison prints "(none)" instead of
// dereferencing nothing.
std::string NameOf(const engine::AssetRef<engine::Sprite>& sprite) {
    return sprite ? sprite->Name : "(none)";
}

class ProvidersTest : public MenuFixture {
protected:
    template <class T>
    T& MakeProvider(const std::string& name) {
        return world.CreateGameObject(name).AddComponent<T>();
    }
};

TEST_F(ProvidersTest, IconsOfEveryListAreFoundByTheirName) {
    IconProvider& icons = MakeProvider<IconProvider>("Icons");
    Frames(3);
    struct Case {
        // A reference to the provider's own list, so the provider must outlive the table and the
        // lists must be loaded before Find runs.
        const std::vector<Model::NamedIcon>& list;
        const char* name;
    };
    const Case cases[] = {{icons.GunIcons, "Glock"},
                          {icons.GunIcons, "GrenadeLauncher"},
                          {icons.PowerupIcons, "PerfectAim"},
                          {icons.GunCustomizationIcons, "Red Dot Sight"},
                          {icons.GunCustomizationIcons, "Instant-arming Rocket"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Model::NamedIcon* icon = IconProvider::Find(c.list, c.name);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(NameOf(icon->Icon), c.name);
    }
    EXPECT_EQ(IconProvider::Find(icons.GunIcons, "glock"), nullptr) << "names match exactly";
    // These sizes are tied to the shipped lists: adding or removing a gun or powerup icon means
    // changing them here.
    EXPECT_EQ(icons.GunIcons.size(), 9u);
    EXPECT_EQ(icons.PowerupIcons.size(), 7u);
}

TEST_F(ProvidersTest, ASecondProviderRemovesItselfAndTheFirstKeepsItsIconsAcrossScenes) {
    IconProvider& first = MakeProvider<IconProvider>("First");
    Frames(3);
    const engine::Handle<IconProvider> firstHandle(first);
    // A handle and not a reference, because this provider is expected to vanish: the handle then
    // tests false, while a reference would dangle.
    const engine::Handle<IconProvider> second(MakeProvider<IconProvider>("Second"));
    world.Scenes().LoadScene("Splash");
    Frames(3);
    EXPECT_FALSE(second);
    ASSERT_TRUE(firstHandle);
    EXPECT_NE(IconProvider::Find(firstHandle->GunIcons, "Deagle"), nullptr);
}

// Lists and sprites of a temporary asset root.
class IconProviderFailuresTest : public ::testing::Test {
protected:
    // The root is incomplete on purpose. The gun list names three icons but only two get a sprite,
    // the customization list names one that has none, and no powerup list is written at all.
    void SetUp() override {
        engine::RegisterRenderTypes();
        Write("sprites/GunList.txt", "Glock,Missing,Deagle");
        Write("sprites/GunCustomizationIconList.txt", "Slug");
        for (const std::string name : {"Glock", "Deagle"})
            Write("sprites/GunIcons/" + name + ".json", "{\"type\": \"Sprite\", \"Name\": \"" + name + "\"}");
    }
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((directory / path).parent_path());
        engine::testing::WriteText(directory / path, text);
    }
    engine::LogCapture log;
    engine::testing::TempDirectory directory;
};

TEST_F(IconProviderFailuresTest, AMissingListIsReportedAndFailedSpritesLeaveEmptyEntriesAtTheEnd) {
    // This world reads its assets from the temporary directory, which SetUp has already filled;
    // the provider loads its lists from there during the steps below.
    engine::World world{engine::WorldConfig{directory.Path()}};
    IconProvider& icons = world.CreateGameObject("Icons").AddComponent<IconProvider>();
    for (int i = 0; i < 3; ++i)
        world.Step(0.02f);
    // "Missing" is second in the list but its entry comes last: the sprites that load fill the
    // front in list order, and the failure leaves a blank entry behind them. The size stays that
    // of the list.
    ASSERT_EQ(icons.GunIcons.size(), 3u);
    EXPECT_EQ(icons.GunIcons[0].Name, "Glock");
    EXPECT_EQ(icons.GunIcons[1].Name, "Deagle");
    EXPECT_EQ(icons.GunIcons[2].Name, "");
    EXPECT_TRUE(icons.PowerupIcons.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "No powerup resource file found! This is a problem with the BUILD! Use Assets > "
                             "Create > Resources > Rebuild Powerup List!"));
    // A list whose only sprite fails still has one blank entry, unlike the powerups above, where
    // the list itself is absent and nothing is added.
    ASSERT_EQ(icons.GunCustomizationIcons.size(), 1u);
    EXPECT_EQ(icons.GunCustomizationIcons[0].Name, "");
}

TEST_F(ProvidersTest, EveryAmountGetsThePictureOfItsTier) {
    CurrencyStairProvider& stairs = MakeProvider<CurrencyStairProvider>("Stairs");
    Frames(3);
    ASSERT_EQ(stairs.SpritesLoaded, 14);
    EXPECT_TRUE(stairs.AsyncLoadRequests.empty());
    struct Case {
        int amount;
        const char* picture;
    };
    // The pairs sit on tier borders: 99 still belongs to the first picture and 100 to the next,
    // just as 199999 and 200000 part the last two. The last tier has no upper end, so two thousand
    // million gets the same picture.
    const Case cases[] = {{0, "coin_gold"},
                          {99, "coin_gold"},
                          {100, "coins_stack1"},
                          {9999, "coins_bag5"},
                          {199999, "chest_coins_gold"},
                          {200000, "wagon_coins_gold"},
                          {2000000000, "wagon_coins_gold"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(NameOf(stairs.GetSpriteForAmount(c.amount)), c.picture);
    }
}

TEST_F(ProvidersTest, TiersStaySortedWhateverOrderTheirLoadsFinishIn) {
    engine::GameObject& object = world.CreateGameObject("Stairs");
    // The object is inactive before the component is added, so the provider does not start loading
    // by itself and the tiers come only from StoreTier.
    object.SetActive(false);
    CurrencyStairProvider& stairs = object.AddComponent<CurrencyStairProvider>();
    const auto& tiers = Utility::Constants::CurrencySpriteDisplay;
    // Storing from the largest tier down is the reverse of the lookup order. Without sorting, the
    // search would meet the largest limit first and give 50 the wagon instead of the single coin.
    for (auto tier = tiers.rbegin(); tier != tiers.rend(); ++tier)
        stairs.StoreTier(tier->MaxAmount, NamedSprite(tier->ImageName));
    EXPECT_EQ(NameOf(stairs.GetSpriteForAmount(50)), "coin_gold");
    EXPECT_EQ(NameOf(stairs.GetSpriteForAmount(300)), "coins_stack2");
}

TEST_F(ProvidersTest, WithOnlySomeTiersLoadedTheLastLoadedOneServesLargerAmounts) {
    engine::GameObject& object = world.CreateGameObject("Stairs");
    object.SetActive(false);
    CurrencyStairProvider& stairs = object.AddComponent<CurrencyStairProvider>();
    // With no tier stored yet, the lookup must return an empty sprite and log the error rather
    // than read from an empty list.
    EXPECT_FALSE(stairs.GetSpriteForAmount(10));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Calling GetSpriteForAmount before assets loaded. Cannot return a sprite!"));

    const auto& tiers = Utility::Constants::CurrencySpriteDisplay;
    // Only the three lowest tiers are stored, so 10000 lies above every limit and falls to the
    // third, the highest one present.
    for (std::size_t i = 0; i < 3; ++i)
        stairs.StoreTier(tiers[i].MaxAmount, NamedSprite(tiers[i].ImageName));
    EXPECT_EQ(NameOf(stairs.GetSpriteForAmount(10000)), "coins_stack2");
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
