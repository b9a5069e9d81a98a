/*
 * Stands figures on a floor, gives them shields and checks where the shield is held and whose
 * health a hit takes. Place builds a fighter, frames run until it settles, and positions are read
 * only then, since the hits are aimed relative to them. Blows skip the simulation: Blade and Touch
 * make up a weapon and a collision that go straight into WeaponController::Strike. The arrow test
 * instead lets a real body fly and collide.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/data/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/actor/HumanActorController.h"
#include "game/actor/weapon/WeaponData.h"
#include "game/battle/BattleController.h"
#include "game/body/Shield.h"
#include "game/weapon/Arrow.h"
#include "game/weapon/WeaponController.h"
#include "tests/support/PhysicsFixture.h"

using namespace engine;

// The shipped figures holding the shipped shields, standing on a floor.
class ShieldTest : public PhysicsFixture {
protected:
    // The floor box is 10 high and centred at y -5, so its top lies at y 0, where Place puts the
    // figures; 120 wide, it reaches from x -60 to 60.
    void SetUp() override {
        physics().LoadSettings();
        Make("Battle")->AddComponent<BattleController>();
        GameObject* floor = Make("Floor");
        floor->tag = "ground";
        floor->SetLayer(10);
        floor->transform().SetPosition({0, -5, 0});
        floor->AddComponent<BoxCollider2D>()->size = {120, 10};
    }

    // Returns with the shield only just applied, so callers run more frames before they measure
    // its pose. A null shield skips the equipping.
    HumanActorController* Place(Team team, float x, const char* shield) {
        const char* name = team == Team::BlueTeam ? "Ragdoll" : "RagdollRed";
        GameObject* go = Instantiate(Resources::Load<Template>(name), Vec3{x, 0, 0}, 0);
        auto* h = go->GetComponent<HumanActorController>();
        h->SetTeam(team);
        Frames(1);
        if (shield) h->AppyShield(Resources::Load<WeaponData>(shield));
        return h;
    }

    static Shield* ShieldOf(HumanActorController* h) {
        auto shields = h->GetComponentsInChildren<Shield>();
        return shields.empty() ? nullptr : shields.front();
    }
    // The path starts at the figure's root. Null means either no such child or a child without a
    // BodyPath.
    static BodyPath* PartOf(HumanActorController* h, const char* path) {
        Transform* t = h->transform().Find(path);
        return t ? t->gameObject().GetComponent<BodyPath>() : nullptr;
    }

    // A loose blade of the other team whose grip is at `grip`: what a held sword is, without its holder.
    WeaponController* Blade(Team of, Vec2 grip) {
        GameObject* go = Make("blade");
        go->SetLayer(of == Team::BlueTeam ? TeamLayers::BlueWeapon : TeamLayers::RedWeapon);
        go->transform().SetPosition({grip.x, grip.y, 0});
        go->AddComponent<BoxCollider2D>()->size = {0.05f, 0.05f};
        auto* w = go->AddComponent<WeaponController>();
        w->wp = Resources::Load<WeaponData>("Sword");
        return w;
    }

    // Seen from the blade: collider is the struck part and otherCollider the blade itself. The
    // only contact lies at the struck point.
    static Collision2D Touch(WeaponController& blade, BodyPath& part, Vec2 at) {
        Collision2D c;
        c.collider = part.GetComponent<Collider2D>();
        c.otherCollider = blade.GetComponent<Collider2D>();
        c.gameObject = &part.gameObject();
        c.contacts.push_back({at, {1, 0}, {}});
        return c;
    }
};

TEST_F(ShieldTest, HeldUprightInFrontOfTheChestOnEitherSide) {
    for (const char* item : {"WoodenShield", "IronShield", "TowerShield"}) {
        HumanActorController* blue = Place(Team::BlueTeam, -4, item);
        HumanActorController* red = Place(Team::RedTeam, 4, item);
        Frames(120);
        for (HumanActorController* h : {blue, red}) {
            Shield* shield = ShieldOf(h);
            ASSERT_NE(shield, nullptr) << item;
            float side = h->TeamSide();
            Vec3 at = shield->transform().position(), torso = h->bodyTransform->position();
            // The plank runs along its own x axis: upright when that axis is turned a quarter either way.
            float tilt = std::fabs(std::fabs(WrapAngle(shield->transform().rotation())) - 90);
            // Turned to -80 or to 100 degrees, the plank is 10 off upright and passes.
            EXPECT_LT(tilt, 15) << item << " side " << side;
            // Multiplying by the side lets one bound serve both teams: with side -1, a shield at x
            // 3.5 before a torso at x 4 gives 0.5.
            EXPECT_GT((at.x - torso.x) * side, 0.4f) << item << ": in front, towards the enemy";
            EXPECT_NEAR(at.y, torso.y, 0.35f) << item << ": at the height of the chest";
        }
        Destroy(&blue->gameObject());
        Destroy(&red->gameObject());
        Frames(1);
    }
}

// A blow lands on the shield when the blade, straight from its grip to where it touched, runs through it.
TEST_F(ShieldTest, ABladeThroughTheShieldIsStoppedByIt) {
    HumanActorController* red = Place(Team::RedTeam, 2, "IronShield");
    Frames(120);
    Shield* shield = ShieldOf(red);
    ASSERT_NE(shield, nullptr);
    Vec3 torso = red->bodyTransform->position();
    Vec3 head = red->Head->transform().position();
    // A null part stands for the shield itself, whose position then replaces the struck point.
    struct Case {
        const char* what;
        const char* part;
        Vec2 grip, struck;
        bool onShield;
    };
    // The red fighter faces left, so smaller x is in front. The thrust runs from 1.8 ahead up to
    // the torso and so crosses the shield on its way; the stab starts 1.8 behind and ends at the
    // torso without getting that far, and the overhead blow drops straight down at the head's own
    // x.
    for (Case c : {Case{"a thrust from the front", "Body", {torso.x - 1.8f, torso.y}, {torso.x, torso.y}, true},
                   Case{"a cut from the front and above", "Body", {torso.x - 1.5f, torso.y + 0.2f},
                        {torso.x - 0.1f, torso.y - 0.2f}, true},
                   Case{"a blow over the top onto the head", "Head", {head.x, head.y + 1.2f}, {head.x, head.y + 0.2f},
                        false},
                   Case{"a stab in the back", "Body", {torso.x + 1.8f, torso.y}, {torso.x, torso.y}, false},
                   Case{"a blow on the shield itself", nullptr, {torso.x - 1.8f, torso.y}, {}, true}}) {
        BodyPath* part = c.part ? PartOf(red, c.part) : shield;
        ASSERT_NE(part, nullptr) << c.what;
        Vec2 struck = c.part ? c.struck : Vec2{shield->transform().position().x, shield->transform().position().y};
        WeaponController* blade = Blade(Team::BlueTeam, c.grip);
        // Losses are taken as differences, because the same fighter receives all five blows in
        // turn.
        int partBefore = part->currentHelth, shieldBefore = shield->currentHelth;
        WeaponController::Strike(*part, Touch(*blade, *part, struck), 25, nullptr);
        EXPECT_EQ(shieldBefore - shield->currentHelth, c.onShield ? 25 : 0) << c.what;
        // For the blow on the shield itself both readings are the same health, so this check would
        // demand a loss of 0 where 25 was just expected.
        if (part != shield) {
            EXPECT_EQ(partBefore - part->currentHelth, c.onShield ? 0 : 25) << c.what;
        }
        Destroy(&blade->gameObject());
        Frames(1);
    }
}

TEST_F(ShieldTest, ABrokenShieldGuardsNothing) {
    HumanActorController* red = Place(Team::RedTeam, 2, "WoodenShield");
    Frames(60);
    Shield* shield = ShieldOf(red);
    ASSERT_NE(shield, nullptr);
    // The whole health goes in one hit, and no frame runs before the strike, so the guard has to
    // lapse at once.
    shield->TakeDamage(shield->totalHealth);
    Vec3 torso = red->bodyTransform->position();
    BodyPath* body = PartOf(red, "Body");
    int before = body->currentHelth;
    WeaponController* blade = Blade(Team::BlueTeam, {torso.x - 1.8f, torso.y});
    WeaponController::Strike(*body, Touch(*blade, *body, {torso.x, torso.y}), 25, nullptr);
    EXPECT_EQ(before - body->currentHelth, 25);
}

// An arrow flying at the chest sticks in the shield; the fighter behind it loses nothing.
TEST_F(ShieldTest, AShotAtTheChestStopsInTheShield) {
    for (Team team : {Team::RedTeam, Team::BlueTeam}) {
        // The side the holder stands on and also the way the arrow flies; it is the opposite of
        // the holder's TeamSide.
        float side = team == Team::RedTeam ? 1.0f : -1.0f;
        HumanActorController* holder = Place(team, 3 * side, "IronShield");
        HumanActorController* archer = Place(team == Team::RedTeam ? Team::BlueTeam : Team::RedTeam, -20 * side, nullptr);
        // The archer is there to lend its weapon's controller to the arrow, which is built by hand
        // below.
        archer->ApplyStableWeapon(Resources::Load<WeaponData>("Sword"));
        Frames(120);
        int lostBefore = 0;
        // Shields are body parts as well, so they are left out of the fighter's own loss.
        for (BodyPath* p : holder->GetComponentsInChildren<BodyPath>())
            if (!dynamic_cast<Shield*>(p)) lostBefore += p->totalHealth - p->currentHelth;
        Shield* shield = ShieldOf(holder);
        ASSERT_NE(shield, nullptr);
        int shieldBefore = shield->currentHelth;

        Vec3 chest = holder->bodyTransform->position();
        GameObject* go = Make("arrow");
        go->SetLayer(team == Team::RedTeam ? TeamLayers::BlueWeapon : TeamLayers::RedWeapon);
        go->transform().SetPosition({chest.x - 3 * side, chest.y, 0});
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->gravityScale = 0;
        rb->mass = 0.05f;
        go->AddComponent<CircleCollider2D>()->radius = 0.05f;
        auto* arrow = go->AddComponent<Arrow>();
        arrow->SetController(archer->righthanWp->GetComponent<WeaponController>());
        rb->SetVelocity({40 * side, 0});
        // Can be tested after the steps even if the arrow was destroyed during them, when the raw
        // pointer would dangle.
        Ref<GameObject> flying(go);
        // At 40 units a second and 0.02 s a step, the 3 units to the chest take about 4 steps, so
        // 15 leave time to hit and stick.
        Steps(15);

        int lostAfter = 0;
        for (BodyPath* p : holder->GetComponentsInChildren<BodyPath>())
            if (!dynamic_cast<Shield*>(p)) lostAfter += p->totalHealth - p->currentHelth;
        EXPECT_LT(shield->currentHelth, shieldBefore) << "the shield took the arrow";
        EXPECT_EQ(lostAfter, lostBefore) << "nothing behind the shield was hurt";
        ASSERT_TRUE(flying);
        EXPECT_EQ(flying->transform().parent(), &shield->transform()) << "stuck in the shield";
        Destroy(&holder->gameObject());
        Destroy(&archer->gameObject());
        Frames(1);
    }
}
