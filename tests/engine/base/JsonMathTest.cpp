/*
 * Checks the JSON conversions of the glm vectors and the quaternion in both directions. Writing
 * produces an array of components, while reading takes an array or an object with named
 * components. Input of the wrong shape must raise a json::exception and not yield a partly filled
 * vector.
 */
#include <gtest/gtest.h>

#include "engine/base/JsonMath.h"

namespace engine {
namespace {

using nlohmann::json;

TEST(JsonMathTest, WritesComponentArrays) {
    EXPECT_EQ(json(glm::vec2(1, 2)).dump(), "[1.0,2.0]");
    EXPECT_EQ(json(glm::vec3(1, 2, 3)).dump(), "[1.0,2.0,3.0]");
    EXPECT_EQ(json(glm::vec4(1, 2, 3, 4)).dump(), "[1.0,2.0,3.0,4.0]");
    // The members are set by name because glm's usual constructor takes w first, while the JSON
    // array puts it last.
    glm::quat q;
    q.x = 0.5f;
    q.y = 0.25f;
    q.z = 0;
    q.w = 1;
    EXPECT_EQ(json(q).dump(), "[0.5,0.25,0.0,1.0]");  // x, y, z, w
}

TEST(JsonMathTest, ReadsArraysAndObjects) {
    // Whole numbers and fractions may be mixed in the input, though output always shows a decimal
    // point in these cases.
    EXPECT_EQ(json::parse("[1, 2.5]").get<glm::vec2>(), glm::vec2(1, 2.5f));
    EXPECT_EQ(json::parse(R"({"x": 1, "y": 2, "z": 3})").get<glm::vec3>(), glm::vec3(1, 2, 3));
    EXPECT_EQ(json::parse("[1, 2, 3]").get<glm::vec3>(), glm::vec3(1, 2, 3));
    EXPECT_EQ(json::parse(R"({"x": 1, "y": 2, "z": 3, "w": 4})").get<glm::vec4>(), glm::vec4(1, 2, 3, 4));
    // A vec4 may also be given as a colour, with r, g, b and a standing for x, y, z and w.
    EXPECT_EQ(json::parse(R"({"r": 1, "g": 0.5, "b": 0, "a": 1})").get<glm::vec4>(),
              glm::vec4(1, 0.5f, 0, 1));

    const glm::quat fromObject =
        json::parse(R"({"x": 0, "y": 0.7071, "z": 0, "w": 0.7071})").get<glm::quat>();
    EXPECT_FLOAT_EQ(fromObject.y, 0.7071f);
    EXPECT_FLOAT_EQ(fromObject.w, 0.7071f);
    const glm::quat fromArray = json::parse("[0.1, 0.2, 0.3, 0.9]").get<glm::quat>();
    EXPECT_FLOAT_EQ(fromArray.x, 0.1f);
    EXPECT_FLOAT_EQ(fromArray.w, 0.9f);
}

TEST(JsonMathTest, RoundTrips) {
    const glm::vec3 v(-1.25f, 0, 1e-3f);
    EXPECT_EQ(json(v).get<glm::vec3>(), v);
    const glm::vec4 colour(0.1f, 0.2f, 0.3f, 0.4f);
    // This one goes through the printed text, so the digits written for 0.1f must be enough to get
    // the same float back.
    EXPECT_EQ(json::parse(json(colour).dump()).get<glm::vec4>(), colour);
}

TEST(JsonMathTest, BadShapesThrowJsonErrors) {
    const char* documents[] = {
        "[1]",                  // too short
        "[1, 2, 3, 4]",         // too long
        R"(["1", 2, 3])",       // not a number
        "[true, 2, 3]",         // booleans are not numbers here
        R"({"x": 1, "y": 2})",  // missing z
        R"({"x": 1, "y": null, "z": 3})",
        R"("1,2,3")",
        "7",
    };
    for (const char* document : documents) {
        SCOPED_TRACE(document);
        // The documents are all valid JSON, so the exception comes from the conversion and not
        // from the parser.
        EXPECT_THROW(json::parse(document).get<glm::vec3>(), json::exception);
    }
    // A colour without "a" is refused; no default alpha is filled in.
    EXPECT_THROW(json::parse(R"({"r": 1, "g": 1, "b": 1})").get<glm::vec4>(), json::exception);
}

TEST(JsonMathTest, ErrorsNameTheProblem) {
    try {
        json::parse("[1, 2]").get<glm::vec3>();
        // FAIL records the failure and returns from the test without throwing, so the handler
        // below cannot hide it.
        FAIL() << "no exception";
    } catch (const json::exception& error) {
        EXPECT_NE(std::string(error.what()).find("vec3 array must have 3 numbers, not 2"), std::string::npos);
    }
}

}  // namespace
}  // namespace engine
