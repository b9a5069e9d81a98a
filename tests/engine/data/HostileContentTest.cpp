/*
 * Feeds malformed, oversized and out-of-range content to the loaders and checks that each case
 * ends in a ContentError with a useful message. A table pairs the text of a file with a fragment
 * the error must contain; LoadError writes the file to a scratch folder, picks the loader from its
 * path and hands back the message. A second test checks asset names directly, both by the name
 * alone and through a lookup.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/data/JsonFile.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/physics/PhysicsSettings.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempContent.h"
#include "game/actor/weapon/WeaponData.h"

using namespace engine;

namespace {
// One bad file. `mustSay` is a fragment of the expected error, so the wording around it may change
// freely.
struct Case {
    const char* what;
    const char* file;  // in the scratch content folder
    std::string text;
    const char* mustSay;
};

// Nested(2) gives {"name": "Deep", "tag": [[]]}: the brackets balance, so depth is the fault and
// not broken syntax.
std::string Nested(int levels) {
    return "{\"name\": \"Deep\", \"tag\": " + std::string(levels, '[') + std::string(levels, ']') + "}";
}
}  // namespace

class HostileContentTest : public EngineFixture {
protected:
    TempContent content;
    // The error loading `file` gives, or empty when it loaded.
    std::string LoadError(const Case& c) {
        // Several cases reuse the name templates/Far.json, so a result cached from an earlier case
        // must not answer for the text written now.
        Resources::ClearCache();
        content.Write(c.file, c.text);
        try {
            std::string f = c.file;
            // Loaders take a bare name, so folder and ".json" are cut off: "templates/Loop.json"
            // has 19 characters, and substr(10, 19 - 15) leaves "Loop". For items the cut is 6 + 5
            // = 11.
            if (f.rfind("templates/", 0) == 0)
                Resources::Load<Template>(f.substr(10, f.size() - 15));
            else if (f.rfind("items/", 0) == 0)
                Resources::Load<DataRecord>(f.substr(6, f.size() - 11));
            else
                PhysicsSettings::Load(content.Path(f));
        } catch (const ContentError& e) {
            return e.what();
        }
        // Hostile content that loads gives an empty message, which contains no expected fragment
        // and so fails the caller's checks. Exceptions other than ContentError are not caught and
        // fail the test as well.
        return "";
    }
};

// Each hostile file is one content error naming the file and the fault, never a crash, a hang or an abort
// further down in the physics engine.
TEST_F(HostileContentTest, HostileFilesAreOneErrorNamingFileAndFault) {
    // A real template under the name the `..` case ends in, so that case is about the path and not
    // about a missing file.
    content.Write("templates/Box.json", R"({"name": "Box"})");
    // The numbers come in two kinds. 1e308 and 1e39 do not fit a float, and 3e38 does but is
    // refused with the same message; 5e4 and 1e5 are ordinary floats that break the limit of their
    // own field.
    const Case cases[] = {
        {"a template among its own children", "templates/Loop.json",
         R"({"name": "Loop", "children": [{"name": "Kid", "children": [{"template": "Loop"}]}]})",
         "template \"Loop\" contains itself among its children"},
        {"a template child at 1e308", "templates/Far.json",
         R"({"name": "Far", "children": [{"name": "Kid", "position": [1e308, 0]}]})", "Kid: position: 1e+308 is out of range"},
        {"a template child at 3e38", "templates/Far.json",
         R"({"name": "Far", "children": [{"name": "Kid", "position": [3e38, 0]}]})", "Kid: position: 3e+38 is out of range"},
        {"a template child at 50000", "templates/Far.json",
         R"({"name": "Far", "children": [{"name": "Kid", "position": [0, 5e4]}]})", "Kid: position: a position must be within 10000"},
        {"a scale of 1e39", "templates/Big.json", R"({"name": "Big", "scale": 1e39})", "scale: 1e+39 is out of range"},
        {"a template naming a missing template", "templates/Lost.json",
         R"({"name": "Lost", "children": [{"template": "Nowhere"}]})", "no template named \"Nowhere\""},
        {"nesting past the depth cap", "templates/Deep.json", Nested(200), "nested deeper than 128 levels"},
        {"a file past the size cap", "templates/Huge.json",
         "{\"name\": \"" + std::string(JsonFile::kMaxBytes, 'x') + "\"}", "larger than 8 MiB"},
        {"gravity of 1e308", "physics.json", R"({"gravity": [0, -1e308]})", "gravity: -1e+308 is out of range"},
        {"gravity of 1e5", "physics.json", R"({"gravity": [0, -1e5]})", "gravity: each part must be within 1000"},
        {"an absolute asset name", "items/Abs.json", R"({"class": "WeaponData", "weaponSprite": "/etc/passwd"})",
         "weaponSprite: asset name \"/etc/passwd\" leaves the content folder"},
        {"an asset name with ..", "items/Up.json", R"({"class": "WeaponData", "left": "../../templates/Box"})",
         "left: asset name \"../../templates/Box\" leaves the content folder"},
    };
    for (const Case& c : cases) {
        std::string err = LoadError(c);
        EXPECT_NE(err.find(c.mustSay), std::string::npos) << c.what << ": '" << err << "'";
        EXPECT_NE(err.find(c.file), std::string::npos) << c.what << ": " << err;
    }
}

// Asset names reach files by path: none may leave the content folder, whatever the file next to it holds.
TEST_F(HostileContentTest, AssetNamesStayInsideTheContentFolder) {
    content.Write("templates/Inside.json", R"({"name": "Inside"})");
    // The process id keeps parallel runs from sharing this file. It lies outside the scratch
    // folder, so the test removes it itself at the end.
    content.Write("../outside-" + std::to_string(::getpid()) + ".json", R"({"name": "Outside"})");
    struct Name {
        std::string name;
        bool safe;
    } names[] = {{"Inside", true},
                 {"weapons/Sword", true},
                 {"/etc/passwd", false},
                 {content.Path("templates/Inside"), false},
                 {"../outside-" + std::to_string(::getpid()), false},
                 {"a/../../b", false},
                 {"a\\b", false},
                 {"", false}};
    // The test writes no weapons/Sword, yet the name counts as safe: SafeName judges the form and
    // not whether a file exists, which is why Exists is asked just for the unsafe names. The full
    // path of Inside is refused although the file is there, and "a/../../b" because it climbs one
    // level above its start.
    for (const Name& n : names) {
        EXPECT_EQ(Resources::SafeName(n.name), n.safe) << n.name;
        if (!n.safe) EXPECT_FALSE(Resources::Exists<Template>(n.name)) << n.name;
    }
    EXPECT_TRUE(Resources::Exists<Template>("Inside"));
    std::remove(content.Path("../outside-" + std::to_string(::getpid()) + ".json").c_str());
}
