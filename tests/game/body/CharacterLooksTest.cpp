/*
 * Builds figures from the character items' templates and checks what they carry: one test covers
 * health, auto attack, equipment and sprites, the other the armour pieces hung on body parts. Both
 * walk a table of items and, for each item, its left template and then its right one, so a figure
 * is instantiated, inspected and destroyed before the next is made. The first test also gathers
 * torso sprite names across its whole run and judges them only at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/data/Template.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actor/HumanActorController.h"
#include "game/actor/weapon/WeaponData.h"
#include "game/battle/ArmorPathUpdater.h"
#include "game/battle/ArmorUp.h"
#include "game/battle/AutoAttachEquipment.h"
#include "game/body/BodyPath.h"
#include "tests/support/PhysicsFixture.h"

using namespace engine;

// Every character is the ragdoll in its own looks: both teams' figures load, wear sprites that exist and that
// no other character wears, and carry the character's own toughness and extras.
class CharacterLooksTest : public PhysicsFixture {
protected:
    // The name is a path below the sprites directory without its extension, so "a/blue/b" is
    // looked up as sprites/a/blue/b.svg. Only the file's presence on disk is tested; nothing is
    // loaded.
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
    // Lives outside both loops, because a shared look only shows once the torsos of different
    // characters and teams are gathered together.
    std::set<std::string> torsos;
    for (Case c : {Case{"Ragdoll", 600, false, ""}, Case{"Bamboo", 750, false, ""}, Case{"Farmer", 600, false, "Spear"},
                   Case{"Brute", 1080, false, ""}, Case{"Sentry", 600, false, "WoodenShield"},
                   Case{"Knight", 990, false, "Sword"}}) {
        SCOPED_TRACE(c.item);
        const WeaponData* data = Resources::Load<WeaponData>(c.item);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->type, weapon_type::character);
        EXPECT_GT(data->attackRange, 1);
        // left is the blue figure and right the red one; the sprite path check below relies on
        // that pairing.
        for (const Template* t : {data->left.get(), data->right.get()}) {
            ASSERT_NE(t, nullptr);
            GameObject* figure = Instantiate(t, Vec3{0, 0, 0}, 0);
            auto* controller = figure->GetComponent<HumanActorController>();
            ASSERT_NE(controller, nullptr);
            EXPECT_EQ(controller->autoAttack, c.autoAttack);
            auto* equipment = figure->GetComponent<AutoAttachEquipment>();
            // A case that names an item must carry exactly that one; the others must lack the
            // component altogether, not merely have an empty list.
            if (*c.equips) {
                ASSERT_NE(equipment, nullptr);
                ASSERT_EQ(equipment->equipItems.size(), 1u);
                EXPECT_EQ(equipment->equipItems[0].name(), c.equips);
            } else {
                EXPECT_EQ(equipment, nullptr);
            }
            EXPECT_EQ(figure->transform().Find("Body")->gameObject().GetComponent<BodyPath>()->totalHealth,
                      c.torsoHealth);
            // The count is taken before a frame runs; a held shield is a BodyPath too and would
            // raise it above 14.
            auto parts = figure->GetComponentsInChildren<BodyPath>();
            EXPECT_EQ(parts.size(), 14u);
            for (BodyPath* part : parts) {
                const std::string& look = part->GetComponent<SpriteRenderer>()->sprite.name();
                EXPECT_TRUE(SpriteExists(look) && SpriteExists(part->hurt.name()) && SpriteExists(part->dead.name()))
                    << look;
                EXPECT_NE(look.find(t == data->left.get() ? "/blue/" : "/red/"), std::string::npos)
                    << look << " is in the team's colours";
            }
            torsos.insert(figure->transform().Find("Body")->gameObject().GetComponent<SpriteRenderer>()->sprite.name());
            Destroy(figure);
            Frames(1);
        }
    }
    // Six characters times two teams make 12 names; a torso shared by two figures collapses in the
    // set and leaves 11.
    EXPECT_EQ(torsos.size(), 12u) << "no two characters or teams share a look";
}

// The armoured characters wear their plates as pieces hung on the parts they cover: centred on the part (so a
// mirrored part mirrors its piece onto itself), drawn right over it, a look only (no body, collider or
// health of their own), and facing the way the part faces, for either facing of either team.
TEST_F(CharacterLooksTest, ArmouredCharactersWearPiecesThatFlipWithTheirParts) {
    struct Case {
        const char* item;
        size_t pieces;
    };
    for (Case c : {Case{"Knight", 6}, Case{"Ironclad", 10}}) {
        const WeaponData* data = Resources::Load<WeaponData>(c.item);
        ASSERT_NE(data, nullptr);
        for (const Template* t : {data->left.get(), data->right.get()}) {
            SCOPED_TRACE(std::string(c.item) + (t == data->left.get() ? " blue" : " red"));
            GameObject* figure = Instantiate(t, Vec3{0, 0, 0}, 0);
            std::vector<ArmorUp*> pieces = figure->GetComponentsInChildren<ArmorUp>();
            ASSERT_EQ(pieces.size(), c.pieces);
            for (ArmorUp* piece : pieces) {
                GameObject& go = piece->gameObject();
                // Only the direct parent is looked at, so a piece nested under another piece would
                // fail here.
                const BodyPath* part = go.transform().parent()->gameObject().GetComponent<BodyPath>();
                ASSERT_NE(part, nullptr) << go.name << " hangs on a body part";
                EXPECT_NE(go.GetComponent<ArmorPathUpdater>(), nullptr);
                EXPECT_EQ(go.GetComponent<Collider2D>(), nullptr);
                EXPECT_EQ(go.GetComponent<Rigidbody2D>(), nullptr);
                EXPECT_EQ(go.GetComponent<BodyPath>(), nullptr);
                EXPECT_EQ(go.transform().localPosition().x, 0.0f);
                EXPECT_EQ(go.transform().localPosition().y, 0.0f);
                EXPECT_EQ(go.transform().localRotation(), 0.0f);
                auto* look = go.GetComponent<SpriteRenderer>();
                ASSERT_NE(look, nullptr);
                EXPECT_TRUE(SpriteExists(look->sprite.name())) << look->sprite.name();
                // Equal orders leave no room for another part's order to fall between a part and
                // its plate.
                EXPECT_EQ(look->sortingOrder, part->GetComponent<SpriteRenderer>()->sortingOrder);
            }
            // Frames run at 60 a second, so ten last about 0.17 s and clear that delay.
            Frames(10);  // the pieces find their parts a tenth of a second after they appear
            auto part = [](ArmorUp* piece) { return piece->transform().parent()->gameObject().GetComponent<SpriteRenderer>(); };
            // Going true, false, true gives a change in both directions whatever flip the figure
            // began with.
            for (bool mirrored : {true, false, true}) {
                // Only the parts are flipped here; the pieces are read after a single step, by
                // which time they must have taken the flip over.
                for (ArmorUp* piece : pieces) part(piece)->flipX = mirrored;
                Steps(1);
                for (ArmorUp* piece : pieces)
                    EXPECT_EQ(piece->GetComponent<SpriteRenderer>()->flipX, mirrored) << piece->gameObject().name;
            }
            Destroy(figure);
            Frames(1);
        }
    }
}

