/*
 * Checks the float array that FlatShadedTriangles builds from an indexed mesh, using the
 * ready-made cube, sphere and quad and small hand-made meshes. The array holds six floats per
 * corner, position then normal, so a triangle takes 18. Corner and Normal decode it by corner
 * number, and the tests compare the array's size or derive their triangle count from it before
 * they read.
 */
#include "engine/window/MeshGeometry.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"

namespace {

using engine::Vec3;

// Does no range check of its own. Corner 4, for example, starts at float 24 and its normal at
// float 27.
Vec3 Corner(const std::vector<float>& data, std::size_t corner) {
    return Vec3(data[corner * 6], data[corner * 6 + 1], data[corner * 6 + 2]);
}
Vec3 Normal(const std::vector<float>& data, std::size_t corner) {
    return Vec3(data[corner * 6 + 3], data[corner * 6 + 4], data[corner * 6 + 5]);
}

TEST(MeshGeometryTest, CubeFacesPointOutwardsAndCoverEverySide) {
    const std::vector<float> data = engine::FlatShadedTriangles(engine::UnitCube());
    ASSERT_EQ(data.size(), 36u * 6u);
    Vec3 normalSum(0);
    for (std::size_t triangle = 0; triangle < 12; ++triangle) {
        SCOPED_TRACE(triangle);
        const Vec3 centre =
            (Corner(data, triangle * 3) + Corner(data, triangle * 3 + 1) + Corner(data, triangle * 3 + 2)) /
            3.0f;
        // With flat shading one normal serves the whole triangle, so reading it at the first
        // corner is enough.
        const Vec3 normal = Normal(data, triangle * 3);
        EXPECT_NEAR(glm::length(normal), 1.0f, 1e-5f);
        // The cube surrounds the origin, so the vector to a triangle's centre points outwards and
        // a positive dot product means the normal does too.
        EXPECT_GT(glm::dot(normal, centre), 0.0f);
        normalSum += glm::abs(normal);
    }
    EXPECT_EQ(normalSum, Vec3(4, 4, 4));  // two triangles on each of the two faces per axis
}

TEST(MeshGeometryTest, BadTrianglesAreLeftOutWithOneWarning) {
    engine::LogCapture log;
    engine::Mesh mesh;
    mesh.Name = "Broken";
    mesh.Vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 1}};
    // Read in threes: 0 1 2 is good, 0 9 1 goes past the four vertices, -1 2 3 is negative, 1 2 3
    // is good, and 0 1 is too short for a triangle.
    mesh.Indices = {0, 1, 2, 0, 9, 1, -1, 2, 3, 1, 2, 3, 0, 1};  // two bad, two good, a stray pair
    const std::vector<float> data = engine::FlatShadedTriangles(mesh);
    EXPECT_EQ(data.size(), 2u * 3u * 6u);
    // Corner 3 opens the second kept triangle, 1 2 3, so it must be vertex 1: the skipped ones
    // leave no gap.
    EXPECT_EQ(Corner(data, 3), Vec3(1, 0, 0));
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_NE(log.Entries().front().message.find("Broken"), std::string::npos);
}

TEST(MeshGeometryTest, DegenerateTrianglesGetAUsableNormal) {
    engine::Mesh mesh;
    // The three points lie on one line, so the cross product of the edges is zero and cannot
    // simply be normalised.
    mesh.Vertices = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    mesh.Indices = {0, 1, 2};
    const std::vector<float> data = engine::FlatShadedTriangles(mesh);
    ASSERT_EQ(data.size(), 18u);
    EXPECT_NEAR(glm::length(Normal(data, 0)), 1.0f, 1e-5f);
}

}  // namespace

namespace {

TEST(MeshGeometryTest, SphereIsClosedRoundAndWoundOneWay) {
    const engine::Mesh sphere = engine::UnitSphere();
    const std::vector<float> data = engine::FlatShadedTriangles(sphere);
    const std::size_t triangles = data.size() / 18;
    // 12 segments by 8 rings give 192 triangles, less 24 for the two poles: 168.
    EXPECT_EQ(triangles, 12u * 8u * 2u - 2u * 12u) << "two per face, one at each pole";
    int outward = 0;
    for (std::size_t triangle = 0; triangle < triangles; ++triangle) {
        SCOPED_TRACE(triangle);
        const Vec3 a = Corner(data, triangle * 3), b = Corner(data, triangle * 3 + 1),
                   c = Corner(data, triangle * 3 + 2);
        EXPECT_GT(glm::length(glm::cross(b - a, c - a)), 1e-4f) << "no triangle without area";
        for (const Vec3& p : {a, b, c})
            EXPECT_NEAR(glm::length(p), 0.5f, 1e-5f);
        outward += glm::dot(Normal(data, triangle * 3), (a + b + c) / 3.0f) > 0 ? 1 : 0;
    }
    // Either winding passes, but a mixture fails.
    EXPECT_TRUE(outward == 0 || outward == static_cast<int>(triangles)) << outward << " of " << triangles;
}

TEST(MeshGeometryTest, QuadIsTheUnitSquareInTheXyPlane) {
    const std::vector<float> data = engine::FlatShadedTriangles(engine::UnitQuad());
    ASSERT_EQ(data.size(), 6u * 6u);
    float area = 0;
    for (std::size_t triangle = 0; triangle < 2; ++triangle) {
        const Vec3 a = Corner(data, triangle * 3), b = Corner(data, triangle * 3 + 1),
                   c = Corner(data, triangle * 3 + 2);
        // Half the cross product's length is a triangle's area, and the two halves must add up to
        // 1.
        area += glm::length(glm::cross(b - a, c - a)) * 0.5f;
        for (const Vec3& p : {a, b, c}) {
            EXPECT_EQ(p.z, 0.0f);
            EXPECT_EQ(std::abs(p.x), 0.5f);
            EXPECT_EQ(std::abs(p.y), 0.5f);
        }
    }
    EXPECT_FLOAT_EQ(area, 1.0f);
}

}  // namespace
