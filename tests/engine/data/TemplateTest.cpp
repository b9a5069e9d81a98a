/*
 * Exercises object templates from JSON file to live objects: loading, inheritance between files,
 * nesting, and resolving references inside each copy. A reflected component with one field of each
 * supported sort serves as the probe, and its registered names are the keys used in the JSON.
 * Tests write their files first, load by name without the extension, then instantiate and inspect
 * the tree. Broken content is expected to throw during the load, before any object is built,
 * whereas a template that is simply absent gives null and a warning.
 */
#include <gtest/gtest.h>

#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempContent.h"

using namespace engine;

namespace {
enum class Mood { Calm, Angry };

class Limb : public Component {
    REFLECT_TYPE(Limb)
    int health = 100;
    float length = 1;
    std::string label;
    Mood mood = Mood::Calm;
    // Written in JSON as a path from the template's root, and resolved to an object within the
    // same copy.
    Ref<GameObject> target;
    Ref<Limb> partner;
    // Written as a template name; it refers to the loaded template itself, not to an object made
    // from it.
    AssetRef<Template> spawn;
    std::vector<int> marks;
};
}  // namespace

// The names stand in the same order as the enumerators, and JSON values must match one of them.
REFLECT_ENUM(Mood, "Calm", "Angry");
REFLECT(Limb, Component) {
    t.Field("health", &Limb::health)
        .Field("length", &Limb::length)
        .Field("label", &Limb::label)
        .Field("mood", &Limb::mood)
        .Field("target", &Limb::target)
        .Field("partner", &Limb::partner)
        .Field("spawn", &Limb::spawn)
        .Field("marks", &Limb::marks);
}

class TemplateTest : public EngineFixture {
protected:
    TempContent content;
    // A small figure: a body with an arm and a hand; the body points at the hand.
    void WriteFigure() {
        // Health 50 differs from the default of 100, so tests can tell a value read from the file
        // from an untouched field. The hand sits 1 + 0.5 = 1.5 to the right of the body.
        content.Write("templates/Figure.json", R"({
          "name": "Figure", "components": [{"type": "Limb", "health": 50, "target": "Arm/Hand", "partner": "Arm"}],
          "children": [
            {"name": "Arm", "position": [1, 0], "components": [{"type": "Limb", "label": "arm"}],
             "children": [{"name": "Hand", "position": [0.5, 0], "components": [{"type": "Limb", "label": "hand"}]}]}
          ]})");
    }
};

TEST_F(TemplateTest, CopiesResolveReferencesToTheirOwnObjects) {
    WriteFigure();
    const Template* t = Resources::Load<Template>("Figure");
    ASSERT_NE(t, nullptr);
    // Two copies from one template: a reference shared between them, or left pointing into the
    // template, would fail the pointer checks below.
    GameObject* a = Instantiate(t, Vec3{-3, 0, 0}, 0);
    GameObject* b = Instantiate(t, Vec3{3, 0, 0}, 0);
    auto* la = a->GetComponent<Limb>();
    auto* lb = b->GetComponent<Limb>();
    EXPECT_EQ(la->health, 50);
    EXPECT_EQ(la->target.get(), &a->transform().Find("Arm/Hand")->gameObject());
    EXPECT_EQ(lb->target.get(), &b->transform().Find("Arm/Hand")->gameObject());
    EXPECT_EQ(lb->partner->label, "arm");
    // World x adds up along the chain: 3 for the copy, 1 for the arm and 0.5 for the hand.
    EXPECT_FLOAT_EQ(b->transform().Find("Arm/Hand")->position().x, 4.5f);
}

TEST_F(TemplateTest, ExtendPatchesFieldsChildrenAndPaths) {
    WriteFigure();
    // The Limb entry names a type the base body already has, so it patches that component and
    // leaves unnamed fields alone. The override reaches a grandchild by path, and the new child is
    // added beside the inherited Arm.
    content.Write("templates/Angry.json", R"({
      "extend": "Figure", "name": "Angry",
      "components": [{"type": "Limb", "mood": "Angry", "spawn": "Figure", "marks": [1, 2]}],
      "override": {"Arm/Hand": {"components": [{"type": "Limb", "label": "fist", "length": 2.5}]}},
      "children": [{"name": "Tail", "components": [{"type": "Limb"}]}]})");
    GameObject* go = Instantiate(Resources::Load<Template>("Angry"));
    ASSERT_NE(go, nullptr);
    auto* body = go->GetComponent<Limb>();
    EXPECT_EQ(go->name, "Angry");
    EXPECT_EQ(body->health, 50);  // kept from the base
    EXPECT_EQ(body->mood, Mood::Angry);
    EXPECT_EQ(body->marks, (std::vector<int>{1, 2}));
    EXPECT_EQ(body->spawn->name(), "Figure");
    auto* hand = go->transform().Find("Arm/Hand")->gameObject().GetComponent<Limb>();
    EXPECT_EQ(hand->label, "fist");
    EXPECT_FLOAT_EQ(hand->length, 2.5f);
    EXPECT_NE(go->transform().Find("Tail"), nullptr);
    // The override passes through Arm to reach Hand, and Arm must still have its single Limb
    // afterwards.
    EXPECT_EQ(go->transform().Find("Arm")->gameObject().GetComponents<Limb>().size(), 1u);
}

// Each broken file fails with one message naming the file, the place in it and what is wrong.
TEST_F(TemplateTest, BrokenFilesNameTheFileThePlaceAndTheFault) {
    WriteFigure();
    struct Case {
        const char* name;
        const char* text;
        // Every one of these fragments must occur in the message; their order in it does not
        // matter.
        std::vector<std::string> expect;
    } cases[] = {
        {"Syntax", R"({"name": "x", )", {"Syntax.json", "line"}},
        {"UnknownClass", R"({"components": [{"type": "Nope"}]})", {"UnknownClass.json", "components[0]", "Nope"}},
        {"UnknownField",
         R"({"children": [{"name": "Arm", "components": [{"type": "Limb", "hp": 3}]}]})",
         {"UnknownField.json", "Arm", "hp"}},
        {"WrongKind", R"({"components": [{"type": "Limb", "health": "lots"}]})", {"WrongKind.json", "health", "string"}},
        {"BadEnum", R"({"components": [{"type": "Limb", "mood": "Sad"}]})", {"BadEnum.json", "mood", "Sad"}},
        {"BadPath", R"({"components": [{"type": "Limb", "target": "Arm/Nose"}]})", {"BadPath.json", "Arm/Nose"}},
        {"NoAsset", R"({"components": [{"type": "Limb", "spawn": "Ghost"}]})", {"NoAsset.json", "spawn", "Ghost"}},
        {"CycleA", R"({"extend": "CycleB"})", {"cycle"}},
        {"BadOverride", R"({"extend": "Figure", "override": {"Leg": {"name": "x"}}})", {"BadOverride.json", "Leg"}},
    };
    // Written ahead of the loop because CycleA extends it; without this file that case would fail
    // for a missing base instead of a cycle.
    content.Write("templates/CycleB.json", R"({"extend": "CycleA"})");
    for (const Case& c : cases) {
        content.Write(std::string("templates/") + c.name + ".json", c.text);
        // Taken before the load so that objects left behind by a failed one show up as a
        // difference.
        size_t before = engine().objectCount();
        try {
            Resources::Load<Template>(c.name);
            ADD_FAILURE() << c.name << " loaded without an error";
        } catch (const ContentError& e) {
            std::string msg = e.what();
            for (const auto& part : c.expect) EXPECT_NE(msg.find(part), std::string::npos) << c.name << ": " << msg;
            EXPECT_EQ(msg.find('\n'), std::string::npos) << "one line: " << msg;
        }
        EXPECT_EQ(engine().objectCount(), before) << c.name << " built objects half-way";
    }
}

TEST_F(TemplateTest, MissingTemplateIsEmptyWithAWarning) {
    EXPECT_EQ(Resources::Load<Template>("Nowhere"), nullptr);
    EXPECT_TRUE(Log::Contains("Nowhere"));
    // Instantiating null gives null, so the result of a failed lookup can be passed straight on.
    EXPECT_EQ(Instantiate(nullptr), nullptr);
}

TEST_F(TemplateTest, ATemplateInsideAnotherTreeKeepsItsOwnPathsAndTakesOverrides) {
    WriteFigure();
    // Both children bring in the same figure; Right also patches its body's health from 50 to 7,
    // which must not leak into Left.
    content.Write("templates/Pair.json", R"({"name": "Pair", "children": [
        {"name": "Left", "template": "Figure", "position": [-2, 0]},
        {"name": "Right", "template": "Figure", "position": [2, 0],
         "components": [{"type": "Limb", "health": 7}]}]})");
    GameObject* pair = Instantiate(Resources::Load<Template>("Pair"));
    ASSERT_NE(pair, nullptr);
    auto* left = pair->transform().Find("Left")->gameObject().GetComponent<Limb>();
    auto* right = pair->transform().Find("Right")->gameObject().GetComponent<Limb>();
    EXPECT_EQ(left->health, 50);
    EXPECT_EQ(right->health, 7);
    // The figure's own path "Arm/Hand" is resolved from Right, where the nested template begins,
    // not from the root of Pair, which has no Arm directly below it.
    EXPECT_EQ(right->target.get(), &pair->transform().Find("Right/Arm/Hand")->gameObject());
    // A missing template is an error when another file refers to it, unlike a direct load by name,
    // which returns null.
    content.Write("templates/BadPair.json", R"({"children": [{"template": "Nobody"}]})");
    EXPECT_THROW(Resources::Load<Template>("BadPair"), ContentError);
}
