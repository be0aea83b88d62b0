/*
 * The tests compare the world poses a transform answers with poses worked out afresh from the
 * local values. Transforms keep their world pose between reads, so each test first reads the
 * poses, then changes something in the hierarchy and reads again. Walk supplies the independent
 * result and ExpectPoseOfWalk compares the two. Hierarchy provides the objects and reads all their
 * poses at the end of its construction. The later tests look at the pose version, which changes
 * whenever a pose may have, and at detaching a child.
 */
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Allowed difference for floats, since the two ways of computing a pose round differently.
constexpr float kTolerance = 1e-5f;

// The world pose by a fresh walk up the chain, without anything a transform kept from earlier reads.
struct WalkedPose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
};

// Starts from the local pose and applies one ancestor after another, nearest first. It reads local
// values only, so an outdated world pose cannot slip into the expected result.
WalkedPose Walk(const Transform& transform) {
    WalkedPose pose{transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale()};
    for (const Transform* parent = transform.Parent(); parent; parent = parent->Parent()) {
        // Scale comes first, then rotation, then the offset. Under a parent at (-5, 0, 4) with
        // scale (1, 3, 1) and no turn, the local point (0, 2, 0) becomes (0, 6, 0) and then (-5,
        // 6, 4).
        pose.position =
            parent->LocalPosition() + parent->LocalRotation() * (parent->LocalScale() * pose.position);
        pose.rotation = parent->LocalRotation() * pose.rotation;
        // Scales are multiplied axis by axis without regard to rotation, which is the meaning
        // LossyScale is held to here.
        pose.scale = parent->LocalScale() * pose.scale;
    }
    return pose;
}

void ExpectPoseOfWalk(const Transform& transform) {
    const WalkedPose walked = Walk(transform);
    const Vec3 position = transform.Position();
    const Quat rotation = transform.Rotation();
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(position[i], walked.position[i], kTolerance) << "position axis " << i;
        EXPECT_NEAR(transform.LossyScale()[i], walked.scale[i], kTolerance) << "scale axis " << i;
    }
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared with 1. The walked product is normalized first because rounding can move
    // its length away from 1.
    EXPECT_NEAR(std::abs(glm::dot(rotation, glm::normalize(walked.rotation))), 1.0f, kTolerance);
}

// Root > Middle > Leaf, each offset and turned, every pose read once so that all of them are kept.
struct Hierarchy {
    // The world must stay the first member, as the references below are initialized from it.
    World world;
    GameObject& root = world.CreateGameObject("Root");
    GameObject& middle = world.CreateGameObject("Middle");
    GameObject& leaf = world.CreateGameObject("Leaf");
    GameObject& other = world.CreateGameObject("Other");

    Hierarchy() {
        root.GetTransform().SetPosition({1, 2, 3});
        middle.GetTransform().SetParent(&root.GetTransform());
        middle.GetTransform().SetLocalPosition({0, 0, 2});
        middle.GetTransform().SetLocalEulerAngles({0, 30, 0});
        leaf.GetTransform().SetParent(&middle.GetTransform());
        leaf.GetTransform().SetLocalPosition({1, 0, 0});
        other.GetTransform().SetPosition({-5, 0, 4});
        other.GetTransform().SetLocalScale({1, 3, 1});
        // Without this read there would be no kept poses, and a change that failed to reach a
        // descendant would go unnoticed.
        ReadAll();
    }
    void ReadAll() {
        for (GameObject* object : {&root, &middle, &leaf, &other}) {
            (void)object->GetTransform().Position();
            (void)object->GetTransform().Rotation();
            (void)object->GetTransform().LossyScale();
        }
    }
    Transform& Root() { return root.GetTransform(); }
    Transform& Middle() { return middle.GetTransform(); }
    Transform& Leaf() { return leaf.GetTransform(); }
};

// Gives each test a fresh hierarchy and lets it call Root, Middle and Leaf directly.
class TransformCacheTest : public ::testing::Test, public Hierarchy {};

TEST(TransformTest, ADescendantReadBeforeFollowsEveryKindOfChangeAbove) {
    struct Case {
        const char* name;
        std::function<void(Hierarchy&)> change;
        // False for the changes that keep the world place. For those the leaf must stay where it
        // was even though its parents or local values are different.
        bool leafMoves;
    };
    const Case cases[] = {
        {"root moved",
         [](auto& h) {
             h.Root().SetPosition({4, 0, -1});
         },
         true},
        {"root turned",
         [](auto& h) {
             h.Root().SetRotation(math::Euler({10, 50, 0}));
         },
         true},
        {"root scaled",
         [](auto& h) {
             h.Root().SetLocalScale({2, 1, 0.5f});
         },
         true},
        {"root translated",
         [](auto& h) {
             h.Root().Translate({0, 5, 0});
         },
         true},
        {"root rotated about itself",
         [](auto& h) {
             h.Root().Rotate({0, 90, 0});
         },
         true},
        {"root rotated around a point",
         [](auto& h) {
             h.Root().RotateAround({0, 0, 0}, math::kUp, 45);
         },
         true},
        {"middle moved locally",
         [](auto& h) {
             h.Middle().SetLocalPosition({3, 1, 0});
         },
         true},
        {"middle turned locally",
         [](auto& h) {
             h.Middle().SetLocalRotation(math::Euler({0, -60, 20}));
         },
         true},
        {"middle looks at a point",
         [](auto& h) {
             h.Middle().LookAt({10, 0, 10});
         },
         true},
        {"middle put under another object",
         [](auto& h) { h.Middle().SetParent(&h.other.GetTransform(), false); }, true},
        {"middle made a root keeping its place", [](auto& h) { h.Middle().SetParent(nullptr, true); }, false},
        {"leaf put under another object keeping its place",
         [](auto& h) { h.Leaf().SetParent(&h.other.GetTransform(), true); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new hierarchy for each case, so that changes do not add up and every pose has been
        // read before the change.
        Hierarchy h;
        const Vec3 before = h.Leaf().Position();
        c.change(h);
        // The leaf is read before the middle on purpose: its pose has to come out right while the
        // transform between it and the root is still out of date.
        ExpectPoseOfWalk(h.Leaf());
        ExpectPoseOfWalk(h.Middle());
        // Agreement with the walk alone would also hold if the change had done nothing, so the
        // leaf's movement is checked as well.
        if (c.leafMoves)
            EXPECT_GT(glm::length(h.Leaf().Position() - before), 0.1f);
        else
            EXPECT_LT(glm::length(h.Leaf().Position() - before), kTolerance);
    }
}

// Only the root was read after a first change: the middle and the leaf are still out of date when
// the root changes again, and must not be taken for up to date.
TEST_F(TransformCacheTest, SecondChangeBeforeTheDescendantsWereReadStillReachesThem) {
    Root().SetPosition({0, 10, 0});
    (void)Root().Position();
    // The middle changes while it is already out of date from the root's first move. The root's
    // turn below then meets descendants that have not been read since.
    Middle().SetLocalPosition({0, 0, 5});
    Root().SetRotation(math::Euler({0, 90, 0}));
    ExpectPoseOfWalk(Leaf());
    // The middle and the leaf have no local height and the turn is about the vertical axis, so the
    // leaf lies at the root's height of 10.
    EXPECT_NEAR(Leaf().Position().y, 10, kTolerance);
}

TEST_F(TransformCacheTest, ReadingKeepsThePoseVersionAndEveryChangeAboveMovesIt) {
    // The version is only ever compared for equality. Its size and the amount it changes by carry
    // no meaning here.
    const auto version = Leaf().WorldPoseVersion();
    ReadAll();
    EXPECT_EQ(Leaf().WorldPoseVersion(), version);
    other.GetTransform().SetPosition({9, 9, 9});
    EXPECT_EQ(Leaf().WorldPoseVersion(), version) << "an unrelated object moved";

    Root().SetPosition({0, 1, 0});
    // Taken after the root has moved, so that the check at the end sees the effect of the new
    // parent alone and not that of the root.
    const auto afterRoot = Leaf().WorldPoseVersion();
    EXPECT_NE(afterRoot, version);
    ExpectPoseOfWalk(Leaf());

    Middle().SetParent(&other.GetTransform());
    EXPECT_NE(Leaf().WorldPoseVersion(), afterRoot) << "a new parent of an ancestor";
}

TEST_F(TransformCacheTest, DetachedWithoutKeepingItsPlaceAChildStandsAtItsLocalPose) {
    const Quat localRotation = Leaf().LocalRotation();
    // A precondition of the test: if the parent did not turn the leaf, its world and local
    // rotation would be equal and the checks below would prove nothing.
    ASSERT_GT(std::abs(Leaf().Rotation().w - localRotation.w), 0.01f) << "turned by its parent";
    Leaf().SetParent(nullptr, false);
    // Compared exactly, without a tolerance: with no parent left, the world pose is the local one
    // and needs no arithmetic.
    EXPECT_EQ(Leaf().Position(), Vec3(1, 0, 0));
    EXPECT_EQ(Leaf().Rotation(), localRotation);
    EXPECT_EQ(Leaf().LossyScale(), Vec3(1));
}

}  // namespace
}  // namespace engine
