#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "game/actor/DummyActorController.h"
#include "game/actor/weapon/WeaponData.h"
#include "game/battle/BattleController.h"
#include "game/battle/ShotReport.h"
#include "game/body/BodyPath.h"
#include "game/machine/WheeledMachine.h"
#include "game/weapon/TrebuchetBullet.h"
#include "tests/support/PhysicsFixture.h"

using namespace engine;

// Every machine of the item bar as the spawner places it, on the real battlefield: red unmirrored, blue
// mirrored. Each rolls towards a far enemy on its own wheels, the way it faces.
class MachineContentTest : public PhysicsFixture {
protected:
    AnimationSystem animation{engine()};
    BattleController* battle = nullptr;
    void SetUp() override {
        Instantiate(Resources::Load<Template>("Battlefield"));
        battle = Make("Battle")->AddComponent<BattleController>();
        battle->isBattle = true;
    }
    WheeledMachine* Place(const WeaponData& item, Team team, float x, float y = 0, float rotation = 0) {
        bool blue = team == Team::BlueTeam;
        GameObject* go = Instantiate(blue ? item.right.get() : item.left.get(), Vec3{x, y, 0}, rotation);
        if (blue) go->transform().SetLocalScale({-1, 1, 1});
        auto* m = go->GetComponent<WheeledMachine>();
        m->SetTeam(team);
        battle->addMember(m);
        return m;
    }
    DummyActorController* Enemy(Team team, float x) {
        GameObject* go = Make("enemy");
        go->transform().SetPosition({x, 1, 0});
        auto* e = go->AddComponent<DummyActorController>();
        e->SetTeam(team);
        battle->addMember(e);
        return e;
    }
};

const char* const kMachines[] = {"LazerTurret", "RocketTurret", "TeslaRobo", "Panzer", "Destroyer",
                                 "MedievelCannon", "Balista", "Trebuchet", "Hwacha"};

TEST_F(MachineContentTest, EveryMachineDrivesTheWayItFacesOnItsWheels) {
    for (const char* name : kMachines) {
        const WeaponData* item = Resources::Load<WeaponData>(name);
        ASSERT_TRUE(item) << name;
        EXPECT_EQ(item->type, weapon_type::machine) << name;
        for (Team team : {Team::BlueTeam, Team::RedTeam}) {
            float side = team == Team::BlueTeam ? 1.0f : -1.0f;
            WheeledMachine* m = Place(*item, team, -8 * side);
            DummyActorController* enemy = Enemy(team == Team::BlueTeam ? Team::RedTeam : Team::BlueTeam, 30 * side);
            Frames(30);  // settles on its wheels
            float start = m->transform().position().x;
            Frames(120);
            EXPECT_GT((m->transform().position().x - start) * side, 0.5f) << name << " rolls towards the enemy";
            EXPECT_LT(std::fabs(m->transform().rotation()), 20) << name << " stays on its wheels";
            EXPECT_FALSE(m->join.empty()) << name;
            auto* hull = m->bodyTransform->gameObject().GetComponent<BodyPath>();
            ASSERT_TRUE(hull) << name;
            EXPECT_EQ(hull->controller.get(), m) << name << ": its main part is owned";
            // A wheel under a mirrored hull is drawn turning the way its body turns.
            Rigidbody2D* wheel = m->join.front()->connectedBody.get();
            Vec2 up = wheel->transform().TransformPoint({0, 1}) - wheel->transform().position().xy();
            EXPECT_NEAR(WrapAngle(std::atan2(up.y, up.x) * kRad2Deg - 90 - wheel->rotation()), 0, 0.5f) << name;
            engine().DestroyImmediate(&m->gameObject());
            engine().DestroyImmediate(&enemy->gameObject());
        }
    }
}

// A fighter that climbs or is thrown onto a machine does not stay there, out of its line of fire and above its
// reach: the roofs fall to the front and give no grip, so a foot-sized block dropped on one, with all the grip of a
// boot, slides off to the ground in front of the machine, the way it faces.
TEST_F(MachineContentTest, WhatLandsOnAMachinesRoofSlidesOffInFront) {
    for (const char* name : {"LazerTurret", "RocketTurret", "Panzer", "Destroyer", "MedievelCannon", "Balista",
                             "Hwacha"}) {
        for (Team team : {Team::BlueTeam, Team::RedTeam}) {
            float facing = team == Team::BlueTeam ? 1.0f : -1.0f;
            WheeledMachine* m = Place(*Resources::Load<WeaponData>(name), team, -8 * facing);
            Frames(30);
            float x = m->transform().position().x;
            GameObject* foot = Make("Foot");
            foot->SetLayer(team == Team::BlueTeam ? TeamLayers::RedBody : TeamLayers::BlueBody);
            foot->transform().SetPosition({x, 3.2f, 0});
            auto* body = foot->AddComponent<Rigidbody2D>();
            body->mass = 5;
            body->freezeRotation = true;
            auto* box = foot->AddComponent<BoxCollider2D>();
            box->size = {0.34f, 0.14f};
            box->friction = 1;
            Frames(240);
            Vec3 at = foot->transform().position();
            EXPECT_LT(at.y, 0.5f) << name << ": it came down to the ground";
            EXPECT_GT((at.x - x) * facing, 0.8f) << name << ": in front of the machine";
            engine().DestroyImmediate(foot);
            engine().DestroyImmediate(&m->gameObject());
        }
    }
}

// A machine knocked over has its wheels in the air or on its side and its weapons off their mark: its motors
// let go and it holds its fire, far from its enemy or near. It cannot right itself, so after 3 s of lying over
// it is wrecked and leaves its team; set back on its wheels before that, it fights on.
TEST_F(MachineContentTest, AnOverturnedMachineStopsAndIsWreckedUnlessItIsRighted) {
    int shots = 0;
    ShotReport::SetListener([&](ActorController*, ShotReport::Kind kind) { shots += kind == ShotReport::Kind::Shot; });
    struct Case {
        const char* name;
        float rotation, enemyAt;  // the enemy out of reach, or well within it
    };
    std::vector<Case> cases;
    for (const char* name : kMachines)
        for (float enemyAt : {-30.0f, 5.0f}) cases.push_back({name, 180, enemyAt});
    // On their sides, one wheel on the ground: driven, a hwacha crawls off that way.
    for (Case c : {Case{"Hwacha", 90, -30}, Case{"Balista", -90, -30}, Case{"LazerTurret", 90, -30}})
        cases.push_back(c);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " turned " << c.rotation << ", enemy at " << c.enemyAt);
        shots = 0;
        WheeledMachine* m = Place(*Resources::Load<WeaponData>(c.name), Team::RedTeam, 8, 3.5f, c.rotation);
        DummyActorController* enemy = Enemy(Team::BlueTeam, c.enemyAt);
        Ref<WheeledMachine> machine(m);
        Ref<GameObject> wreck(&m->gameObject());
        Frames(60);  // falls and settles
        float start = m->transform().position().x;
        Frames(90);
        ASSERT_TRUE(machine);
        EXPECT_TRUE(m->Overturned());
        EXPECT_FALSE(m->isRotating);
        for (auto& joint : m->join) {
            ASSERT_TRUE(joint);
            EXPECT_EQ(joint->maxMotorTorque, 0) << "its wheels turn freely";
        }
        EXPECT_LT(std::fabs(m->transform().position().x - start), 0.5f) << "it stays where it fell";
        EXPECT_EQ(shots, 0);
        EXPECT_EQ(battle->RedTeam.size(), 1u);
        Frames(35);  // 3 s over
        EXPECT_FALSE(machine) << "wrecked";
        EXPECT_TRUE(battle->RedTeam.empty());
        if (wreck) engine().DestroyImmediate(wreck.get());
        engine().DestroyImmediate(&enemy->gameObject());
    }
    // A hwacha that lands leaning 80 degrees over falls back onto its wheels once they let go, and drives on;
    // driven at once below 60, they would rock it across that tilt for ever.
    {
        WheeledMachine* h = Place(*Resources::Load<WeaponData>("Hwacha"), Team::RedTeam, 8, 3.5f, -80);
        DummyActorController* enemy = Enemy(Team::BlueTeam, -30);
        Ref<WheeledMachine> hwacha(h);
        Frames(240);
        ASSERT_TRUE(hwacha);
        EXPECT_LT(std::fabs(WrapAngle(h->transform().rotation())), 30);
        EXPECT_TRUE(h->isRotating);
        engine().DestroyImmediate(&h->gameObject());
        engine().DestroyImmediate(&enemy->gameObject());
    }
    // Righted after 2 s, the destroyer closes in again, and the 3 s start afresh the next time it goes over.
    WheeledMachine* m = Place(*Resources::Load<WeaponData>("Destroyer"), Team::RedTeam, 8, 3.5f, 180);
    Ref<WheeledMachine> machine(m);
    Enemy(Team::BlueTeam, -30);
    Frames(120);
    m->transform().SetPosition({8, 0.5f, 0});
    m->transform().SetRotation(0);
    Frames(30);
    float start = m->transform().position().x;
    Frames(120);
    ASSERT_TRUE(machine);
    EXPECT_FALSE(m->Overturned());
    EXPECT_TRUE(m->isRotating);
    EXPECT_LT(m->transform().position().x - start, -0.5f);
    m->transform().SetRotation(180);
    Frames(120);
    ASSERT_TRUE(machine) << "over for 2 s this time";
    EXPECT_TRUE(m->Overturned());
    ShotReport::SetListener({});
}

// However hard a machine is thrown, over the field's edge it meets a kill zone: its hull dies, the machine
// leaves its team at once and its wreck stays on the field side.
TEST_F(MachineContentTest, AMachineThrownOffTheFieldDiesAndLeavesItsTeam) {
    for (float side : {1.0f, -1.0f}) {
        Team team = side > 0 ? Team::RedTeam : Team::BlueTeam;
        WheeledMachine* m = Place(*Resources::Load<WeaponData>("Destroyer"), team, 40 * side, 3);
        DummyActorController* enemy = Enemy(side > 0 ? Team::BlueTeam : Team::RedTeam, -20 * side);
        Ref<WheeledMachine> machine(m);
        Ref<GameObject> wreck(&m->gameObject());
        Frames(2);
        ASSERT_EQ(battle->TeamRoster(team).size(), 1u);
        // Over the top of a wall 20 high, had it ended there.
        for (auto* rb : m->GetComponentsInChildren<Rigidbody2D>()) rb->SetVelocity({30 * side, 35});
        Frames(90);
        EXPECT_FALSE(machine) << "side " << side;
        EXPECT_TRUE(battle->TeamRoster(team).empty()) << "side " << side;
        ASSERT_TRUE(wreck);
        EXPECT_LT(std::fabs(wreck->transform().position().x), 61) << "side " << side;
        Frames(200);
        EXPECT_FALSE(wreck) << "side " << side << ": gone 3 s later";
        engine().DestroyImmediate(&enemy->gameObject());
    }
}

// What bursts on screen is heard too: bomb and mine blasts, shells and rockets bursting, grenades.
TEST_F(MachineContentTest, EveryBlastSoundsAsItAppears) {
    for (const char* name : {"effects/Blast", "effects/ShellBurst", "effects/Explosion"}) {
        GameObject* blast = Instantiate(Resources::Load<Template>(name), Vec3{0, 2, 0}, 0);
        ASSERT_TRUE(blast) << name;
        auto* source = blast->GetComponent<AudioSource>();
        ASSERT_TRUE(source) << name;
        EXPECT_TRUE(source->playOnAwake) << name;
        EXPECT_TRUE(source->clip.get()) << name << ": its clip loads";
    }
}

// Every "fire" of the trebuchet's timer becomes a throw at once: its throwing clip is over before the next one,
// so it throws once per fire period, not once per clip. Each boulder leaves the emptied sling as the arm points
// forward over the machine's front, at the height of a fighter's head, up and forward: its shortest throws
// come down on the fighters at the machine, its longest on those a few strides out.
TEST_F(MachineContentTest, TrebuchetThrowsOncePerFirePeriodFromTheFrontOfItsSwing) {
    WheeledMachine* m = Place(*Resources::Load<WeaponData>("Trebuchet"), Team::BlueTeam, -6);
    DummyActorController* enemy = Enemy(Team::RedTeam, -1);  // within reach from the start
    std::vector<double> throws;
    ShotReport::SetListener([&](ActorController* shooter, ShotReport::Kind kind) {
        if (shooter == m && kind == ShotReport::Kind::Shot) throws.push_back(Time::time);
    });
    struct Unlisten {
        ~Unlisten() { ShotReport::SetListener({}); }
    } unlisten;
    Transform* stone = m->transform().Find("Arm/Stone");
    ASSERT_TRUE(stone);
    size_t seen = 0;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        Frames(1);
        if (throws.size() == seen) continue;
        seen = throws.size();
        std::vector<TrebuchetBullet*> boulders = FindObjectsOfType<TrebuchetBullet>();
        ASSERT_FALSE(boulders.empty());
        auto fromSling = [&](TrebuchetBullet* b) {
            return Vec2::Distance(b->transform().position().xy(), stone->position().xy());
        };
        TrebuchetBullet* newest = boulders.front();
        for (TrebuchetBullet* b : boulders)
            if (fromSling(b) < fromSling(newest)) newest = b;
        Vec3 at = newest->transform().position(), root = m->transform().position();
        EXPECT_GT(at.x - root.x, 2.0f) << "released ahead of the machine, the arm swung over";
        EXPECT_GT(at.y - root.y, 2.0f) << "released above a fighter's shoulders";
        EXPECT_LT(at.y - root.y, 3.0f) << "released low enough for a short throw to land at the machine";
        Vec2 v = newest->GetComponent<Rigidbody2D>()->velocity();
        EXPECT_NEAR(std::atan2(v.y, v.x) * kRad2Deg, 45, 3);
        EXPECT_EQ(stone->localScale().x, 0) << "the sling is empty once its stone is away";
    }
    EXPECT_GE(throws.size(), 8u);
    // Each fire period is drawn within kRhythmSpread of `delayTime`.
    for (size_t i = 1; i < throws.size(); ++i)
        EXPECT_NEAR(throws[i] - throws[i - 1], m->delayTime + kFrame,
                    WheeledMachine::kRhythmSpread * m->delayTime + 1.5 * kFrame) << "throw " << i;
    engine().DestroyImmediate(&enemy->gameObject());
}
