/*
 * Exercises the wheeled machines end to end by building them by hand, stepping frames and reading
 * back motors, projectiles, health and log lines. Each test starts from the fixture's running
 * battle; the make helpers enter machines and targets in it, and frames then let a machine pick an
 * enemy, drive until it is in range and count towards a shot. Several tests skip that loop and
 * call Shoot() directly, to look at one shot or volley alone. Sixty frames make one second, so the
 * frame counts are chosen to land just before or just after a timed event.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <functional>
#include <memory>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "game/actor/DummyActorController.h"
#include "game/battle/BattleController.h"
#include "game/body/BodyPath.h"
#include "game/machine/BalistaBody.h"
#include "game/machine/BalistaController.h"
#include "game/machine/HwachaController.h"
#include "game/machine/LazerTurretController.h"
#include "game/machine/PanzerController.h"
#include "game/machine/RocketTurretController.h"
#include "game/machine/TrebuchetController.h"
#include "tests/support/PhysicsFixture.h"
#include "tests/support/TempContent.h"

using namespace engine;

namespace {
// Counts the shots its loop asks for, nothing else.
class CountingMachine : public WheeledMachine {
    REFLECT_TYPE(CountingMachine)
    int shots = 0;
    // Does not call the base version, so no projectile is created and a test can read the timer's
    // work from the counter alone.
    void Shoot() override { ++shots; }
};
}  // namespace
REFLECT(CountingMachine, WheeledMachine) {}

// Hand-built machines and targets on a flat world, with a battle running. Projectiles are a small gravity-free
// body from a scratch content folder.
class MachineTest : public PhysicsFixture {
public:
    TempContent content;
    BattleController* battle = nullptr;

    void SetUp() override {
        // Written before any machine is made, since MakeMachine refers to this record by the name
        // "Shot". With gravityScale 0 a shot keeps its launch velocity, which the angle and speed
        // checks read back.
        content.Write("templates/Shot.json",
                      R"({"name": "Shot", "components": [{"type": "Rigidbody2D", "gravityScale": 0},
                          {"type": "CircleCollider2D", "radius": 0.05}]})");
        battle = Make("Battle")->AddComponent<BattleController>();
        battle->isBattle = true;
        // There is no floor in the scene; without gravity the chassis stays at the height it was
        // placed at instead of falling away.
        Physics2D::SetGravity({0, 0});
    }

    // A chassis body with one motor wheel and a main body part, on `team`'s side at `x`.
    template <class M>
    M* MakeMachine(Team team, float x) {
        // The machine component goes on last, once the body, hull part, wheel and joint are in
        // place, and it joins the battle only after its fields and team are set.
        GameObject* go = Make("machine");
        go->transform().SetPosition({x, 1, 0});
        go->AddComponent<Rigidbody2D>();
        go->AddComponent<BoxCollider2D>()->size = {2, 1};
        auto* part = go->AddComponent<BalistaBody>();
        part->totalHealth = 100;
        GameObject* wheel = Make("wheel", &go->transform());
        // The same offset as the joint's anchor below, so the joint holds the wheel at its centre.
        // Change both together.
        wheel->transform().SetLocalPosition({0.5f, -0.6f, 0});
        auto* wheelBody = wheel->AddComponent<Rigidbody2D>();
        wheel->AddComponent<CircleCollider2D>()->radius = 0.3f;
        auto* joint = go->AddComponent<WheelJoint2D>();
        joint->connectedBody = wheelBody;
        joint->anchor = {0.5f, -0.6f};
        GameObject* muzzle = Make("muzzle", &go->transform());
        // Faces the enemy side: blue shoots right, red left. The hull is 2 wide, so its face is 1
        // from the centre and the muzzle sits 0.5 clear of it.
        muzzle->transform().SetLocalPosition({team == Team::BlueTeam ? 1.5f : -1.5f, 0, 0});
        auto* m = go->AddComponent<M>();
        m->bodyTransform = &go->transform();
        m->shootPoint = &muzzle->transform();
        m->spearObject = AssetRef<Template>("Shot");
        // The tests place targets around this range: one at 3 is within reach, one at 20 or 30
        // must be driven to. The 1 s delay below is the base firing period, which a test may
        // override after this returns.
        m->attackDistance = 5;
        m->delayTime = 1;
        m->SetTeam(team);
        battle->addMember(m);
        return m;
    }
    // Makes an enemy that only moves when a test moves it: the body is kinematic, so hits and
    // contacts do not push it. Its box is 0.5 wide, which puts the near face 0.25 from the centre,
    // and 5000 health outlasts the hits dealt here.
    DummyActorController* MakeTarget(Team team, float x) {
        GameObject* go = Make("target");
        go->transform().SetPosition({x, 1, 0});
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->bodyType = RigidbodyType2D::Kinematic;
        go->AddComponent<BoxCollider2D>()->size = {0.5f, 2};
        go->AddComponent<BodyPath>()->totalHealth = 5000;
        auto* t = go->AddComponent<DummyActorController>();
        t->SetTeam(team);
        battle->addMember(t);
        return t;
    }
    static WheelJoint2D* Wheel(WheeledMachine* m) { return m->GetComponent<WheelJoint2D>(); }
    // Finds live projectiles by the name their template gives them, so it sees the shots of every
    // machine in the scene. Tests that count shots therefore clear away the earlier ones first.
    static std::vector<GameObject*> Shots() {
        std::vector<GameObject*> out;
        for (auto* rb : FindObjectsOfType<Rigidbody2D>())
            if (rb->gameObject().name == "Shot") out.push_back(&rb->gameObject());
        return out;
    }
};

// Each class's wheels: the speed towards the enemy and the torque while approaching, and whether the wheels
// are held or roll once the machine stops. One never driven rolls freely from the start.
TEST_F(MachineTest, WheelsDriveTowardsTheEnemyThenHoldOrRollByClass) {
    struct Case {
        const char* name;
        std::function<WheeledMachine*(MachineTest&, Team)> make;
        // The last value is the torque left on the joint after stopping: at speed 0 a large torque
        // acts as a brake, while 0 lets the wheel turn freely.
        float speed, torque, stoppedTorque;
    };
    // Turns a type into a factory: the empty type_identity tag carries the class into the lambda,
    // which returns a function that builds that class. This lets one table hold machines of
    // different types.
    auto of = [](auto tag) {
        using M = typename decltype(tag)::type;
        return [](MachineTest& t, Team team) -> WheeledMachine* { return t.MakeMachine<M>(team, team == Team::BlueTeam ? -10.0f : 10.0f); };
    };
    Case cases[] = {
        {"tank", of(std::type_identity<PanzerController>()), 100, 10000, 10000},
        {"rocket turret", of(std::type_identity<RocketTurretController>()), 100, 1000, 0},
        {"ballista", of(std::type_identity<BalistaController>()), 100, 1000, 0},
        {"trebuchet", of(std::type_identity<TrebuchetController>()), 100, 10000, 0},
        {"hwacha", of(std::type_identity<HwachaController>()), 100, 10000, 0},
        {"laser turret", of(std::type_identity<LazerTurretController>()), 100, 10000, 10000},
    };
    for (const Case& c : cases) {
        for (Team team : {Team::BlueTeam, Team::RedTeam}) {
            float side = team == Team::BlueTeam ? 1.0f : -1.0f;
            WheeledMachine* m = c.make(*this, team);
            // Blue stands at -10 with its enemy at 20, red at 10 with its enemy at -20. Either way
            // the gap is 30, well over the attack distance of 5, so one frame is enough to start
            // driving.
            DummyActorController* enemy = MakeTarget(team == Team::BlueTeam ? Team::RedTeam : Team::BlueTeam, 20 * side);
            Frames(1);
            EXPECT_TRUE(m->isRotating) << c.name;
            EXPECT_FLOAT_EQ(m->motor().motorSpeed, side * c.speed) << c.name;
            EXPECT_FLOAT_EQ(m->motor().maxMotorTorque, c.torque) << c.name;
            EXPECT_TRUE(Wheel(m)->useMotor);
            // The joint turns the other way round: clockwise rolls right.
            EXPECT_FLOAT_EQ(Wheel(m)->motorSpeed, -side * c.speed) << c.name;
            // Measured from where the machine is now, as it may have rolled during the frame. Two
            // units ahead is inside the range, so the next frame must stop it.
            enemy->transform().SetPosition({m->transform().position().x + 2 * side, 1, 0});
            Frames(1);
            EXPECT_FALSE(m->isRotating) << c.name;
            EXPECT_FLOAT_EQ(Wheel(m)->motorSpeed, 0) << c.name;
            EXPECT_FLOAT_EQ(Wheel(m)->maxMotorTorque, c.stoppedTorque) << c.name << " once stopped";
            // Removed at once rather than at the end of a frame, so that neither is left as a
            // target or team member for the next pair.
            engine().DestroyImmediate(&m->gameObject());
            engine().DestroyImmediate(&enemy->gameObject());
        }
    }
    // In range from its first frame, so the motor is never set. The tank in the table above brakes
    // with 10000 after a drive; this one must still have 0.
    auto* close = MakeMachine<PanzerController>(Team::BlueTeam, 0);
    MakeTarget(Team::RedTeam, 3);
    Frames(3);
    EXPECT_FALSE(close->isRotating);
    EXPECT_FLOAT_EQ(Wheel(close)->maxMotorTorque, 0) << "a tank that never drove lets its wheels roll";
}

TEST_F(MachineTest, NoBattleOrNoEnemyMeansNoDrivingAndNoFiring) {
    auto* m = MakeMachine<CountingMachine>(Team::BlueTeam, 0);
    auto* enemy = MakeTarget(Team::RedTeam, 2);
    battle->isBattle = false;
    // 2.5 s, more than two base periods with an enemy in range, so only the stopped battle can
    // explain the missing shots and the idle motor.
    Frames(150);
    EXPECT_EQ(m->shots, 0);
    EXPECT_FALSE(Wheel(m)->useMotor);
    battle->isBattle = true;
    // One frame of battle lets the machine take up the enemy as its target, so that the next line
    // removes a target already held.
    Frames(1);
    engine().DestroyImmediate(&enemy->gameObject());
    // Read after the frame above, so the comparison covers only the time without an enemy.
    int before = m->shots;
    Frames(150);
    EXPECT_EQ(m->shots, before);
    EXPECT_FALSE(m->controller) << "a gone target is seen as gone";
}

// The timer counts only in range and keeps its count while driving.
// Each period is drawn afresh within kRhythmSpread of `delayTime`, so two machines that came into range at once
// do not fire in the same frame battle after battle; the count runs only in range.
TEST_F(MachineTest, FiresOnItsPeriodWhileInRangeAndResumesItsCount) {
    auto* m = MakeMachine<CountingMachine>(Team::BlueTeam, 0);
    m->delayTime = 2;
    auto* enemy = MakeTarget(Team::RedTeam, 3);
    // The upper bound has one frame added because a shot can only happen on a frame: a period that
    // ends between two frames is seen at the later one.
    const float shortest = 2 * (1 - WheeledMachine::kRhythmSpread), longest = 2 * (1 + WheeledMachine::kRhythmSpread) + kFrame;
    // Steps until the counter moves and returns the time taken. The cap of 600 frames, 10 s, ends
    // the wait if the machine never fires.
    auto secondsToShot = [&] {
        int before = m->shots, frames = 0;
        while (m->shots == before && frames < 600) {
            Frames(1);
            ++frames;
        }
        return frames * kFrame;
    };
    // Periods are kept as whole frame counts, so that float rounding cannot make two equal periods
    // look different.
    std::set<int> periods;
    for (int shot = 0; shot < 8; ++shot) {
        float t = secondsToShot();
        EXPECT_GE(t, shortest) << "shot " << shot;
        EXPECT_LE(t, longest) << "shot " << shot;
        periods.insert(static_cast<int>(std::lround(t / kFrame)));
    }
    EXPECT_GT(periods.size(), 2u) << "the periods are drawn, not all the same";
    // Half a second into the ninth period, which leaves a partly run count to be held while the
    // enemy is away.
    Frames(30);
    float held = m->deltaTime;
    int shots = m->shots;
    // Far outside the range of 5, so the machine drives after it for the next 200 frames, longer
    // than a base period of 120.
    enemy->transform().SetPosition({30, 1, 0});
    Frames(200);
    EXPECT_EQ(m->shots, shots);
    EXPECT_FLOAT_EQ(m->deltaTime, held) << "driving holds the count";
    // Placed relative to the machine, which has driven on in the meantime; 3 units ahead is in
    // range again.
    enemy->transform().SetPosition({m->transform().position().x + 3, 1, 0});
    // The held part and the remaining wait belong to one period, so their sum has the same upper
    // limit. A count restarted from 0 could run past it.
    EXPECT_LE(held + secondsToShot(), longest) << "the rest of the period after coming back";
}

TEST_F(MachineTest, TargetIsTheNearestToTheRootWithTiesToTheEarlierEntry) {
    auto* m = MakeMachine<CountingMachine>(Team::BlueTeam, 0);
    GameObject* offset = Make("offsetBody", &m->transform());
    offset->transform().SetLocalPosition({-3, 0, 0});
    m->bodyTransform = &offset->transform();
    // Both are 4 from the root at 0, but 7 and 1 from the body at -3. Choosing by the body would
    // give the second; the tie at the root goes to the one added first.
    auto* first = MakeTarget(Team::RedTeam, 4);
    auto* second = MakeTarget(Team::RedTeam, -4);
    EXPECT_EQ(m->GetTargetTransform(), first) << "equal from the root, though the second is nearer the body";
    // Now 3.9 from the root against 4, so the later entry wins on distance alone.
    second->transform().SetPosition({-3.9f, 1, 0});
    Frames(1);  // a target choice holds for its frame
    EXPECT_EQ(m->GetTargetTransform(), second);
}

TEST_F(MachineTest, DefaultShotAndBallistaLeaveAtFixedAnglesPerTeam) {
    for (Team team : {Team::BlueTeam, Team::RedTeam}) {
        for (bool ballista : {false, true}) {
            MachineActorController* m = ballista ? static_cast<MachineActorController*>(MakeMachine<BalistaController>(team, 0))
                                                 : MakeMachine<CountingMachine>(team, 0);
            for (int i = 0; i < 20; ++i) {
                // The qualified name calls the base version even where the class overrides it,
                // which is needed for the counting machine, whose own Shoot() launches nothing.
                // Each round makes two shots: two default ones, or a default one and a bolt, hence
                // 40 in total.
                m->MachineActorController::Shoot();
                if (ballista) static_cast<BalistaController*>(m)->Shoot();
                else m->MachineActorController::Shoot();
            }
            auto shots = Shots();
            ASSERT_EQ(shots.size(), 40u);
            // The two angles mirror each other about the vertical: 45 is up and to the right, 135
            // up and to the left.
            float angle = team == Team::RedTeam ? 135 : 45;
            int layer = team == Team::RedTeam ? TeamLayers::RedWeapon : TeamLayers::BlueWeapon;
            for (GameObject* s : shots) {
                Vec2 v = s->GetComponent<Rigidbody2D>()->velocity();
                EXPECT_NEAR(std::atan2(v.y, v.x) * kRad2Deg, angle, 1e-3f);
                float speed = v.Length();
                // Launch speeds are whole numbers from 7 to 14. The small tolerance covers the
                // rounding in rebuilding the speed from its two components.
                EXPECT_NEAR(speed, std::round(speed), 1e-3f);
                EXPECT_GE(speed, 7 - 1e-3f);
                EXPECT_LE(speed, 14 + 1e-3f);
                EXPECT_EQ(s->layer(), layer);
            }
            // One frame past 3 s. The ballista's round had 20 default shots and 20 bolts, so 20
            // remain; the counting machine's 40 are all gone.
            Frames(181);
            EXPECT_EQ(Shots().size(), ballista ? 20u : 0u) << "default shots go after 3 s, ballista bolts after 5 s";
            // 302 frames in total, just past the bolts' 5 s. No enemy was made, so no new shot
            // from the timer disturbs the count.
            Frames(121);
            EXPECT_TRUE(Shots().empty());
            engine().DestroyImmediate(&m->gameObject());
        }
    }
}

TEST_F(MachineTest, AnAutoAttackBallistaNeverDrivesAndFiresFromAnyDistance) {
    auto* m = MakeMachine<BalistaController>(Team::RedTeam, 0);
    m->autoAttack = true;
    MakeTarget(Team::BlueTeam, -40);
    // A little over 2 s, time enough for the 1 s timer to fire although the target is 40 away and
    // the range is 5.
    Frames(130);
    EXPECT_FALSE(m->isRotating);
    // Either form of standing still is accepted: a motor switched off, or one switched on and
    // holding at speed 0.
    EXPECT_FALSE(Wheel(m)->useMotor && Wheel(m)->motorSpeed != 0);
    EXPECT_FALSE(Shots().empty());
}

TEST_F(MachineTest, RocketTurretLobsAtItsBulletSpeedTowardsTheEnemy) {
    for (Team team : {Team::RedTeam, Team::BlueTeam}) {
        auto* m = MakeMachine<RocketTurretController>(team, 0);
        // The value applies to each axis, not to the length: 8 across and 8 up leave at 45 degrees
        // with a speed of about 11.3.
        m->bulletSpeed = 8;
        m->Shoot();
        auto shots = Shots();
        ASSERT_EQ(shots.size(), 1u);
        Vec2 v = shots[0]->GetComponent<Rigidbody2D>()->velocity();
        EXPECT_FLOAT_EQ(v.x, team == Team::RedTeam ? -8 : 8);
        EXPECT_FLOAT_EQ(v.y, 8);
        // Without this the second team would find two shots and fail the count of one.
        engine().DestroyImmediate(shots[0]);
        engine().DestroyImmediate(&m->gameObject());
    }
}

TEST_F(MachineTest, TankShellsLeaveAlongTheBarrelTowardsTheEnemy) {
    auto* m = MakeMachine<PanzerController>(Team::RedTeam, 0);
    // The speed varies from shell to shell, so twenty are fired to sample the range. Red faces
    // left, which is why the checks negate x.
    for (int i = 0; i < 20; ++i) m->Shoot();
    for (GameObject* s : Shots()) {
        Vec2 v = s->GetComponent<Rigidbody2D>()->velocity();
        EXPECT_GE(-v.x, 10 - 1e-3f);
        EXPECT_LE(-v.x, 14 + 1e-3f);
        EXPECT_NEAR(v.y, 0, 1e-4f);
    }
}

// A red turret looks left only; a blue one right. A hit part loses the beam's damage and the beam is parked
// again after its flash.
TEST_F(MachineTest, LaserHitsTheFirstEnemyBodyInItsLineOnly) {
    auto* red = MakeMachine<LazerTurretController>(Team::RedTeam, 0);
    GameObject* beam = Make("beam");
    red->r = beam->AddComponent<LineRenderer>();
    red->damage = 1000;
    // Within the range of 5 but on the side a red turret does not face, so it must keep its full
    // 5000.
    auto* right = MakeTarget(Team::BlueTeam, 4);
    Frames(1);
    red->Shoot();
    EXPECT_EQ(right->GetComponent<BodyPath>()->currentHelth, 5000) << "never to its right";
    // At -6 it is beyond the attack distance of 5, yet a direct Shoot() still reaches it: the
    // range decides when the timer fires, not how far the beam goes.
    auto* left = MakeTarget(Team::BlueTeam, -6);
    Frames(1);
    red->Shoot();
    EXPECT_EQ(left->GetComponent<BodyPath>()->currentHelth, 4000);
    ASSERT_EQ(red->r->points.size(), 2u);
    // The centre at -6 plus half the 0.5 width gives the near face at -5.75.
    EXPECT_NEAR(red->r->points[1].x, -5.75f, 1e-3f) << "the beam ends on the part's face";
    // 0.2 s covers the flash, and the test is still well short of the 1 s timer, so the beam is
    // not fired again by itself.
    Frames(12);
    EXPECT_FLOAT_EQ(red->r->points[0].x, 99);
    EXPECT_FLOAT_EQ(red->r->points[1].x, 99);
}

TEST_F(MachineTest, HwachaVolleysCycleItsPointsAndHoldTheTimer) {
    auto* m = MakeMachine<HwachaController>(Team::BlueTeam, 0);
    for (int i = 0; i < 3; ++i) {
        GameObject* p = Make("point" + std::to_string(i), &m->transform());
        // The point's index is also its height above the machine, so the height of a new shot
        // tells which point launched it.
        p->transform().SetLocalPosition({1, static_cast<float>(i), 0});
        m->shootPoints.emplace_back(&p->transform());
    }
    m->shootPerAttack = 6;
    m->Shoot();
    EXPECT_TRUE(m->shooting());
    std::vector<int> order;
    // Runs frame by frame until the volley ends; the 200 frame limit stops a volley that would
    // never finish.
    for (int frame = 0; frame < 200 && m->shooting(); ++frame) {
        size_t before = Shots().size();
        Frames(1);
        // Expects the newest shot last in the list. The machine stands at y 1, so a shot near y 3
        // gives 2; rounding absorbs the little it may have moved already.
        if (Shots().size() > before) order.push_back(static_cast<int>(std::lround(Shots().back()->transform().position().y - 1)));
    }
    // The cycle starts at the second point and wraps round, so six shots use each of the three
    // points twice.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 0, 1, 2, 0}));
    EXPECT_FALSE(m->shooting());

    m->shootPerAttack = 0;
    m->Shoot();
    EXPECT_FALSE(m->shooting()) << "an empty volley ends at once";
    // With no points to launch from, the volley must end and report it; one left open would hold
    // the timer for good.
    m->shootPoints.clear();
    m->shootPerAttack = 3;
    m->Shoot();
    EXPECT_FALSE(m->shooting());
    EXPECT_TRUE(Log::Contains("no launch points"));
}

TEST_F(MachineTest, HwachaTimerWaitsForTheVolley) {
    auto* m = MakeMachine<HwachaController>(Team::RedTeam, 0);
    GameObject* p = Make("point", &m->transform());
    m->shootPoints.emplace_back(&p->transform());
    m->shootPerAttack = 4;  // 2 s of volley
    MakeTarget(Team::BlueTeam, -3);
    Frames(61);
    EXPECT_TRUE(m->shooting());
    // Another second on, still inside the 2 s volley. At four shots that is one every half second.
    Frames(60);
    EXPECT_TRUE(m->shooting());
    EXPECT_FLOAT_EQ(m->deltaTime, 0) << "no counting during the volley";
}

// Losing the main part takes the machine out of its team at once; the wheels come loose unless it keeps them,
// and the wreck is gone 3 s later.
TEST_F(MachineTest, ADeadHullDestroysTheMachine) {
    for (bool keepsWheels : {false, true}) {
        WheeledMachine* m = keepsWheels ? static_cast<WheeledMachine*>(MakeMachine<BalistaController>(Team::BlueTeam, 0))
                                        : MakeMachine<PanzerController>(Team::BlueTeam, 0);
        // Follows the object rather than the machine component, which is gone a frame after the
        // hull. From then on the test must not use `m`.
        Ref<GameObject> wreck(&m->gameObject());
        Frames(1);
        // Exactly the hull's health of 100, so reaching 0 is enough to destroy it.
        m->GetComponent<BalistaBody>()->TakeDamage(100);
        Frames(1);
        EXPECT_FALSE(wreck->GetComponent<WheeledMachine>());
        EXPECT_FALSE(wreck->GetComponent<BalistaBody>());
        EXPECT_EQ(static_cast<bool>(wreck->GetComponent<WheelJoint2D>()), keepsWheels);
        EXPECT_TRUE(battle->Members(Team::BlueTeam).empty());
        // With the frame above this makes 176, just short of the 180 in 3 s; the ten that follow
        // pass it.
        Frames(175);
        EXPECT_TRUE(wreck);
        Frames(10);
        EXPECT_FALSE(wreck);
    }
    // A main part may belong to an actor that is not a machine. Losing it must end in a log line,
    // as there is nothing to take apart.
    GameObject* loose = Make("loose");
    auto* part = loose->AddComponent<BalistaBody>();
    part->totalHealth = 10;
    part->Init(loose->AddComponent<DummyActorController>());
    part->TakeDamage(10);
    EXPECT_TRUE(Log::Contains("no machine to destroy"));
}

// The trebuchet's shot is the animation's: without the release event nothing leaves; with it, the boulder.
TEST_F(MachineTest, TrebuchetLaunchesOnlyAtItsReleaseFrame) {
    AnimationSystem animation{engine()};
    content.Write("animations/throw.json", R"({"length": 0.5, "tracks": [], "events": [{"time": 0.3, "method": "TrebuchetShot"}]})");
    content.Write("animations/silent.json", R"({"length": 0.5, "tracks": []})");
    content.Write("animations/rest.json", R"({"length": 1, "loop": true, "tracks": []})");
    // Both controllers are the same but for the clip in the "throw" state, so the event is the
    // only difference. The silent one goes first, while no boulder can be left over from the
    // other.
    for (const char* clip : {"silent", "throw"}) {
        std::string name = std::string("Treb_") + clip;
        content.Write("animators/" + name + ".json",
                      std::string(R"({"parameters": [{"name": "fire", "type": "trigger"}],
            "states": [{"name": "idle", "clip": "rest"}, {"name": "throw", "clip": ")") + clip + R"("}],
            "transitions": [{"from": "idle", "to": "throw", "conditions": [{"parameter": "fire", "mode": "If"}]},
                            {"from": "throw", "to": "idle", "exitTime": 1}]})");
        auto* m = MakeMachine<TrebuchetController>(Team::RedTeam, 0);
        // Refers to the controller by its file name without the extension, so the file above has
        // to be written first.
        m->gameObject().AddComponent<Animator>()->controller = AssetRef<AnimatorController>(name);
        Frames(1);
        MakeTarget(Team::BlueTeam, -3);
        // 3.3 s at a 1 s base period is room for at least two throws. Each clip lasts 0.5 s and
        // then returns to idle, ready for the next trigger.
        Frames(200);
        if (std::string(clip) == "silent") {
            EXPECT_TRUE(Shots().empty()) << "the timer triggers, nothing leaves";
        } else {
            EXPECT_GE(Shots().size(), 2u);
        }
        engine().DestroyImmediate(&m->gameObject());
    }
}
