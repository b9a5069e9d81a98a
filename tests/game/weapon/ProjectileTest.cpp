/*
 * Flies single projectiles at floating parts, at the ground or out of the arena, and checks what
 * each contact does: damage, sticking, bursting, or falling through. Fire builds a projectile that
 * is already moving, the test sets its effect or damage before the first step, and Steps then
 * advances the physics by 0.02 s at a time. Results are read from the part's lost health, the
 * projectile's parent and the number of effect copies in the scene. References are taken before
 * stepping, because a contact may destroy the object.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/ShotReport.h"
#include "game/weapon/Arrow.h"
#include "game/weapon/Bullet.h"
#include "game/weapon/GrenadeObject.h"
#include "game/weapon/JavelinSpearObject.h"
#include "game/weapon/NinjaDartObject.h"
#include "game/weapon/PanzerBullet.h"
#include "game/weapon/Sprear.h"
#include "game/weapon/StaffBullet.h"
#include "game/weapon/ThrowObject.h"
#include "game/weapon/TrebuchetBullet.h"
#include "tests/game/weapon/ProjectileFixture.h"

using namespace engine;

class ProjectileTest : public ProjectileFixture {
protected:
    // Counts the copies of an effect template that contact rules spawn.
    int Spawned(const std::string& name) {
        // Counts over the whole scene, so later checks in a test include the copies spawned
        // earlier in it.
        int n = 0;
        for (auto* t : engine_->FindObjectsOfType<Transform>())
            if (t->gameObject().name == name) ++n;
        return n;
    }
};

TEST_F(ProjectileTest, ArrowVanishesInTheGroundButHangsInAPartOrShieldAndMovesWithIt) {
    Ground();
    struct Case {
        const char* into;
        bool shield;
    };
    for (Case c : {Case{"part", false}, Case{"shield", true}}) {
        BodyPath* part = Part({c.shield ? 2.0f : 0.0f, 3, 0});
        // The name is the one thing that sets the shield apart here; it is built like any other
        // part.
        if (c.shield) part->gameObject().name = "shield";
        // The arrow covers 0.6 a step, so the gap of 2 is crossed in about four of the ten steps.
        Arrow* arrow = Fire<Arrow>({part->transform().position().x - 2, 3, 0}, {30, 0});
        Ref<GameObject> flying(&arrow->gameObject());
        Steps(10);
        ASSERT_TRUE(flying) << c.into;
        EXPECT_EQ(Lost(part), 10) << c.into;
        EXPECT_EQ(&flying->transform().parent()->gameObject(), &part->gameObject()) << "stuck in the " << c.into;
        EXPECT_FALSE(flying->GetComponent<Rigidbody2D>()) << "its body is gone";
        Vec3 offset = flying->transform().position() - part->transform().position();
        // Moving the part by hand shows that the arrow really hangs on it. The move also lifts the
        // first part out of the second arrow's path.
        part->transform().SetPosition(part->transform().position() + Vec3{0, 4, 0});
        Steps(2);
        Vec3 after = flying->transform().position() - part->transform().position();
        EXPECT_NEAR(after.x, offset.x, 1e-3) << "moves with the " << c.into;
        EXPECT_NEAR(after.y, offset.y, 1e-3);
    }
    Ref<GameObject> down(&Fire<Arrow>({0, 1, 0}, {0, -20})->gameObject());
    Steps(10);
    EXPECT_FALSE(down) << "an arrow into the ground vanishes at once";
}

TEST_F(ProjectileTest, ArrowTurnsAlongItsFlight) {
    Arrow* arrow = Fire<Arrow>({0, 20, 0}, {10, 10}, 1);
    Steps(1);
    EXPECT_NEAR(arrow->transform().rotation(), 45, 2);
    // These are 61 steps, 1.22 s in all. Under standard gravity the vertical speed would go from
    // 10 to about -2, an angle near -11 degrees.
    Steps(60);
    EXPECT_LT(arrow->transform().rotation(), -5) << "nose down as it falls";
}

TEST_F(ProjectileTest, BulletBurstsOnTheGroundAndLeavesItsStreakToFadeInAPart) {
    Ground();
    BodyPath* part = Part({0, 3, 0});
    Bullet* shot = Fire<Bullet>({-2, 3, 0}, {40, 0});
    shot->hitExploisionPrefaps = AssetRef<Template>("effects/Sparks");
    // The streak is a child of the bullet and would be destroyed with it, so it has to be detached
    // at the hit to fade out by itself.
    GameObject* trail = Make("streak", &shot->transform());
    trail->AddComponent<ParticleSystem>()->Play();
    shot->particleEffect = trail;
    Ref<GameObject> bullet(&shot->gameObject()), streak(trail);
    Steps(10);
    EXPECT_FALSE(bullet);
    EXPECT_EQ(Lost(part), 10);
    ASSERT_TRUE(streak) << "the streak outlives its bullet";
    EXPECT_FALSE(streak->transform().parent());
    EXPECT_FALSE(streak->GetComponent<ParticleSystem>()->isEmitting());
    EXPECT_EQ(Spawned("Sparks"), 1);

    Bullet* low = Fire<Bullet>({5, 1, 0}, {0, -40});
    low->hitExploisionPrefaps = AssetRef<Template>("effects/Sparks");
    Ref<GameObject> second(&low->gameObject());
    Steps(10);
    EXPECT_FALSE(second);
    EXPECT_EQ(Spawned("Sparks"), 2) << "a burst where it struck the ground";
}

TEST_F(ProjectileTest, ABulletOfAGoneWeaponStillHurtsWithTheRecordItWasFiredWith) {
    BodyPath* part = Part({0, 3, 0});
    // The record is changed before the shot, because Fire hands the weapon to the projectile. The
    // 33 also differs from the fixture's 10, so a fallback to that value would be noticed.
    record.weapponBaseDamage = record.weapponmaxDamageDamage = 33;
    Bullet* shot = Fire<Bullet>({-3, 3, 0}, {20, 0});
    // Weapon and shooter go while the bullet is still in the air, so the damage cannot be looked
    // up through them at the hit.
    Destroy(&weapon->gameObject());
    Destroy(&shooter->gameObject());
    Frames(1);
    ASSERT_FALSE(shot->controller);
    Steps(15);
    EXPECT_EQ(Lost(part), 33);
}

TEST_F(ProjectileTest, GrenadeExplodesAtItsFirstTouchAndOneThatTouchesNothingIsGoneUnexploded) {
    Ground();
    GrenadeObject* quiet = Fire<GrenadeObject>({0, 30, 0}, {5, 0});
    quiet->hitExploisionPrefaps = AssetRef<Template>("effects/Smoke");
    Ref<GameObject> q(&quiet->gameObject());
    // A removal by timer must not count as a touch. The 50 steps below last 1 s, just longer than
    // this delay.
    Destroy(&quiet->gameObject(), 0.95f);
    Steps(50);
    EXPECT_FALSE(q);
    EXPECT_EQ(Spawned("Smoke"), 0);

    BodyPath* part = Part({3, 3, 0});
    GrenadeObject* hit = Fire<GrenadeObject>({0, 3, 0}, {15, 0});
    hit->hitExploisionPrefaps = AssetRef<Template>("effects/Smoke");
    Ref<GameObject> g(&hit->gameObject());
    Steps(20);
    EXPECT_EQ(Spawned("Smoke"), 1);
    EXPECT_EQ(Lost(part), 10);
    ASSERT_TRUE(g) << "stuck in the part";
    EXPECT_EQ(&g->transform().parent()->gameObject(), &part->gameObject());
}

TEST_F(ProjectileTest, JavelinStaysWhereItStrikesTheGround) {
    Ground();
    // The path falls 12 for every 3 it goes forward, which is an angle of about -76 degrees, the
    // value expected at the end.
    JavelinSpearObject* javelin = Fire<JavelinSpearObject>({0, 2, 0}, {3, -12});
    javelin->GetComponent<Rigidbody2D>()->freezeRotation = true;  // as the templates have it: it turns by its path
    Ref<GameObject> j(&javelin->gameObject());
    Steps(20);
    ASSERT_TRUE(j);
    EXPECT_FALSE(j->GetComponent<Rigidbody2D>());
    EXPECT_FALSE(j->transform().parent());
    EXPECT_NEAR(j->transform().rotation(), -76, 5) << "it pointed along its path when it struck";
}

TEST_F(ProjectileTest, ThrownLumpTugsThePartTowardsItselfThenFallsThroughEverything) {
    Ground();
    // With mass 1 instead of the usual 50, the tug is strong enough to show in the part's
    // velocity.
    BodyPath* part = Part({2, 3, 0}, {0.4f, 0.4f}, 1);
    ThrowObject* stone = Fire<ThrowObject>({0, 3, 0}, {15, 0}, 1);
    Ref<GameObject> s(&stone->gameObject());
    Steps(8);
    EXPECT_EQ(Lost(part), 10);
    EXPECT_LT(part->GetComponent<Rigidbody2D>()->velocity().x, 0) << "pulled back towards the stone";
    Steps(60);
    ASSERT_TRUE(s);
    // The slab reaches from 0 down to -1, so a height below -2 means the stone went right through
    // it.
    EXPECT_LT(s->transform().position().y, -2) << "no longer collides, not even with the ground";
    EXPECT_EQ(Lost(part), 10);
}

TEST_F(ProjectileTest, DartSticksAndBoltBurstsOnAnyTouch) {
    Ground();
    BodyPath* part = Part({2, 3, 0});
    NinjaDartObject* dart = Fire<NinjaDartObject>({0, 3, 0}, {20, 0});
    Ref<GameObject> d(&dart->gameObject());
    StaffBullet* bolt = Fire<StaffBullet>({-3, 1, 0}, {0, -20});
    bolt->hitEffect = AssetRef<Template>("effects/SpawnPuff");
    Ref<GameObject> b(&bolt->gameObject());
    Steps(10);
    ASSERT_TRUE(d);
    EXPECT_EQ(&d->transform().parent()->gameObject(), &part->gameObject());
    // The object stays on the part but loses its dart behaviour, so it cannot hurt anything a
    // second time.
    EXPECT_FALSE(d->GetComponent<NinjaDartObject>());
    EXPECT_FALSE(b);
    EXPECT_EQ(Spawned("SpawnPuff"), 1);
}

TEST_F(ProjectileTest, PanzerBulletTouchingTwoPartsInOneStepHurtsOnlyOneAndExplodesOnce) {
    BodyPath* a = Part({0, 3.3f, 0});
    BodyPath* b = Part({0, 2.7f, 0});
    Steps(1);
    // Starts at rest and far away, so that radius, damage and effect are in place before it
    // touches anything.
    PanzerBullet* shell = Fire<PanzerBullet>({-8, 3, 0}, {0, 0});
    shell->GetComponent<CircleCollider2D>()->radius = 0.3f;
    shell->damage = 40;
    shell->exploision = AssetRef<Template>("effects/Flame");
    Steps(1);
    // The parts leave a gap from 2.9 to 3.1, and the shell's radius of 0.3 reaches from 2.7 to
    // 3.3, so both are touched in the same step.
    shell->transform().SetPosition({-0.3f, 3, 0});  // overlapping both at the next step
    Steps(2);
    // Which part is hit first is not fixed, so the sum is checked: 40 means one was hurt, 80 would
    // mean both.
    EXPECT_EQ(Lost(a) + Lost(b), 40);
    EXPECT_EQ(Spawned("Flame"), 1);
}

TEST_F(ProjectileTest, MachineSpearHangsOnceAndBoulderHurtsAndBreaks) {
    Ground();
    BodyPath* part = Part({3, 3, 0});
    Sprear* spear = Fire<Sprear>({0, 3, 0}, {25, 0});
    // Machine projectiles carry their own damage; 70 and not the record's 10 must arrive.
    spear->damage = 70;
    Ref<GameObject> s(&spear->gameObject());
    // Dropped at x = 6, well clear of the part at 3, so the boulder meets only the ground.
    TrebuchetBullet* rock = Fire<TrebuchetBullet>({6, 1, 0}, {0, -20});
    rock->damage = 90;
    rock->distroyEffect = AssetRef<Template>("effects/Smoke");
    Ref<GameObject> r(&rock->gameObject());
    Steps(15);
    EXPECT_EQ(Lost(part), 70);
    ASSERT_TRUE(s);
    EXPECT_EQ(&s->transform().parent()->gameObject(), &part->gameObject());
    EXPECT_FALSE(r);
    EXPECT_EQ(Spawned("Smoke"), 1);
}

TEST_F(ProjectileTest, WhatLeavesTheArenaIsRemoved) {
    struct Case {
        Vec3 at;
        Vec2 velocity;
    };
    // Right, top and left edges are tried. Thirty steps at speed 50 cover 30 units, enough to get
    // from 70 to 100.
    for (Case c : {Case{{70, 5, 0}, {50, 0}}, Case{{0, 70, 0}, {0, 50}}, Case{{-70, 5, 0}, {-50, 0}}}) {
        Ref<GameObject> b(&Fire<Bullet>(c.at, c.velocity)->gameObject());
        Ref<GameObject> s(&Fire<Sprear>(c.at, c.velocity)->gameObject());
        Steps(30);
        EXPECT_FALSE(b) << c.at.x << "," << c.at.y;
        EXPECT_FALSE(s);
    }
}

// The fastest template speed there is, at a part thinner than one step of travel, either way of sweeping.
TEST_F(ProjectileTest, TheFastestShotNeverPassesThroughAThinPart) {
    constexpr float kFastest = 60;  // units per second: 1.2 units per step
    for (bool continuous : {false, true}) {
        physics().SetContinuousPhysics(continuous);
        for (int i = 0; i < 10; ++i) {
            // Ten offsets from 0 to 0.99 spread the thin part over most of one 1.2 step, so it
            // lies at different places between two positions of the bullet. Tried at a single
            // place, it might be hit by luck.
            float offset = 0.11f * i;
            BodyPath* thin = Part({offset, 3, 0}, {0.06f, 0.5f});
            Bullet* shot = Fire<Bullet>({-6, 3, 0}, {kFastest, 0});
            shot->GetComponent<Rigidbody2D>()->isBullet = true;
            shot->GetComponent<CircleCollider2D>()->radius = 0.03f;
            // Twenty steps cover 24 units, far more than the 7 or so to the farthest part.
            Steps(20);
            EXPECT_EQ(Lost(thin), 10) << (continuous ? "continuous" : "swept") << ", part at " << offset;
            Destroy(&thin->gameObject());
            Steps(1);
        }
    }
}

TEST_F(ProjectileTest, ShotsAndHitsAreReportedForTheShooter) {
    int shots = 0, hits = 0;
    // The listener writes to local counters by reference, so it has to be cleared before the test
    // ends; a later shot would otherwise write to variables that are gone.
    ShotReport::SetListener([&](ActorController* who, ShotReport::Kind kind) {
        EXPECT_EQ(who, shooter);
        (kind == ShotReport::Kind::Shot ? shots : hits)++;
    });
    BodyPath* part = Part({0, 3, 0});
    // The shot at height 3 meets the part and the one at 8 passes over it, giving 2 shots but 1
    // hit.
    for (float y : {3.0f, 8.0f}) {
        GameObject* go = RangedObject::Launch(Resources::Load<Template>("projectiles/Arrow"), {-3, y, 0}, 0, *weapon);
        ASSERT_TRUE(go);
        EXPECT_EQ(go->layer(), TeamLayers::BlueWeapon);
        RangedObject::SetVelocity(*go, {20, 0});
    }
    // Without a template there is no object, and the count of 2 below shows that no shot is
    // reported either.
    EXPECT_FALSE(RangedObject::Launch(nullptr, {}, 0, *weapon));
    Steps(20);
    ShotReport::SetListener({});
    EXPECT_EQ(shots, 2);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(Lost(part), 10);
}
