/*
 * Reads an enum field of a component from JSON through its type description, by name and by
 * number, and writes it back as a name.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace {

TEST(EnumNamesTest, FieldsReadNamesAndNumbersAndReportAnythingElse) {
    engine::LogCapture log;
    engine::World world;
    auto& renderer = world.CreateGameObject("Bar").AddComponent<engine::SpriteRenderer>();
    const auto& type = engine::SpriteRenderer::StaticType();
    struct Case {
        nlohmann::json value;
        bool ok;
        engine::SpriteDrawMode expected;
    };
    // The cases share one renderer, so their order matters: 2 leaves the field at Tiled, and each
    // failing case after it must keep that value. Names are case-sensitive, 7 lies outside the
    // enum, and a boolean is not taken as a number.
    const Case cases[] = {
        {"Sliced", true, engine::SpriteDrawMode::Sliced}, {2, true, engine::SpriteDrawMode::Tiled},
        {"sliced", false, engine::SpriteDrawMode::Tiled}, {7, false, engine::SpriteDrawMode::Tiled},
        {true, false, engine::SpriteDrawMode::Tiled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.dump());
        engine::ReadContext context("scene.json");
        EXPECT_EQ(type.Read(&renderer, {{"DrawMode", c.value}}, context), c.ok);
        EXPECT_EQ(renderer.DrawMode, c.expected);
        if (!c.ok) {
            ASSERT_EQ(context.Errors().size(), 1u);
            EXPECT_NE(context.Errors().front().find("expected one of Simple, Sliced, Tiled"),
                      std::string::npos);
        }
    }
    // The value was last set from the number 2, yet it is written by name.
    engine::WriteContext writer;
    EXPECT_EQ(type.Write(&renderer, writer)["DrawMode"], "Tiled");
}

}  // namespace
