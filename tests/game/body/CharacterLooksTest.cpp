/*
 * Loads each character's WeaponData, spawns its left and right templates in turn and compares the
 * figures with a table of expected torso health, auto attack and equipment. It also checks that
 * the sprites of every body part exist on disk and come from the right team's folder. Torso sprite
 * names gather in one set across the whole loop, and its final size shows whether any two figures
 * share a torso.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/data/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actor/HumanActorController.h"
#include "game/actor/weapon/WeaponData.h"
#include "game/battle/AutoAttachEquipment.h"
#include "game/body/BodyPath.h"
#include "tests/support/PhysicsFixture.h"

using namespace engine;

// Every character is the ragdoll in its own looks: both teams' figures load, wear sprites that exist and that
// no other character wears, and carry the character's own toughness and extras.
class CharacterLooksTest : public PhysicsFixture {
protected:
    // Looks for the file itself: "ragdoll/blue/torso_full" becomes
    // sprites/ragdoll/blue/torso_full.svg under the content directory. A misspelt name in a
    // template therefore fails here without anything being drawn.
    static bool SpriteExists(const std::string& name) {
        return std::filesystem::exists(std::string(BATTLE_CONTENT_DIR) + "/sprites/" + name + ".svg");
    }
};

TEST_F(CharacterLooksTest, EachCharacterLoadsForBothTeamsInItsOwnSprites) {
    struct Case {
        const char* item;
        int torsoHealth;
        bool autoAttack;
        const char* equips;
    };
    std::set<std::string> torsos;
    // A new character needs a row here, and the set size expected at the end grows by two with it.
    // An empty last column means the figure must have no AutoAttachEquipment at all, not one with
    // an empty list.
    for (Case c : {Case{"Ragdoll", 300, false, ""}, Case{"Bamboo", 270, false, ""}, Case{"Farmer", 300, false, ""},
                   Case{"Brute", 540, false, ""}, Case{"Sentry", 360, true, ""}, Case{"Knight", 450, false, "Sword"}}) {
        SCOPED_TRACE(c.item);
        const WeaponData* data = Resources::Load<WeaponData>(c.item);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->type, weapon_type::character);
        EXPECT_GT(data->attackRange, 1);
        for (const Template* t : {data->left.get(), data->right.get()}) {
            ASSERT_NE(t, nullptr);
            GameObject* figure = Instantiate(t, Vec3{0, 0, 0}, 0);
            auto* controller = figure->GetComponent<HumanActorController>();
            ASSERT_NE(controller, nullptr);
            EXPECT_EQ(controller->autoAttack, c.autoAttack);
            auto* equipment = figure->GetComponent<AutoAttachEquipment>();
            if (*c.equips) {
                ASSERT_NE(equipment, nullptr);
                ASSERT_EQ(equipment->equipItems.size(), 1u);
                EXPECT_EQ(equipment->equipItems[0].name(), c.equips);
            } else {
                EXPECT_EQ(equipment, nullptr);
            }
            EXPECT_EQ(figure->transform().Find("Body")->gameObject().GetComponent<BodyPath>()->totalHealth,
                      c.torsoHealth);
            auto parts = figure->GetComponentsInChildren<BodyPath>();
            EXPECT_EQ(parts.size(), 14u);
            for (BodyPath* part : parts) {
                const std::string& look = part->GetComponent<SpriteRenderer>()->sprite.name();
                EXPECT_TRUE(SpriteExists(look) && SpriteExists(part->hurt.name()) && SpriteExists(part->dead.name()))
                    << look;
                // The left template is the blue figure and the right one the red, so a template
                // that borrows a sprite from the other team's folder fails.
                EXPECT_NE(look.find(t == data->left.get() ? "/blue/" : "/red/"), std::string::npos)
                    << look << " is in the team's colours";
            }
            torsos.insert(figure->transform().Find("Body")->gameObject().GetComponent<SpriteRenderer>()->sprite.name());
            // Each figure is removed before the next one is spawned at the same spot.
            Destroy(figure);
            Frames(1);
        }
    }
    // Six characters in two teams make 12 names; a shared torso sprite would collapse in the set
    // and leave fewer. Only torsos are compared, by name.
    EXPECT_EQ(torsos.size(), 12u) << "no two characters or teams share a look";
}
