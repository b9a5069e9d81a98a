#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/PhysicsFixture.h"

using namespace engine;

namespace {

// Records what reaches its object, and can destroy something from inside the handler.
class ContactProbe : public Component {
    REFLECT_TYPE(ContactProbe)
public:
    std::vector<Collision2D> enters, exits;
    std::vector<std::string> triggers;
    // Both references are empty unless a test sets them, so by default the probe just records. A
    // Ref tests false once its target is gone, which lets the handler skip it.
    Ref<GameObject> destroyObjectOnEnter;
    Ref<Component> destroyComponentOnEnter;
    void OnCollisionEnter2D(const Collision2D& c) override {
        // Recorded before anything is destroyed, so the contact that causes the destruction is
        // still counted.
        enters.push_back(c);
        if (destroyObjectOnEnter) Destroy(destroyObjectOnEnter.get());
        if (destroyComponentOnEnter) Destroy(destroyComponentOnEnter.get());
    }
    void OnCollisionExit2D(const Collision2D& c) override { exits.push_back(c); }
    // Keeps the name rather than a pointer, so the record stays readable after the other object is
    // gone.
    void OnTriggerEnter2D(Collider2D& other) override { triggers.push_back(other.gameObject().name); }
};

// Each has one contact hook only: what reaches it shows that delivery picks receivers by hook.
class EnterCounter : public Component {
    REFLECT_TYPE(EnterCounter)
public:
    std::vector<int> points;  // contact points of each enter
    void OnCollisionEnter2D(const Collision2D& c) override { points.push_back(c.contactCount()); }
};
class ExitCounter : public Component {
    REFLECT_TYPE(ExitCounter)
public:
    std::vector<int> points;
    void OnCollisionExit2D(const Collision2D& c) override { points.push_back(c.contactCount()); }
};
// Notes on a shared list the name of each object that hears of a contact, in the order they hear.
class HeardOrder : public Component {
    REFLECT_TYPE(HeardOrder)
public:
    std::vector<std::string>* heard = nullptr;
    void OnCollisionEnter2D(const Collision2D&) override { heard->push_back(gameObject().name); }
};
class TriggerCounter : public Component {
    REFLECT_TYPE(TriggerCounter)
public:
    int triggers = 0;
    void OnTriggerEnter2D(Collider2D&) override { ++triggers; }
};

}  // namespace

REFLECT(ContactProbe, Component) {}
REFLECT(EnterCounter, Component) {}
REFLECT(ExitCounter, Component) {}
REFLECT(TriggerCounter, Component) {}
REFLECT(HeardOrder, Component) {}

class ContactTest : public PhysicsFixture {
protected:
    // Centred on the origin and one unit high, so its top is at y = 0.5. It has no Rigidbody2D, so
    // contacts with it report no body.
    GameObject* Ground(int layer = 10) {
        GameObject* g = Make("ground");
        g->SetLayer(layer);
        g->AddComponent<BoxCollider2D>()->size = {20, 1};
        return g;
    }
    // With a radius of 0.25 a ball at rest on the ground has its centre near y = 0.75. Tests
    // therefore take a height above 0.5 as held up and a negative one as fallen through.
    GameObject* Ball(const std::string& name, Vec2 at, int layer = 0) {
        GameObject* b = Make(name);
        b->SetLayer(layer);
        b->transform().SetPosition(at);
        b->AddComponent<Rigidbody2D>();
        b->AddComponent<CircleCollider2D>()->radius = 0.25f;
        return b;
    }
};

TEST_F(ContactTest, NormalPointsFromTheOtherColliderTowardsTheReceiver) {
    auto* groundProbe = Ground()->AddComponent<ContactProbe>();
    GameObject* ball = Ball("ball", {0, 1.5f});
    auto* ballProbe = ball->AddComponent<ContactProbe>();
    // The ball's underside starts at 1.25 and meets the ground at 0.5, a drop of 0.75 units that
    // is over well within these steps.
    Steps(60);
    ASSERT_EQ(ballProbe->enters.size(), 1u);
    ASSERT_EQ(groundProbe->enters.size(), 1u);
    const Collision2D& onBall = ballProbe->enters[0];
    ASSERT_GE(onBall.contactCount(), 1);
    EXPECT_GT(onBall.GetContact(0).normal.y, 0.99f);  // ground below pushes the ball up
    EXPECT_EQ(onBall.gameObject.get()->name, "ground");
    EXPECT_FALSE(onBall.rigidbody);
    EXPECT_LT(groundProbe->enters[0].GetContact(0).normal.y, -0.99f);
    EXPECT_EQ(groundProbe->enters[0].rigidbody.get(), ball->GetComponent<Rigidbody2D>());
    // The ball falls onto still ground: it comes at the ground downwards.
    EXPECT_LT(groundProbe->enters[0].relativeVelocity.y, -1.0f);
    // Relative velocity is the other side's velocity minus the receiver's, so the two sides see
    // opposite signs: the still ground seems to rise towards the falling ball.
    EXPECT_GT(onBall.relativeVelocity.y, 1.0f);
}

TEST_F(ContactTest, CompoundColliderEventsReachItsObjectAndTheBodysObject) {
    Ground();
    GameObject* hand = Make("hand");
    hand->transform().SetPosition({0, 2});
    hand->AddComponent<Rigidbody2D>();
    auto* handProbe = hand->AddComponent<ContactProbe>();
    GameObject* sword = Make("sword", &hand->transform());
    // Puts the blade's centre at y = 1.5 in the world and its lower end at 1.2. The hand has no
    // collider, so the blade is the one part that can land.
    sword->transform().SetLocalPosition({0, -0.5f});
    auto* blade = sword->AddComponent<BoxCollider2D>();
    blade->size = {0.2f, 0.6f};
    auto* swordProbe = sword->AddComponent<ContactProbe>();
    Steps(80);
    // The sword has no body of its own, so its collider joins the body found on its parent.
    EXPECT_EQ(blade->attachedRigidbody(), hand->GetComponent<Rigidbody2D>());
    ASSERT_EQ(swordProbe->enters.size(), 1u);
    ASSERT_EQ(handProbe->enters.size(), 1u);
    // In a received collision otherCollider is the one on the receiver's side, here the blade,
    // even though the probe sits on the hand.
    EXPECT_EQ(handProbe->enters[0].otherCollider.get(), blade);
    // The blade, not the hand, is what fell onto the ground: the sword sits on top of it.
    EXPECT_NEAR(sword->transform().position().y, 0.5f + 0.3f, 0.05f);
}

TEST_F(ContactTest, TeamLayersFollowTheMatrix) {
    struct Case {
        int weapon, body;
        bool touches;
    };
    // The first number is the layer of the falling ball, the second that of the floor. With {8, 6,
    // false} the ball must pass through unheard; with {8, 7, true} it must land and report a
    // contact.
    const Case cases[] = {{8, 6, false}, {8, 7, true}, {9, 7, false}, {9, 6, true}, {6, 6, false}, {7, 7, false}, {6, 7, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("layer " + std::to_string(c.weapon) + " on layer " + std::to_string(c.body));
        GameObject* floor = Make("floor");
        floor->SetLayer(c.body);
        floor->AddComponent<BoxCollider2D>()->size = {4, 1};
        GameObject* drop = Ball("drop", {0, 1.5f}, c.weapon);
        auto* probe = drop->AddComponent<ContactProbe>();
        Steps(60);
        // Event and height are checked apart, since a contact could be reported without stopping
        // the ball, or stop it without being reported.
        EXPECT_EQ(!probe->enters.empty(), c.touches);
        EXPECT_EQ(drop->transform().position().y > 0, c.touches);
        EXPECT_EQ(Physics2D::GetIgnoreLayerCollision(c.weapon, c.body), !c.touches);
        // Removed at once, because the next case builds its floor and ball in the same place and
        // would otherwise meet these.
        engine().DestroyImmediate(floor);
        engine().DestroyImmediate(drop);
    }
}

// A fighter changes team after its parts have fixtures (placing, then SetTeam): the filter must answer for
// the layer the object has now, for contacts already there and for those still to come.
TEST_F(ContactTest, ALayerChangedAfterTheFixturesExistDecidesFromTheNextStep) {
    GameObject* floor = Ground(7);
    GameObject* resting = Ball("resting", {-2, 1}, 6);
    // Starts high enough to be in the air after the first 50 steps: one second of falling covers
    // about 4.9 of the 11.25 units down to the floor. Its layer thus changes before any contact
    // exists, while the other ball already has one.
    GameObject* falling = Ball("falling", {2, 12}, 7);
    Steps(50);
    ASSERT_GT(resting->transform().position().y, 0.5f) << "red on blue: it lies on the floor";
    ASSERT_GT(falling->transform().position().y, 0.5f) << "still above the floor";
    // The ball has lain still for a while and Box2D may have put it to sleep, so the layer change
    // must also get it moving again.
    resting->SetLayer(7);
    falling->SetLayer(6);
    Steps(60);
    EXPECT_LT(resting->transform().position().y, -1.0f) << "now blue on blue: it drops through";
    EXPECT_GT(falling->transform().position().y, 0.5f) << "now red on blue: it lands";
    // This time the other side of an existing contact changes, and nothing on the ball itself is
    // touched.
    floor->SetLayer(6);
    Steps(60);
    EXPECT_LT(falling->transform().position().y, -1.0f) << "the floor turned red: the red ball drops through";
}

TEST_F(ContactTest, IgnoredPairPassesThroughAndIsForgottenWithItsCollider) {
    GameObject* ground = Ground(0);
    GameObject* ball = Ball("ball", {0, 1.5f});
    auto* probe = ball->AddComponent<ContactProbe>();
    auto* groundCol = ground->GetComponent<Collider2D>();
    auto* ballCol = ball->GetComponent<Collider2D>();
    Physics2D::IgnoreCollision(*groundCol, *ballCol);
    // Asked with the two colliders swapped: an ignored pair has no order.
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(*ballCol, *groundCol));
    Steps(60);
    EXPECT_TRUE(probe->enters.empty());
    EXPECT_LT(ball->transform().position().y, -1.0f);

    // Switching it back on refilters: the ball, now lying inside the ground's reach, is stopped again.
    ball->transform().SetPosition({0, 1.5f});
    // Clears the speed gained while falling through, so the second drop starts from rest like the
    // first.
    ball->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
    Physics2D::IgnoreCollision(*groundCol, *ballCol, false);
    Steps(60);
    // The first drop produced no enter, so this one belongs to the second.
    EXPECT_EQ(probe->enters.size(), 1u);
    EXPECT_GT(ball->transform().position().y, 0.5f);

    Physics2D::IgnoreCollision(*groundCol, *ballCol);
    engine().DestroyImmediate(ball);
    GameObject* next = Ball("next", {0, 1.5f});
    // The new collider may get the memory of the destroyed one, so an ignore entry that outlived
    // its collider could wrongly match it.
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(*next->GetComponent<Collider2D>(), *groundCol));
}

// More partners than the quick test has bits (64): every ignored pair is still found, no other pair is taken
// for one, and a collider whose last ignore went is told apart from one that still has some.
TEST_F(ContactTest, IgnoresAreExactForManyPartners) {
    auto* hub = Ground(0)->GetComponent<Collider2D>();
    std::vector<Collider2D*> others;
    for (int i = 0; i < 150; ++i)
        others.push_back(Ball("b" + std::to_string(i), {0.1f * static_cast<float>(i), 5})->GetComponent<Collider2D>());
    for (int i = 0; i < 150; i += 2) Physics2D::IgnoreCollision(*hub, *others[i]);
    for (int i = 0; i < 150; ++i) EXPECT_EQ(Physics2D::GetIgnoreCollision(*others[i], *hub), i % 2 == 0) << i;
    for (int i = 0; i < 150; i += 4) Physics2D::IgnoreCollision(*hub, *others[i], false);
    for (int i = 0; i < 150; ++i) EXPECT_EQ(Physics2D::GetIgnoreCollision(*hub, *others[i]), i % 4 == 2) << i;
    for (int i = 2; i < 150; i += 4) Physics2D::IgnoreCollision(*hub, *others[i], false);
    EXPECT_EQ(hub->ignoreCount, 0);
    EXPECT_EQ(hub->ignoreBits, 0u);
    Physics2D::IgnoreCollision(*others[1], *others[3]);
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(*others[3], *others[1]));
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(*others[1], *hub));
}

TEST_F(ContactTest, ColliderDestroyedInsideAContactHearsNothingMore) {
    auto* groundProbe = Ground(0)->AddComponent<ContactProbe>();
    GameObject* ball = Ball("ball", {0, 1.5f});
    // Two probes on one object, added in this order: the first destroys the collider while the
    // second is still waiting for the same contact.
    auto* first = ball->AddComponent<ContactProbe>();
    auto* second = ball->AddComponent<ContactProbe>();
    first->destroyComponentOnEnter = ball->GetComponent<Collider2D>();
    Steps(60);
    EXPECT_EQ(first->enters.size(), 1u);
    EXPECT_TRUE(second->enters.empty());  // its collider had gone earlier in the same delivery
    // The ground's collider still exists, so its side hears the contact exactly once, whatever
    // happened on the ball's side.
    EXPECT_EQ(groundProbe->enters.size(), 1u);
    EXPECT_EQ(ball->GetComponent<Collider2D>(), nullptr);
    EXPECT_LT(ball->transform().position().y, -0.5f);  // nothing holds it up any more
    // No exit is sent for an enter that was never delivered.
    EXPECT_TRUE(second->exits.empty());
}

TEST_F(ContactTest, ObjectDestroyedInsideAContactHearsNothingMore) {
    // Each side destroys the other's object: whichever hears the contact first, the other hears nothing.
    GameObject* floor = Ground(0);
    auto* floorProbe = floor->AddComponent<ContactProbe>();
    GameObject* ball = Ball("ball", {0, 1.5f});
    auto* ballProbe = ball->AddComponent<ContactProbe>();
    floorProbe->destroyObjectOnEnter = ball;
    ballProbe->destroyObjectOnEnter = floor;
    // The raw pointers to the destroyed side must not be used afterwards; these references tell
    // which side is left. The check below requires exactly one survivor.
    Ref<GameObject> floorRef(floor), ballRef(ball);
    Steps(60);
    ASSERT_NE(static_cast<bool>(floorRef), static_cast<bool>(ballRef));
    auto* survivor = floorRef ? floorProbe : ballProbe;
    EXPECT_EQ(survivor->enters.size(), 1u);
    EXPECT_TRUE(survivor->enters[0].gameObject.get() == nullptr);  // the other is gone now, and reads empty
    // Nothing is checked afterwards: the simulation just has to keep running with one side of the
    // contact gone.
    Steps(10);
}

TEST_F(ContactTest, TriggersReportBothSidesAndDoNotStopBodies) {
    GameObject* zone = Make("zone");
    auto* box = zone->AddComponent<BoxCollider2D>();
    box->size = {4, 1};
    box->isTrigger = true;
    auto* zoneProbe = zone->AddComponent<ContactProbe>();
    GameObject* ball = Ball("ball", {0, 1.5f});
    auto* ballProbe = ball->AddComponent<ContactProbe>();
    // In 0.8 seconds the ball falls about 3 units, so it ends well below the zone, whose lower
    // edge is at -0.5.
    Steps(40);
    EXPECT_EQ(zoneProbe->triggers, std::vector<std::string>{"ball"});
    EXPECT_EQ(ballProbe->triggers, std::vector<std::string>{"zone"});
    EXPECT_TRUE(ballProbe->enters.empty());
    EXPECT_LT(ball->transform().position().y, -0.5f);
}

TEST_F(ContactTest, EachHookReachesTheComponentsThatHaveItAndAnExitCarriesNoPoints) {
    Ground(0);
    GameObject* zone = Make("zone");
    zone->transform().SetPosition({0, 3});
    auto* box = zone->AddComponent<BoxCollider2D>();
    box->size = {4, 0.5f};
    box->isTrigger = true;
    auto* zoneTriggers = zone->AddComponent<TriggerCounter>();
    auto* zoneEnters = zone->AddComponent<EnterCounter>();
    GameObject* ball = Ball("ball", {0, 4.5f});
    auto* enters = ball->AddComponent<EnterCounter>();
    auto* exits = ball->AddComponent<ExitCounter>();
    auto* triggers = ball->AddComponent<TriggerCounter>();
    Steps(120);  // through the zone and onto the ground
    ASSERT_EQ(enters->points.size(), 1u);
    EXPECT_GE(enters->points[0], 1);
    // The ball has already left the zone by now, and leaving a trigger is not a collision exit
    // either.
    EXPECT_TRUE(exits->points.empty());
    EXPECT_EQ(triggers->triggers, 1);
    EXPECT_EQ(zoneTriggers->triggers, 1);
    EXPECT_TRUE(zoneEnters->points.empty());  // a trigger is no collision
    // Thrown up off the ground: the exit comes to the exit hook alone, with none of the enter's points.
    ball->GetComponent<Rigidbody2D>()->SetVelocity({0, 3});
    // A tenth of a second is enough to part from the ground and too short to fall back, so no
    // second enter can arrive.
    Steps(5);
    // One entry holding zero: a single exit that carried no contact points.
    EXPECT_EQ(exits->points, std::vector<int>{0});
    EXPECT_EQ(enters->points.size(), 1u);
}

// Who hears of a contact first can strike first (a blow that kills stops the other's blow), so that must not
// follow the order the bodies were made in or the side Box2D calls A: it is drawn from the seed, step by
// step, and the same seed gives the same order.
TEST_F(ContactTest, WhichSideHearsOfAContactFirstIsDrawnFromTheSeedNotTheMakingOrder) {
    physics().SetGravity({0, 0});
    auto firstHeard = [&](uint64_t seed) {
        Random::InitState(seed);
        std::vector<std::string> heard;
        std::vector<GameObject*> made;
        // Three pairs, each meeting head on; every pair's two sides were made in the same order.
        for (int pair = 0; pair < 3; ++pair)
            for (const char* side : {"made first", "made second"}) {
                bool second = side[5] == 's';
                GameObject* b = Ball(side, {second ? 0.3f : -0.3f, 3.0f * pair});
                b->GetComponent<Rigidbody2D>()->SetVelocity({second ? -1.0f : 1.0f, 0});
                b->AddComponent<HeardOrder>()->heard = &heard;
                made.push_back(b);
            }
        Steps(10);
        for (GameObject* g : made) engine().DestroyImmediate(g);
        Steps(2);  // the exits of the pairs just removed are delivered (and draw) before the next run
        std::string firsts;
        for (size_t i = 0; i + 1 < heard.size(); i += 2) firsts += heard[i] == "made first" ? 'F' : 'S';
        return firsts;
    };
    std::string all;
    for (uint64_t seed = 1; seed <= 24; ++seed) {
        std::string f = firstHeard(seed);
        ASSERT_EQ(f.size(), 3u) << "every pair met once";
        EXPECT_EQ(f, firstHeard(seed)) << "seed " << seed << " gives the same order again";
        all += f;
    }
    auto firstCount = std::count(all.begin(), all.end(), 'F');
    EXPECT_GT(firstCount, 18) << all;
    EXPECT_LT(firstCount, 54) << all;
}
