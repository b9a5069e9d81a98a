#include <gtest/gtest.h>

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/Template.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "game/actor/DummyActorController.h"
#include "game/actor/weapon/WeaponData.h"
#include "game/battle/BattleController.h"
#include "game/body/BodyPath.h"
#include "game/machine/WheeledMachine.h"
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
    WheeledMachine* Place(const WeaponData& item, Team team, float x) {
        bool blue = team == Team::BlueTeam;
        GameObject* go = Instantiate(blue ? item.right.get() : item.left.get(), Vec3{x, 0, 0}, 0);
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

TEST_F(MachineContentTest, EveryMachineDrivesTheWayItFacesOnItsWheels) {
    for (const char* name : {"LazerTurret", "RocketTurret", "TeslaRobo", "Panzer", "Destroyer", "MedievelCannon",
                             "Balista", "Trebuchet", "Hwacha"}) {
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
