/*
 * Loads physics settings from the default file and from broken ones written on the spot. The first
 * test checks a few layer pairs, gravity and the continuous setting. The second feeds faulty texts
 * to the world's loader and requires an error naming both the file and the fault.
 */
#include "engine/physics/PhysicsSettings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Layers.h"
#include "engine/data/Reflection.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/PhysicsFixture.h"

using namespace engine;
namespace fs = std::filesystem;

class PhysicsSettingsTest : public PhysicsFixture {
protected:
    // The process id keeps test processes running side by side from overwriting each other's file.
    // Within one process the name stays the same, so a new text replaces the last and one removal
    // at the end is enough.
    std::string Write(const std::string& text) {
        fs::path p = fs::temp_directory_path() / ("physics-" + std::to_string(::getpid()) + ".json");
        std::ofstream(p) << text;
        file_ = p.string();
        return file_;
    }
    ~PhysicsSettingsTest() override {
        if (!file_.empty()) fs::remove(file_);
    }
    std::string file_;
};

TEST_F(PhysicsSettingsTest, TheShippedFileSetsTheTeamRules) {
    PhysicsSettings s = PhysicsSettings::Load(PhysicsWorld::DefaultSettingsFile());
    EXPECT_EQ(Layers::NameToLayer("Ground"), 10);
    EXPECT_TRUE(s.LayersCollide(10, 6));
    EXPECT_TRUE(s.LayersCollide(0, 9));
    EXPECT_FALSE(s.LayersCollide(5, 0));
    EXPECT_FALSE(s.LayersCollide(8, 9));
    EXPECT_FALSE(s.continuousPhysics) << "projectiles sweep their steps instead";
    EXPECT_FLOAT_EQ(s.gravity.y, -9.81f);
}

TEST_F(PhysicsSettingsTest, BrokenFileNamesTheFileAndTheFault) {
    struct Case {
        const char* text;
        const char* fault;
    };
    // The fault is matched as a part of the message, so the wording around it may change. Layer 40
    // fails because layers run from 0 to 31; 1e9 is a whole number but above the limit of 100.
    const Case cases[] = {
        {"{\"rules\": [", "not valid JSON"},
        {"{\"rules\": [{\"a\": \"RedBody\", \"b\": \"Nowhere\", \"collide\": false, \"notes\": \"x\"}]}",
         "rules: [0]: unknown layer name \"Nowhere\""},
        {"{\"rules\": [{\"a\": 6, \"b\": 7, \"collide\": false}]}", "needs \"notes\""},
        {"{\"rules\": [{\"a\": 6, \"b\": 40, \"collide\": true, \"notes\": \"x\"}]}", "0..31"},
        {"{\"layers\": [{\"index\": 3}]}", "layers: [0]"},
        {"{\"gravity\": 9.81}", "gravity"},
        {"{\"gravty\": [0, 1]}", "unknown field \"gravty\""},
        {"{\"velocityIterations\": 0}", "velocityIterations: expected a whole number from 1 to 100"},
        {"{\"positionIterations\": 2.5}", "positionIterations: expected a whole number"},
        {"{\"velocityIterations\": 1e9}", "velocityIterations: expected a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string file = Write(c.text);
        try {
            physics().LoadSettings(file);
            // Reached when loading did not throw; without it an accepted broken file would pass
            // unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find(file), std::string::npos) << what;
            EXPECT_NE(what.find(c.fault), std::string::npos) << what;
        }
    }
}
