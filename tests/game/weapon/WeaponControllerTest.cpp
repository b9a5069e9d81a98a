/*
 * Checks how a weapon rolls damage, hurts enemy parts on contact and mirrors with its holder. The
 * contact tests hang a part in the air, equip a weapon, teleport a blade against the part and
 * compare its health before and after. Equipping comes first because it links the weapon to the
 * holder whose facing and side it follows. Contact results are read after physics steps, mirroring
 * and animation after whole frames, as they appear only once the engine has run.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/weapon/GoldenRiyu.h"
#include "game/weapon/WeaponController.h"
#include "game/weapon/WeaponElement.h"
#include "tests/game/actor/HumanFixture.h"

using namespace engine;

class WeaponControllerTest : public HumanFixture {
protected:
    // The contact tests point their weapon's wp here, so the damage range has to be filled in
    // before a blade touches anything.
    WeaponData record;
    // A free enemy part, hanging in the air, and a blade that the test moves into it.
    BodyPath* Target(HumanActorController* owner, Vec3 at) {
        GameObject* go = Make("target");
        go->transform().SetPosition(at);
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->gravityScale = 0;
        rb->mass = 1000;  // pushes barely move it, so a blade can rest against it
        go->AddComponent<BoxCollider2D>()->size = {0.4f, 0.4f};
        auto* part = go->AddComponent<BodyPath>();
        // Set before Init, and large enough that no test comes near using it up; the element test
        // counts on health starting at exactly this value.
        part->totalHealth = 100000;
        part->Init(owner);
        return part;
    }
    GameObject* Blade(Vec3 at) {
        GameObject* go = Make("blade");
        go->transform().SetPosition(at);
        auto* rb = go->AddComponent<Rigidbody2D>();
        // Kinematic, so neither gravity nor the part's resistance moves the blade from where a
        // test puts it.
        rb->bodyType = RigidbodyType2D::Kinematic;
        go->AddComponent<BoxCollider2D>()->size = {0.2f, 0.2f};
        return go;
    }
};

TEST_F(WeaponControllerTest, DamageRollsFromBaseUpToButExcludingMax) {
    struct Case {
        int base, max;
        std::set<int> want;
    };
    // The range is half open: 10 to 20 gives 10 through 19. An empty range (7 to 7) or a reversed
    // one (9 to 4) gives the base alone.
    for (const Case& c : {Case{10, 20, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19}}, Case{7, 7, {7}}, Case{9, 4, {9}}}) {
        record.weapponBaseDamage = c.base;
        record.weapponmaxDamageDamage = c.max;
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) seen.insert(WeaponController::RollDamage(&record));
        EXPECT_EQ(seen, c.want) << c.base << ".." << c.max;
    }
}

TEST_F(WeaponControllerTest, ContactHurtsEveryNewTouchAndPushesThePartAway) {
    HumanActorController* holder = MakeHuman(Team::BlueTeam, -20);
    HumanActorController* enemy = MakeHuman(Team::RedTeam, 20);
    // Equal base and max make every roll 5, so the health loss can be checked exactly.
    record.weapponBaseDamage = record.weapponmaxDamageDamage = 5;
    BodyPath* part = Target(enemy, {0, 5, 0});
    GameObject* blade = Blade({0, 50, 0});
    auto* weapon = blade->AddComponent<WeaponController>();
    weapon->wp = &record;
    weapon->OnBeginEquip(holder);
    Steps(1);
    for (int touch = 1; touch <= 2; ++touch) {
        // Health and position are read afresh for each touch, because the one before has already
        // hurt and pushed the part.
        int before = part->currentHelth;
        // Teleports in and out (a kinematic body moved farther than its sweep jumps there).
        blade->transform().SetPosition({part->transform().position().x - 0.297f, 5, 0});
        // The half widths are 0.2 and 0.1, so the boxes meet at a distance of 0.3; 0.297 overlaps
        // them by just 0.003, with the blade on the left so that the push goes right.
        Steps(2);
        EXPECT_EQ(part->currentHelth, before - 5) << "touch " << touch;
        EXPECT_GT(part->GetComponent<Rigidbody2D>()->velocity().x, 0) << "pushed away from the blade";
        // Stops the part, so the next touch's speed check sees only its own push.
        part->GetComponent<Rigidbody2D>()->SetVelocity({});
        blade->transform().SetPosition({0, 50, 0});
        Steps(2);
    }
}

TEST_F(WeaponControllerTest, ElementHurtsOncePerContactUntilOneEnds) {
    HumanActorController* holder = MakeHuman(Team::BlueTeam, -20);
    HumanActorController* enemy = MakeHuman(Team::RedTeam, 20);
    record.weapponBaseDamage = record.weapponmaxDamageDamage = 4;
    // This object has no collider; contacts reach the weapon only through the element on the head.
    GameObject* weaponObject = Make("weapon");
    auto* weapon = weaponObject->AddComponent<WeaponController>();
    weapon->wp = &record;
    weapon->OnBeginEquip(holder);
    BodyPath* a = Target(enemy, {0, 5, 0});
    BodyPath* b = Target(enemy, {0.6f, 5, 0});
    GameObject* head = Blade({0.3f, 8, 0});
    // Widened to span x 0.05 to 0.55, overlapping the parts' inner edges at 0.2 and 0.4 by 0.15
    // each.
    head->GetComponent<BoxCollider2D>()->size = {0.5f, 0.2f};
    head->AddComponent<WeaponElement>()->controller = weapon;
    Steps(1);
    head->transform().SetPosition({0.3f, 5, 0});  // touches both parts in one step
    Steps(2);
    // The sum is compared because either part may be the one hit.
    EXPECT_EQ(a->currentHelth + b->currentHelth, 2 * 100000 - 4) << "one of the two is hurt";
    Steps(10);
    EXPECT_EQ(a->currentHelth + b->currentHelth, 2 * 100000 - 4) << "resting against them hurts no more";
    head->transform().SetPosition({0.3f, 8, 0});
    Steps(2);
    head->transform().SetPosition({0.3f, 5, 0});
    Steps(2);
    EXPECT_EQ(a->currentHelth + b->currentHelth, 2 * 100000 - 8) << "a new contact after one ended";
}

// Facing exactly up or down (0) keeps the holder's own side's way: right for blue, left for red.
TEST_F(WeaponControllerTest, MirrorsByTheHoldersFacingAndItsSideAtZero) {
    HumanActorController* holder = MakeHuman(Team::BlueTeam, 0);
    GameObject* blade = Child("blade", &holder->gameObject());
    auto* weapon = blade->AddComponent<WeaponController>();
    Frames(1);
    blade->transform().SetLocalScale({3, 3, 1});
    Frames(1);
    EXPECT_FLOAT_EQ(blade->transform().localScale().x, 3) << "without a holder nothing happens";
    weapon->OnBeginEquip(holder);
    struct Case {
        float facing, scale;
    };
    // Only the sign of the facing counts, not its size. Zero comes right after a left facing,
    // which shows that blue turns back to 1 rather than keeping the last scale.
    for (Case c : {Case{-0.2f, -1}, Case{0, 1}, Case{0.7f, 1}, Case{-1, -1}}) {
        holder->autoAttack = true;  // keeps the controller from facing on its own
        holder->_direction = c.facing;
        blade->GetComponent<WeaponController>()->SetWeaponeDirection(5);  // does nothing
        engine::Engine::Get().Frame(kFrame);
        EXPECT_EQ(blade->transform().localScale(), (Vec3{c.scale, 1, 1})) << "facing " << c.facing;
    }
    // The team changes without equipping again, so the side must come from the holder's present
    // team; blue gave 1 for the same facing.
    holder->currentTeam = Team::RedTeam;
    holder->_direction = 0;
    engine::Engine::Get().Frame(kFrame);
    EXPECT_EQ(blade->transform().localScale(), (Vec3{-1, 1, 1})) << "a red holder facing straight up";
}

TEST_F(WeaponControllerTest, GoldenRiyuAnimatesOnlyOnceTheBattleRuns) {
    HumanActorController* holder = MakeHuman(Team::BlueTeam, 0);
    GameObject* sword = Child("riyu", &holder->gameObject());
    auto* riyu = sword->AddComponent<GoldenRiyu>();
    auto* animator = sword->AddComponent<Animator>();
    animator->SetEnabled(false);
    riyu->m_anim = animator;
    riyu->OnBeginEquip(holder);
    holder->_direction = -1;
    // Several frames before the fight starts show that equipping and updating alone leave the
    // animator off.
    Frames(5);
    EXPECT_FALSE(animator->enabled());
    EXPECT_FLOAT_EQ(sword->transform().localScale().x, -1) << "it mirrors with its holder like every blade";
    battle->StartFight();
    Frames(1);
    EXPECT_TRUE(animator->enabled());
}
