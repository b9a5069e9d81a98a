/*
 * Places a saved custom unit in the sandbox scene and checks the fighter, its weapon, shield,
 * mount and tint, then the custom tab, editing, and undo and redo. SetUp points CustomUnits at a
 * folder of the test's own and saves the unit there before loading the scene. Tests fetch the
 * unit's record through Unit() and place it with Tap(), where a negative x gives a blue unit and a
 * positive x a red one.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "engine/data/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actor/HumanActorController.h"
#include "game/actor/RiseAnimals.h"
#include "game/actor/weapon/ActorWeapon.h"
#include "game/battle/BattleController.h"
#include "game/battle/ItemBarManager.h"
#include "game/battle/PlacementHistory.h"
#include "game/battle/SpawnItemController.h"
#include "game/frontend/ButtonItemSelect.h"
#include "game/sandbox/CustomUnits.h"
#include "game/sandbox/UnitStore.h"
#include "tests/support/GameFixture.h"

using namespace engine;
namespace fs = std::filesystem;

// The sandbox screen as shipped, with the player's units in a folder of the test's own.
class CustomUnitTest : public GameFixture {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders; the removal that follows clears what an earlier run with the same id may have
        // left.
        dir = fs::temp_directory_path() / ("custom-units-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        CustomUnits::SetFolder(dir.string());
        ASSERT_EQ(UnitStore(dir.string()).Save(paladin), "");
        scenes.LoadScene(1);
        Frames(1);
        spawner = SpawnItemController::Instance();
        ASSERT_NE(spawner, nullptr);
    }
    void TearDown() override {
        CustomUnits::SetFolder("");
        fs::remove_all(dir);
    }
    // Clicks the field at x with the item selected and returns the object reported by
    // OnItemPlaced, or null when nothing was placed. The handler writes to a local variable by
    // reference, so it must be unsubscribed before returning.
    GameObject* Tap(const WeaponData* item, float x) {
        GameObject* made = nullptr;
        spawner->SetData(item);
        EventToken token = spawner->OnItemPlaced.Subscribe([&made](const WeaponData*, Vec3, Team, GameObject* go) { made = go; });
        spawner->SpawnClick({x, 0});
        spawner->OnItemPlaced.Unsubscribe(token);
        return made;
    }
    // Looks the record up afresh on each call, because registering an edited unit replaces it and
    // an older pointer would still show the former version.
    const WeaponData* Unit() {
        std::string err;
        const WeaponData* record = CustomUnits::Find("custom:Paladin", err);
        EXPECT_EQ(err, "");
        return record;
    }
    static const WeaponData* Item(const char* name) { return Resources::Load<WeaponData>(name); }

    fs::path dir;
    SpawnItemController* spawner = nullptr;
    // The green of 0.5 is what the tint test reads: it differs from the 1.0 of an untinted sprite.
    CustomUnit paladin{"Paladin", "Knight", "Spear", "IronShield", "Horse", {1, 0.5f, 0.25f, 1}};
};

TEST_F(CustomUnitTest, OneTapPlacesTheFighterArmedShieldedMountedAndTinted) {
    GameObject* made = Tap(Unit(), -6);
    ASSERT_NE(made, nullptr);
    auto* human = made->GetComponentInChildren<HumanActorController>();
    ASSERT_NE(human, nullptr);
    EXPECT_EQ(human->currentTeam, Team::BlueTeam);
    ASSERT_TRUE(human->currentWeaponController);
    EXPECT_EQ(human->currentWeaponController->Data, Item("Spear"));
    EXPECT_TRUE(human->weaponPicked);
    EXPECT_EQ(human->shieldData, Item("IronShield"));
    EXPECT_TRUE(human->petPicked);
    RiseAnimals* ride = nullptr;
    // The ride is a separate object, not part of the placed fighter, so it is found through its
    // holder.
    for (auto* r : FindObjectsOfType<RiseAnimals>())
        if (r->holder.get() == human) ride = r;
    ASSERT_NE(ride, nullptr) << "seated on its own horse";
    // The horse is listed among the side's allies and does not count as a member: one ally, one
    // fighter.
    EXPECT_EQ(BattleController::Instance()->BlueTeamAly.size(), 1u) << "the horse is the blue side's";
    EXPECT_EQ(BattleController::Instance()->Members(Team::BlueTeam).size(), 1u);
    // The body takes the tint; the spear, made after it, keeps its own colours.
    auto* body = human->Body->GetComponent<SpriteRenderer>();
    ASSERT_NE(body, nullptr);
    // Half of 255 is 127.5, so a colour kept in bytes comes back as 127 or 128, about 0.498 or
    // 0.502; the tolerance of one byte step accepts both.
    EXPECT_NEAR(body->color.g, 0.5f, 1.0f / 255) << "the tint as the unit file keeps it, to the byte";
    // The weapon may sit in either hand, so the test takes whichever is filled.
    ASSERT_TRUE(human->righthanWp || human->lefthandWp);
    auto* spear = (human->righthanWp ? human->righthanWp : human->lefthandWp)->GetComponentInChildren<SpriteRenderer>();
    ASSERT_NE(spear, nullptr);
    EXPECT_FLOAT_EQ(spear->color.g, 1.0f);
}

TEST_F(CustomUnitTest, TheRedUnitIsTheBlueOnesMirrorImage) {
    GameObject* blue = Tap(Unit(), -6);
    GameObject* red = Tap(Unit(), 6);
    ASSERT_TRUE(blue && red);
    auto* b = blue->GetComponentInChildren<HumanActorController>();
    auto* r = red->GetComponentInChildren<HumanActorController>();
    EXPECT_EQ(r->currentTeam, Team::RedTeam);
    EXPECT_EQ(r->currentWeaponController->Data, b->currentWeaponController->Data);
    EXPECT_EQ(r->shieldData, b->shieldData);
    EXPECT_TRUE(r->petPicked);
    // The field mirrors about x = 0, so the two x positions should be opposite and the heights
    // equal.
    Vec3 pb = b->bodyTransform->position(), pr = r->bodyTransform->position();
    EXPECT_NEAR(pr.x, -pb.x, 1e-4);
    EXPECT_NEAR(pr.y, pb.y, 1e-4);
    EXPECT_EQ(BattleController::Instance()->RedTeamAly.size(), 1u);
    Frames(120);
    pb = b->bodyTransform->position();
    pr = r->bodyTransform->position();
    // Two seconds of physics add small differences, hence a tolerance ten times wider than at
    // placement.
    EXPECT_NEAR(pr.x, -pb.x, 1e-3) << "seated riders settle the same way on either side";
}

TEST_F(CustomUnitTest, TheCustomTabListsSavedUnitsAndAnEditReplacesTheRecord) {
    ItemBarManager* bar = ItemBarManager::Instance();
    ASSERT_NE(bar, nullptr);
    bar->SetSelectedCategories(ItemBarManager::kCustomCategory);
    Frames(2);
    ButtonItemSelect* entry = nullptr;
    // Entries in the list can be empty, so each is tested before its name is read.
    for (auto& e : bar->spawneds)
        if (e && e->name == "custom:Paladin") entry = e->GetComponent<ButtonItemSelect>();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(spawner->currentSelected, Unit()) << "the tab selects its first unit";
    const WeaponData* before = Unit();
    CustomUnit edited = paladin;
    edited.mount = "";
    ASSERT_EQ(UnitStore(dir.string()).Save(edited), "");
    // Saving writes the file; registering is what swaps the record that Find returns.
    CustomUnits::Register(edited);
    EXPECT_NE(Unit(), before);
    // Only the mount was changed, so the cost must fall by exactly the horse's price.
    EXPECT_EQ(Unit()->weaponCost, before->weaponCost - Item("Horse")->weaponCost);
    EXPECT_EQ(before->weaponName, "Paladin") << "a record handed out before stays valid";
}

// The unit and its ride are one placement: undone, both go; done again, both come back.
TEST_F(CustomUnitTest, UndoTakesTheRideAlongAndRedoBringsItBack) {
    ASSERT_NE(Tap(Unit(), -6), nullptr);
    Frames(1);
    PlacementHistory* history = PlacementHistory::Find();
    ASSERT_NE(history, nullptr);
    ASSERT_TRUE(history->Undo());
    // Gives the removed objects time to leave the scene before they are searched for.
    Frames(2);
    EXPECT_TRUE(FindObjectsOfType<RiseAnimals>().empty()) << "no riderless horse is left on the field";
    ASSERT_TRUE(history->Redo());
    Frames(1);
    auto rides = FindObjectsOfType<RiseAnimals>();
    // Exactly one ride: redo must neither lose the horse nor add a second.
    ASSERT_EQ(rides.size(), 1u);
    EXPECT_TRUE(rides[0]->holder) << "seated again";
}
