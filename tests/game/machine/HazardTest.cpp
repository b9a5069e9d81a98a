#include <gtest/gtest.h>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/AutoDestroy.h"
#include "engine/render/ParticleSystem.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/actor/DummyActorController.h"
#include "game/body/BodyPath.h"
#include "game/machine/Bom.h"
#include "game/machine/Landmine.h"
#include "game/machine/TrapItem.h"
#include "tests/support/PhysicsFixture.h"

using namespace engine;

// The real hazards from content on a flat floor, with loose body parts of one owner as their victims.
class HazardTest : public PhysicsFixture {
protected:
    AnimationSystem animation{engine()};
    DummyActorController* owner = nullptr;

    // The floor is 1 unit high with its centre at y -0.5, so its top lies at y 0 and heights in
    // the tests can be read as heights above the ground.
    void SetUp() override {
        GameObject* floor = Make("floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider2D>()->size = {60, 1};
        owner = Make("owner")->AddComponent<DummyActorController>();
    }
    // A part hanging still in the air (no gravity on it) until something pushes it.
    BodyPath* Part(const std::string& name, Vec2 at, bool falls = false) {
        GameObject* go = Make(name, &owner->transform());
        go->transform().SetPosition(at);
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->gravityScale = falls ? 1.0f : 0.0f;
        go->AddComponent<BoxCollider2D>()->size = {0.4f, 0.4f};
        auto* part = go->AddComponent<BodyPath>();
        // The health is set before Init, which starts the part at full health, so Lost begins at
        // 0. With 1000 points, no single hit here can use them up.
        part->totalHealth = 1000;
        part->Init(owner);
        return part;
    }
    // The template is created at the given point, and H is looked up on the new object itself.
    template <class H>
    H* Place(const char* tmpl, Vec2 at) {
        GameObject* go = Instantiate(Resources::Load<Template>(tmpl), Vec3{at.x, at.y, 0}, 0);
        return go->GetComponent<H>();
    }
    static int Lost(const BodyPath* p) { return p->totalHealth - p->currentHelth; }
};

TEST_F(HazardTest, ABombOnAFighterBlastsNarrowOnTheGroundWide) {
    struct Case {
        const char* name;
        float bombX;
        bool nearHurt, midHurt, farHurt, pushedDown;
    } cases[] = {
        // Onto the part at x 0: only what lies within 1 unit of the bomb; that part is pushed off the strike.
        {"on a part", 0, true, false, false, false},
        // Onto the ground beside it: every part within 5 units, each pushed straight down.
        {"on the ground", 2.5f, true, true, false, true},
    };
    // In the first case the bomb lands on "near", and "mid", 4 units away, is beyond the 1 unit
    // reach. In the second it lands at x 2.5 on the floor: "near" is about 2.7 units off and "mid"
    // about 1.8, both within 5, while "far" is about 6.1 off and stays unhurt.
    for (const Case& c : cases) {
        BodyPath* near = Part("near", {0, 1});
        BodyPath* mid = Part("mid", {4, 1});
        BodyPath* far = Part("far", {8.5f, 1});
        Ref<Bom> bomb(Place<Bom>("hazards/Bom", {c.bombX, 2.5f}));
        // Stops as soon as the bomb is gone; the limit of 120 frames keeps a bomb that never goes
        // off from hanging the test.
        for (int i = 0; i < 120 && bomb; ++i) Frames(1);
        ASSERT_FALSE(bomb) << c.name << ": the bomb went off";
        EXPECT_EQ(Lost(near) > 0, c.nearHurt) << c.name;
        EXPECT_EQ(Lost(mid) > 0, c.midHurt) << c.name;
        EXPECT_EQ(Lost(far) > 0, c.farHurt) << c.name;
        for (BodyPath* p : {near, mid, far})
            if (Lost(p) > 0) {
                EXPECT_GE(Lost(p), 50);
                EXPECT_LT(Lost(p), 101) << "the record's bounds, the upper one left out";
            }
        Frames(1);
        Vec2 v = near->GetComponent<Rigidbody2D>()->velocity();
        // These parts have no gravity, so a downward speed cannot come from falling.
        EXPECT_LT(v.y, 0) << c.name << ": pushed down, away from a strike from above";
        if (c.pushedDown) {
            EXPECT_NEAR(v.x, 0, 1e-3f) << c.name;
        }
        EXPECT_TRUE(FindObjectOfType<ParticleSystem>()) << "the blast shows its effect";
        // The next case puts its parts in the same places, so the old ones must be gone at once.
        // An effect left over would also satisfy the next case's check for a ParticleSystem.
        for (BodyPath* p : {near, mid, far}) engine().DestroyImmediate(&p->gameObject());
        for (auto* fx : FindObjectsOfType<AutoDestroy>()) engine().DestroyImmediate(&fx->gameObject());
    }
}

// Contacts delivered after one physics step, before the bomb is removed at the frame's end: a body part first
// sets off the narrow blast, anything after it or anything else the wide one, and neither runs twice.
TEST_F(HazardTest, ABombsContactsInOneStepSetOffEachBlastAtMostOnce) {
    enum Touch { OnPart, OnGround };
    struct Case {
        const char* name;
        std::vector<Touch> contacts;
        int blasts;
        bool wide;  // the part 3 units off is only in the wide blast's reach
    } cases[] = {
        {"part, then ground", {OnPart, OnGround}, 2, true},
        {"part, then another part", {OnPart, OnPart}, 2, true},
        {"ground, then part", {OnGround, OnPart}, 2, true},
        {"ground twice", {OnGround, OnGround}, 1, true},
        {"part, then ground twice", {OnPart, OnGround, OnGround}, 2, true},
        {"part only", {OnPart}, 1, false},
    };
    int blasts = 0;
    Hazard::SetListener([&](const Hazard&) { ++blasts; });
    for (const Case& c : cases) {
        blasts = 0;
        BodyPath* part = Part("part", {0, 1});
        BodyPath* beside = Part("beside", {3, 1});
        Bom* bomb = Place<Bom>("hazards/Bom", {0, 1.6f});
        Collision2D onPart;
        onPart.gameObject = &part->gameObject();
        onPart.contacts.push_back({{0, 1.2f}, {0, 1}, {}});
        Collision2D onGround;
        onGround.gameObject = engine().FindObjectByName("floor");
        Component* asContact = bomb;
        for (Touch t : c.contacts) asContact->OnCollisionEnter2D(t == OnPart ? onPart : onGround);
        EXPECT_EQ(blasts, c.blasts) << c.name;
        EXPECT_TRUE(bomb->spent()) << c.name;
        EXPECT_GE(Lost(part), 50 * c.blasts) << c.name << ": each blast reaches the part it lies on";
        EXPECT_LT(Lost(part), 101 * c.blasts) << c.name;
        EXPECT_EQ(Lost(beside) > 0, c.wide) << c.name;
        Frames(1);
        EXPECT_TRUE(FindObjectsOfType<Bom>().empty()) << c.name << ": gone at the frame's end";
        for (BodyPath* p : {part, beside}) engine().DestroyImmediate(&p->gameObject());
        for (auto* fx : FindObjectsOfType<AutoDestroy>()) engine().DestroyImmediate(&fx->gameObject());
    }
    Hazard::SetListener({});
}

TEST_F(HazardTest, AMineWaitsForABodyPartAndGoesOffOnce) {
    Ref<Landmine> mine(Place<Landmine>("hazards/Landmine", {0, 0.1f}));
    // The crate has a body and a collider but no BodyPath, so it shows that weight alone does not
    // set off the mine.
    GameObject* crate = Make("crate");
    crate->transform().SetPosition({0, 1});
    crate->AddComponent<Rigidbody2D>();
    crate->AddComponent<BoxCollider2D>()->size = {0.3f, 0.3f};
    Frames(60);
    ASSERT_TRUE(mine) << "a crate on it leaves it armed";
    EXPECT_FALSE(mine->triggered());
    // Removed at once so that the crate is not in the way of the falling foot.
    engine().DestroyImmediate(crate);
    BodyPath* foot = Part("foot", {0.1f, 1}, true);
    BodyPath* bystander = Part("bystander", {3, 1});
    for (int i = 0; i < 90 && mine; ++i) Frames(1);
    EXPECT_FALSE(mine);
    EXPECT_GE(Lost(foot), 150);
    EXPECT_LT(Lost(foot), 251);
    EXPECT_EQ(Lost(bystander), 0) << "outside its reach";
}

// The trap shuts on the first part, hurts it once and rides on it for 3 s; other touches do nothing.
TEST_F(HazardTest, ATrapBitesOnceAndHangsOnItsVictimForThreeSeconds) {
    Ref<TrapItem> trap(Place<TrapItem>("hazards/TrapItem", {0, 0.1f}));
    Frames(20);
    BodyPath* leg = Part("leg", {0, 1}, true);
    for (int i = 0; i < 60 && !trap->triggered(); ++i) Frames(1);
    ASSERT_TRUE(trap->triggered());
    int bite = Lost(leg);
    EXPECT_GE(bite, 100);
    EXPECT_LT(bite, 161);
    Frames(1);
    EXPECT_EQ(trap->transform().parent(), &leg->transform()) << "hangs on the part";
    // Without a body of its own the trap is no longer moved by physics and follows the leg as its
    // child.
    EXPECT_FALSE(trap->GetComponent<Rigidbody2D>());
    BodyPath* other = Part("other", {0, 1.5f}, true);
    Collision2D touch;
    touch.gameObject = &other->gameObject();
    // Handing the touch over directly makes sure it happens, whether or not the falling part
    // reaches the trap by itself.
    static_cast<Component*>(trap.get())->OnCollisionEnter2D(touch);
    Frames(60);
    EXPECT_EQ(Lost(leg), bite);
    EXPECT_EQ(Lost(other), 0);
    // Since the trap shut, 1 + 60 + 115 = 176 frames have now passed, and 186 after the next ten.
    // At 60 frames a second, 3 s is 180 frames, so the two checks enclose the moment of removal.
    Frames(115);
    EXPECT_TRUE(trap);
    Frames(10);
    EXPECT_FALSE(trap) << "gone 3 s after it shut";
}
