/*
 * Checks how mesh renderers share materials and when they take a copy of their own. Renderers that
 * name the same asset get one loaded material; asking for GetMaterial swaps in a private copy,
 * which the renderer draws from then on and which setting a shared material drops again. Further
 * tests cover materials on their own: properties that fall back to the shader, keywords and the
 * render queue. Assets are real files in a temporary directory that the world reads from.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "tests/support/TempDirectory.h"

namespace {

using engine::Material;

class MaterialTest : public ::testing::Test {
protected:
    // Registers the types and writes the asset before any test reads a material. Renderers refer
    // to it as Materials/Wall, without the .json ending.
    MaterialTest() {
        engine::RegisterRenderTypes();
        std::filesystem::create_directories(assets / "Materials");
        engine::testing::WriteText(
            assets / "Materials/Wall.json",
            R"({"type": "Material", "Name": "Wall", "Colors": {"_Color": [1, 0, 0, 1]}})");
    }

    // Fills the slots by reading the Materials field from JSON. A failed read prints the collected
    // errors.
    engine::MeshRenderer& RendererWith(const nlohmann::json& materials) {
        auto& renderer = world.CreateGameObject("Wall").AddComponent<engine::MeshRenderer>();
        engine::ReadContext context("test");
        EXPECT_TRUE(engine::MeshRenderer::StaticType().Read(&renderer, {{"Materials", materials}}, context))
            << testing::PrintToString(context.Errors());
        return renderer;
    }

    engine::LogCapture log;
    // Declared before the world, which takes its path, so the directory also outlives the world
    // when the fixture is destroyed.
    engine::testing::TempDirectory assets;
    engine::World world{engine::WorldConfig{assets.Path()}};
};

TEST_F(MaterialTest, GetMaterialCopiesTheSharedMaterialOnce) {
    auto& first = RendererWith({"Materials/Wall"});
    auto& second = RendererWith({"Materials/Wall"});
    // The raw pointer can still be used after the first renderer switches to its own copy, because
    // the second one goes on holding this material.
    const Material* shared = first.SharedMaterial();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(second.SharedMaterial(), shared) << "both renderers share the loaded material";

    Material* own = first.GetMaterial();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->Name(), "Wall (Instance)");
    EXPECT_EQ(first.GetMaterial(), own) << "later calls answer the same copy";
    EXPECT_EQ(first.SharedMaterial(), own) << "the renderer draws its own copy from now on";

    own->SetMainColor(engine::colors::kBlue);
    EXPECT_EQ(shared->MainColor(), engine::colors::kRed);
    EXPECT_EQ(second.SharedMaterial()->MainColor(), engine::colors::kRed);
    EXPECT_FALSE(second.HasOwnMaterial());
}

TEST_F(MaterialTest, SettingASharedMaterialDropsTheOwnCopy) {
    // The second slot is an inline object naming a shader instead of an asset path, so the
    // renderer has two slots from different sources.
    auto& renderer = RendererWith({"Materials/Wall", {{"Shader", "Unlit/Color"}}});
    ASSERT_EQ(renderer.MaterialCount(), 2);
    // Called for its effect: it gives each slot its own copy, so the test can then replace slot 1
    // and see slot 0 keep its copy.
    renderer.GetMaterials();
    EXPECT_TRUE(renderer.HasOwnMaterial(1));
    auto replacement = std::make_shared<const Material>("Sprites/Default", "Glass");
    renderer.SetSharedMaterial(replacement, 1);
    EXPECT_FALSE(renderer.HasOwnMaterial(1));
    EXPECT_EQ(renderer.SharedMaterial(1), replacement.get());
    EXPECT_TRUE(renderer.HasOwnMaterial(0));
}

TEST_F(MaterialTest, ACopiedObjectKeepsSharingButCopiesAnOwnMaterial) {
    auto& renderer = RendererWith({"Materials/Wall"});
    engine::GameObject& sharing = world.Instantiate(renderer.GetGameObject());
    EXPECT_EQ(sharing.GetComponent<engine::MeshRenderer>()->SharedMaterial(), renderer.SharedMaterial());

    // The call makes an own copy and changes it. The duplicate below must get a separate material
    // with this value, and the red read from the asset must come along too.
    renderer.GetMaterial()->SetFloat("_Mode", 2);
    engine::GameObject& copy = world.Instantiate(renderer.GetGameObject());
    const Material* copied = copy.GetComponent<engine::MeshRenderer>()->SharedMaterial();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, renderer.SharedMaterial());
    EXPECT_EQ(copied->GetFloat("_Mode"), 2);
    EXPECT_EQ(copied->MainColor(), engine::colors::kRed);
}

TEST_F(MaterialTest, AMissingMaterialFailsTheField) {
    auto& renderer = world.CreateGameObject("Broken").AddComponent<engine::MeshRenderer>();
    engine::ReadContext context("scene.json");
    EXPECT_FALSE(
        engine::MeshRenderer::StaticType().Read(&renderer, {{"Materials", {"Materials/Nope"}}}, context));
    // Exactly one error, naming the path as written in the data, so a broken scene can be traced
    // to its entry.
    ASSERT_EQ(context.Errors().size(), 1u);
    EXPECT_NE(context.Errors().front().find("missing material Materials/Nope"), std::string::npos);
}

TEST_F(MaterialTest, SlotsThatDoNotExistAnswerNothing) {
    auto& renderer = world.CreateGameObject("Bare").AddComponent<engine::MeshRenderer>();
    EXPECT_EQ(renderer.GetMaterial(), nullptr);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "material slot 0 of 'Bare' does not exist"), 1u);
    // An empty slot differs from a missing one: it exists, so GetMaterial copies the default
    // material instead of logging an error.
    renderer.SetSharedMaterials({nullptr});
    EXPECT_EQ(renderer.GetMaterial()->Name(), "Default-Material (Instance)");
}

TEST_F(MaterialTest, PropertiesComeFromTheShaderUntilSet) {
    Material standard("Standard");
    EXPECT_TRUE(standard.HasProperty("_Color"));
    EXPECT_TRUE(standard.HasProperty("_ZWrite"));
    EXPECT_FALSE(standard.HasProperty("_Missing"));
    // Nothing has been set yet, so this 1 comes from the shader.
    EXPECT_EQ(standard.GetInt("_ZWrite"), 1);
    standard.SetInt("_SrcBlend", 5);
    EXPECT_EQ(standard.GetInt("_SrcBlend"), 5);
    EXPECT_FLOAT_EQ(standard.GetFloat("_SrcBlend"), 5.0f);

    Material texture("Unlit/Texture");
    EXPECT_FALSE(texture.HasProperty("_Color"));
    // Reading a colour the shader lacks gives clear and a warning. Setting it afterwards adds the
    // property to this material.
    EXPECT_EQ(texture.MainColor(), engine::colors::kClear);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "has no colour property '_Color'"), 1u);
    texture.SetMainColor(engine::colors::kWhite);
    EXPECT_TRUE(texture.HasProperty("_Color"));

    // A shader name without known properties still makes a usable material, with a queue of 2000.
    Material custom("Custom/Nothing");
    EXPECT_FALSE(custom.HasProperty("_Color"));
    EXPECT_EQ(custom.RenderQueue(), 2000);
}

TEST_F(MaterialTest, KeywordsAndRenderQueue) {
    Material material("Standard");
    material.EnableKeyword("_ALPHAPREMULTIPLY_ON");
    // Keywords behave as a set: enabling one twice stores it once, so a single disable removes it.
    material.EnableKeyword("_ALPHAPREMULTIPLY_ON");
    EXPECT_EQ(material.EnabledKeywords().size(), 1u);
    EXPECT_TRUE(material.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"));
    material.DisableKeyword("_ALPHAPREMULTIPLY_ON");
    EXPECT_FALSE(material.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"));

    EXPECT_EQ(material.RenderQueue(), 2000);
    material.SetRenderQueue(3000);
    EXPECT_EQ(material.RenderQueue(), 3000);
    material.SetRenderQueue(Material::kShaderQueue);
    EXPECT_EQ(material.RenderQueue(), 2000) << "-1 gives the shader's own queue back";
    EXPECT_EQ(Material("Sprites/Default").RenderQueue(), 3000);
    // Values above the range are clamped to 5000 and reported, not ignored.
    material.SetRenderQueue(9000);
    EXPECT_EQ(material.RenderQueue(), 5000);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "outside 0-5000"), 1u);
}

}  // namespace
