/*
 * Pins down how a transform derives its world pose from its parents, and how hierarchy edits
 * affect pose, sibling order and the subtree version. The pose tests set local values and compare
 * world results with angles and points worked out by hand, with mirrored parents as the hard case.
 * The hierarchy tests move objects between parents and check what is kept, what is renumbered and
 * which roots notice.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

class TransformTest : public EngineFixture {
protected:
    // Compares each axis on its own, since the float sines and cosines behind a pose leave small
    // rounding errors.
    static void ExpectNear(Vec2 got, Vec2 want, const char* what) {
        EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
        EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    }
};

TEST_F(TransformTest, WorldPoseComposesRotationScaleAndMirroring) {
    Transform& parent = Make("parent")->transform();
    Transform& child = Make("child", &parent)->transform();
    parent.SetLocalPosition({2, 1, 0});
    parent.SetLocalRotation(90);
    child.SetLocalPosition({1, 0, 0});
    child.SetLocalRotation(30);
    // The parent's quarter turn takes the child's (1, 0) to (0, 1); added to the parent's (2, 1)
    // that gives (2, 2).
    ExpectNear(child.position().xy(), {2, 2}, "rotated parent");
    EXPECT_NEAR(child.rotation(), 120, 1e-4f);

    parent.SetLocalRotation(0);
    parent.SetLocalScale({-1, 1, 1});  // mirrored: the child moves to the other side
    ExpectNear(child.position().xy(), {1, 1}, "mirrored parent");
    // The child's 30 degree turn puts the point at (cos 30, sin 30); the parent then flips x, and
    // the child's world position (1, 1) is added.
    ExpectNear(child.TransformPoint({1, 0}), {1 - std::cos(30 * kDeg2Rad), 1 + std::sin(30 * kDeg2Rad)},
               "mirrored drawing matrix");
    // A negative determinant is the sign of a mirrored matrix; a pure turn with positive scale
    // would give a positive one.
    EXPECT_LT(child.localToWorld().Determinant(), 0);
}

// Below a mirrored parent a local turn shows the other way round; the world rotation says what is drawn, and
// setting it back (as physics does for a wheel under a mirrored chassis) lands on the same local angle.
TEST_F(TransformTest, RotationBelowAMirroredParentMatchesTheDrawing) {
    Transform& parent = Make("parent")->transform();
    Transform& mid = Make("mid", &parent)->transform();
    Transform& child = Make("child", &mid)->transform();
    parent.SetLocalRotation(20);
    parent.SetLocalScale({-1, 1, 1});
    mid.SetLocalRotation(10);
    child.SetLocalRotation(30);
    // The mirror flips the sense of the turns below it, so they are subtracted: 20 - (10 + 30) =
    // -20.
    EXPECT_NEAR(child.rotation(), 20 - 10 - 30, 1e-4f);
    // Differences from the child's own position leave just the drawn directions. With a world
    // rotation of -20, up is drawn at 70 degrees and +x at 160.
    Vec2 axis = child.TransformPoint({1, 0}) - child.position().xy();
    Vec2 drawnUp = child.TransformPoint({0, 1}) - child.position().xy();
    // Mirrored: +x is drawn along the world angle turned half round, +y along the angle's own up.
    EXPECT_NEAR(std::atan2(drawnUp.y, drawnUp.x) * kRad2Deg, child.rotation() + 90, 1e-3f);
    EXPECT_NEAR(std::atan2(axis.y, axis.x) * kRad2Deg, WrapAngle(child.rotation() + 180), 1e-3f);
    child.SetRotation(-75);
    EXPECT_NEAR(child.rotation(), -75, 1e-4f);
    // Solving 20 - 10 - local = -75 gives a local angle of 85. Adding the world change without
    // flipping its sign would land elsewhere.
    EXPECT_NEAR(child.localRotation(), 20 - 10 + 75, 1e-4f);
    child.SetWorldPose({0, 0}, 5);
    EXPECT_NEAR(child.rotation(), 5, 1e-4f);
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseUnlessAskedNot) {
    Transform& a = Make("a")->transform();
    Transform& b = Make("b")->transform();
    Transform& c = Make("c")->transform();
    a.SetPosition({5, 0, 0});
    b.SetPosition({-3, 2, 0});
    b.SetRotation(45);
    c.SetPosition({1, 1, 0});
    c.SetRotation(10);
    // With the default arguments the local pose is recomputed: under a parent turned 45 degrees, a
    // world rotation of 10 becomes a local one of -35.
    c.SetParent(&b);
    ExpectNear(c.position().xy(), {1, 1}, "kept world position");
    EXPECT_NEAR(c.rotation(), 10, 1e-4f);
    c.SetParent(&a, false);
    // `a` is moved but neither turned nor scaled, so local and world positions below it differ by
    // exactly its (5, 0).
    ExpectNear(c.localPosition().xy(), c.position().xy() - Vec2{5, 0}, "kept local pose");
    EXPECT_TRUE(c.IsChildOf(a));
    EXPECT_FALSE(c.IsChildOf(b));
    c.SetParent(nullptr);
    EXPECT_EQ(c.parent(), nullptr);
    EXPECT_EQ(a.childCount(), 0);
}

TEST_F(TransformTest, SiblingIndexMovesAndClampsAndFindFollowsPaths) {
    Transform& bar = Make("bar")->transform();
    for (const char* n : {"s0", "s1", "s2", "s3"}) Make(n, &bar);
    Transform* s0 = bar.GetChild(0);
    // The index is the place after the move: s0 is taken out and put back third, so s1 and s2 each
    // step one forward.
    s0->SetSiblingIndex(2);
    std::vector<std::string> order;
    for (Transform* t : bar.children()) order.push_back(t->gameObject().name);
    EXPECT_EQ(order, (std::vector<std::string>{"s1", "s2", "s0", "s3"}));
    s0->SetSiblingIndex(99);
    EXPECT_EQ(s0->GetSiblingIndex(), 3);
    // After the two moves the order is s1, s2, s3, s0, so child 1 is s2, the parent named in the
    // path below.
    Make("deep", bar.GetChild(1));
    EXPECT_EQ(bar.Find("s2/deep")->gameObject().name, "deep");
    EXPECT_EQ(bar.Find("s2/none"), nullptr);
    bar.DetachChildren();
    EXPECT_EQ(bar.childCount(), 0);
    EXPECT_EQ(s0->parent(), nullptr);
}

// Every structural change inside a subtree moves its root's version (the facing memo of a figure relies on
// it); changes elsewhere, even to a sibling subtree, leave it alone.
TEST_F(TransformTest, SubtreeVersionMovesOnlyForChangesInsideTheSubtree) {
    Transform& root = Make("root")->transform();
    Transform& arm = Make("arm", &root)->transform();
    GameObject* hand = Make("hand", &arm);
    Transform& other = Make("other")->transform();
    GameObject* stranger = Make("stranger", &other);
    struct Step {
        const char* what;
        std::function<void()> act;
        // Whether the root's version must change. It is false for the pose step too, although that
        // happens inside the subtree, because a pose is not structure.
        bool inside;
    };
    // Filled by the first step and used by the second; the lambdas capture it by reference, so
    // they see the value of the moment they run.
    SpriteRenderer* extra = nullptr;
    const Step steps[] = {
        {"component added below", [&] { extra = hand->AddComponent<SpriteRenderer>(); }, true},
        {"component disabled below", [&] { extra->SetEnabled(false); }, true},
        {"object deactivated below", [&] { hand->SetActive(false); }, true},
        {"object activated below", [&] { hand->SetActive(true); }, true},
        {"child added below", [&] { Make("finger", &hand->transform()); }, true},
        {"sibling order changed below", [&] { hand->transform().SetAsFirstSibling(); }, true},
        {"object moved out", [&] { hand->transform().SetParent(&other, true); }, true},
        {"object moved in", [&] { stranger->transform().SetParent(&arm, true); }, true},
        {"object destroyed below", [&] { engine().DestroyImmediate(stranger); }, true},
        {"pose changed below", [&] { arm.SetLocalPosition({1, 2, 0}); }, false},
        {"change in another tree", [&] { Make("leaf", &other)->AddComponent<SpriteRenderer>()->SetEnabled(false); }, false},
    };
    // The steps build on each other and must run in this order: `hand` is moved out after its own
    // steps, and `stranger` must be moved in before its destruction counts as inside. The sibling
    // step expects a new version even though `hand` is the arm's sole child and stays where it is.
    for (const Step& s : steps) {
        uint64_t before = root.subtreeVersion();
        s.act();
        EXPECT_EQ(root.subtreeVersion() != before, s.inside) << s.what;
    }
}
