/*
 * Checks collider geometry against hand-computed positions: which body a collider belongs to, how
 * scale reshapes it, closest points, and the ray and overlap queries. Each test builds a small
 * scene through the fixture, then compares world-space answers with values derived from the
 * offsets and sizes it set. Tests that move, rescale or reparent something run a physics step
 * before reading the result, while the closest-point, raycast and plain overlap tests query right
 * after setup and so also require new colliders to be found without a step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/PhysicsFixture.h"

using namespace engine;

class ColliderTest : public PhysicsFixture {};

TEST_F(ColliderTest, ReparentingMovesTheColliderOntoTheNewBody) {
    // With no gravity the bodies stay where they are put, so the fixed points (0, 0) and (5, 0)
    // remain valid after the steps.
    physics().SetGravity({0, 0});
    GameObject* a = Make("a");
    auto* bodyA = a->AddComponent<Rigidbody2D>();
    GameObject* b = Make("b");
    b->transform().SetPosition({5, 0});
    auto* bodyB = b->AddComponent<Rigidbody2D>();
    GameObject* blade = Make("blade", &a->transform());
    auto* box = blade->AddComponent<BoxCollider2D>();
    Steps(1);
    EXPECT_EQ(box->attachedRigidbody(), bodyA);
    // With false the blade keeps its local position (0, 0) rather than its world one, so it jumps
    // from a's origin to b's at (5, 0).
    blade->transform().SetParent(&b->transform(), false);
    Steps(1);
    EXPECT_EQ(box->attachedRigidbody(), bodyB);
    EXPECT_TRUE(box->OverlapPoint({5, 0}));
    EXPECT_FALSE(box->OverlapPoint({0, 0}));
    // Losing every body above leaves it a static collider of its own.
    blade->transform().SetParent(nullptr, true);
    // The blade was detached with its world position kept, which is why it must still cover (5, 0)
    // once no body is left to carry it.
    engine().Destroy(bodyB);
    Frames(1);
    Steps(1);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    EXPECT_TRUE(box->OverlapPoint({5, 0}));
}

TEST_F(ColliderTest, ShapesTakeTheWorldScaleAndMirror) {
    GameObject* root = Make("root");
    root->transform().SetLocalScale({-2, 2, 1});
    GameObject* g = Make("part", &root->transform());
    auto* box = g->AddComponent<BoxCollider2D>();
    box->offset = {1, 0};
    box->size = {1, 1};
    Steps(1);
    Bounds2D b = box->bounds();
    EXPECT_NEAR(b.center().x, -2, 0.02f);  // mirrored offset, doubled
    // Width is 1 * |-2| = 2: the mirror flips the offset but must not give a negative size.
    EXPECT_NEAR(b.size().x, 2, 0.05f);
    // Rescaling after the shape exists must rebuild it on the next step; at scale 1 the centre
    // returns to the plain offset, 1.
    root->transform().SetLocalScale({1, 1, 1});
    Steps(1);
    EXPECT_NEAR(box->bounds().center().x, 1, 0.02f);
}

TEST_F(ColliderTest, ClosestPointOnEachShape) {
    auto* box = Make("box")->AddComponent<BoxCollider2D>();
    box->size = {2, 2};
    auto* circle = Make("circle")->AddComponent<CircleCollider2D>();
    circle->transform().SetPosition({10, 0});
    circle->radius = 1;
    auto* capsule = Make("capsule")->AddComponent<CapsuleCollider2D>();
    capsule->transform().SetPosition({20, 0});
    capsule->size = {1, 3};
    auto* edge = Make("edge")->AddComponent<EdgeCollider2D>();
    edge->transform().SetPosition({30, 0});
    edge->points = {{-1, 0}, {1, 0}, {1, 1}};
    auto* poly = Make("poly")->AddComponent<PolygonCollider2D>();
    poly->transform().SetPosition({40, 0});
    poly->points = {{0, 0}, {2, 0}, {0, 2}};
    // Both from and want are world positions, not relative to the collider.
    struct Case {
        const Collider2D* c;
        Vec2 from, want;
    };
    // A point inside comes back unchanged, as the second box case shows. The 1 x 3 capsule reaches
    // 1.5 up and 0.5 sideways, giving (20, 1.5) and (20.5, 0). For the triangle, (42, 2) is (2, 2)
    // locally and projects onto the slanted side x + y = 2 at (1, 1), hence (41, 1).
    const Case cases[] = {{box, {5, 0.5f}, {1, 0.5f}},       {box, {0.2f, 0.3f}, {0.2f, 0.3f}},
                          {circle, {13, 0}, {11, 0}},         {capsule, {20, 5}, {20, 1.5f}},
                          {capsule, {22, 0}, {20.5f, 0}},     {edge, {30, -3}, {30, 0}},
                          {poly, {42, 2}, {41, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.c->gameObject().name);
        Vec2 p = c.c->ClosestPoint(c.from);
        EXPECT_NEAR(p.x, c.want.x, 0.02f);
        EXPECT_NEAR(p.y, c.want.y, 0.02f);
    }
}

TEST_F(ColliderTest, RaycastHonoursTheLayerMaskAndStartsInside) {
    GameObject* near = Make("near");
    near->SetLayer(6);
    near->transform().SetPosition({3, 0});
    near->AddComponent<BoxCollider2D>();
    GameObject* far = Make("far");
    far->SetLayer(7);
    far->transform().SetPosition({6, 0});
    far->AddComponent<BoxCollider2D>();

    // The near box is centred at 3 with a half width of 0.5, so the ray enters at 2.5 and the
    // normal points back towards its start.
    RaycastHit2D any = Physics2D::Raycast({0, 0}, {1, 0}, 20);
    ASSERT_TRUE(any);
    EXPECT_EQ(any.collider->gameObject().name, "near");
    EXPECT_NEAR(any.distance, 2.5f, 1e-3f);
    EXPECT_NEAR(any.normal.x, -1, 1e-4f);

    // The mask holds one bit per layer: 1 << 7 passes over the nearer box on layer 6 and hits the
    // far one at 6 - 0.5 = 5.5.
    RaycastHit2D masked = Physics2D::Raycast({0, 0}, {1, 0}, 20, 1 << 7);
    ASSERT_TRUE(masked);
    EXPECT_EQ(masked.collider->gameObject().name, "far");
    EXPECT_NEAR(masked.point.x, 5.5f, 1e-3f);

    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2, -1));       // too short
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 20, 1 << 9));  // nothing on that layer
    // A zero direction is allowed when the start already lies in a collider: the hit is reported
    // at distance 0.
    RaycastHit2D inside = Physics2D::Raycast({3, 0.2f}, {0, 0}, 20);
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside.collider->gameObject().name, "near");
    EXPECT_EQ(inside.distance, 0);
}

TEST_F(ColliderTest, OverlapQueries) {
    GameObject* a = Make("a");
    a->AddComponent<CircleCollider2D>()->radius = 1;
    GameObject* b = Make("b");
    b->SetLayer(6);
    b->transform().SetPosition({1.5f, 0});
    auto* bBox = b->AddComponent<BoxCollider2D>();
    GameObject* c = Make("c");
    c->transform().SetPosition({10, 0});
    c->AddComponent<BoxCollider2D>();

    // The circle b's box must meet reaches x = 1.2, past that box's left edge at 1.5 - 0.5 = 1; c
    // starts at 9.5 and stays out.
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 1.2f).size(), 2u);
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 1.2f, 1 << 6).size(), 1u);
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0.4f}), c->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), nullptr);
    // The box's left edge and the circle's rim meet exactly at x = 1, so bare touching counts as
    // overlap. The queried collider is not listed in its own result.
    auto touching = Physics2D::OverlapCollider(*bBox);
    ASSERT_EQ(touching.size(), 1u);
    EXPECT_EQ(touching[0], a->GetComponent<Collider2D>());
}

// A caller that takes the first found (a bite, a blast's first victim) must get the nearest, whichever was made
// first: the tree's own order follows creation.
TEST_F(ColliderTest, AreaQueriesListTheNearestFirstWhateverTheOrderTheyWereMadeIn) {
    // The distances are 1, 2 and 3 on mixed sides, so sorting by x would fail. Only the first list
    // is made nearest first, so creation order would fail on the other three.
    const std::vector<float> orders[] = {{-1, 2, -3}, {-3, 2, -1}, {2, -3, -1}, {2, -1, -3}};
    for (const auto& xs : orders) {
        SCOPED_TRACE(testing::PrintToString(xs));
        std::vector<GameObject*> made;
        for (float x : xs) {
            // std::to_string prints six decimals, which the expected names below must match.
            GameObject* g = Make("at " + std::to_string(x));
            g->transform().SetPosition({x, 0});
            g->AddComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
            made.push_back(g);
        }
        Steps(1);
        auto names = [](const std::vector<Collider2D*>& found) {
            std::vector<std::string> out;
            for (Collider2D* c : found) out.push_back(c->gameObject().name);
            return out;
        };
        const std::vector<std::string> byDistance = {"at -1.000000", "at 2.000000", "at -3.000000"};
        EXPECT_EQ(names(Physics2D::OverlapCircleAll({0, 0}, 4)), byDistance);
        // Covers x from -3.5 to 4.5, so it shares the point -1.1 with the box at -1. Its centre is
        // 1.6 away against 0.1 for the small box, which must win.
        GameObject* wide = Make("wide");
        wide->AddComponent<BoxCollider2D>()->size = {8, 0.2f};
        wide->transform().SetPosition({0.5f, 0});
        Steps(1);
        Collider2D* atPoint = Physics2D::OverlapPoint({-1.1f, 0});
        ASSERT_NE(atPoint, nullptr);
        EXPECT_EQ(atPoint->gameObject().name, "at -1.000000") << "of two at the point, the one centred nearer";
        // Left in place, it would overlap the probe and add a fourth name to the list.
        engine().DestroyImmediate(wide);
        GameObject* probe = Make("probe");
        auto* area = probe->AddComponent<BoxCollider2D>();
        area->size = {8, 1};
        Steps(1);
        EXPECT_EQ(names(Physics2D::OverlapCollider(*area)), byDistance);
        // The limit must apply after ordering: the box at -3 is dropped even in the run where it
        // was made first.
        EXPECT_EQ(names(Physics2D::OverlapCollider(*area, 2)), std::vector<std::string>(byDistance.begin(), byDistance.begin() + 2))
            << "a short list keeps the nearest";
        // Clears the scene so that the next order's queries find only its own three boxes.
        for (GameObject* g : made) engine().DestroyImmediate(g);
        engine().DestroyImmediate(probe);
    }
}
