/*
 * Checks scene loading end to end: JSON scenes are written to a temporary content folder, loaded
 * by build index, and judged by counting the tagged components alive in the engine. The fixture
 * writes the build list and both scenes before the list is loaded, and tests later rewrite those
 * files to stage an extending or a broken scene. Loads that fail at once are caught as exceptions,
 * while a failing asynchronous load is read from the log.
 */
#include <gtest/gtest.h>

#include "engine/data/SceneManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempContent.h"

using namespace engine;

namespace {
class Marker : public Component {
    REFLECT_TYPE(Marker)
    int id = 0;
    bool keep = false;
    void Awake() override {
        // The flag must already be filled from the scene file when Awake runs, otherwise the
        // object would be destroyed with its scene.
        if (keep) DontDestroyOnLoad(&gameObject());
    }
};
}  // namespace

REFLECT(Marker, Component) { t.Field("id", &Marker::id).Field("keep", &Marker::keep); }

class SceneManagerTest : public EngineFixture {
protected:
    TempContent content;
    std::unique_ptr<SceneManager> scenes;

    void SetUp() override {
        // Position in this list is the build index the tests load by: Menu is 0 and Field is 1.
        content.Write("build.json", R"({"scenes": ["Menu", "Field"]})");
        content.Write("scenes/Menu.json",
                      R"({"objects": [{"name": "Keeper", "components": [{"type": "Marker", "id": 1, "keep": true}]},
                                      {"name": "MenuOnly", "components": [{"type": "Marker", "id": 2}]}]})");
        std::string many;
        // The comma goes before every entry but the first, since JSON allows no trailing comma.
        for (int i = 0; i < 40; ++i) many += std::string(i ? "," : "") + R"({"name": "o)" + std::to_string(i) +
                                             R"(", "components": [{"type": "Marker", "id": 3}]})";
        content.Write("scenes/Field.json", "{\"objects\": [" + many + "]}");
        scenes = std::make_unique<SceneManager>(engine());
        scenes->LoadBuildList();
    }
    // Releases the manager while the engine it was built on still exists.
    void TearDown() override { scenes.reset(); }
    int CountId(int id) {
        int n = 0;
        for (auto* m : engine().FindObjectsOfType<Marker>()) n += m->id == id;
        return n;
    }
};

TEST_F(SceneManagerTest, AsyncLoadBuildsOverFramesWithRisingProgressThenReplacesTheScene) {
    scenes->LoadScene(0);
    // Field has 40 objects, so at 8 nodes a frame the build needs at least 40 / 8 = 5 frames, the
    // bound checked after the loop.
    scenes->nodesPerFrame = 8;
    auto op = scenes->LoadSceneAsync(1);
    EXPECT_EQ(scenes->LoadSceneAsync(1), op);  // a second request joins the running one
    // Starts below zero so that a first progress of 0 passes the comparison.
    float last = -1;
    int frames = 0;
    // The cap turns a load that does not finish into failed expectations instead of a hang.
    while (!op->isDone && frames < 100) {
        EXPECT_EQ(CountId(3), 0) << "objects of a scene still being built are not found";
        EXPECT_EQ(CountId(2), 1) << "the old scene plays on while the new one loads";
        EXPECT_GE(op->progress, last);
        last = op->progress;
        Frames(1);
        ++frames;
    }
    EXPECT_GE(frames, 5);
    EXPECT_FLOAT_EQ(op->progress, 1);
    EXPECT_EQ(CountId(3), 40);
    EXPECT_EQ(CountId(2), 0);
    EXPECT_EQ(CountId(1), 1) << "an object kept across loads survives";
    EXPECT_EQ(scenes->GetActiveScene()->buildIndex(), 1);
}

TEST_F(SceneManagerTest, ABrokenSceneIsReportedAndTheLoadedSceneStays) {
    scenes->LoadScene(0);
    // Replaces the valid Field after the build list was read; the id is a string where an int is
    // expected, so the fault shows up during the load.
    content.Write("scenes/Field.json", R"({"objects": [{"components": [{"type": "Marker", "id": "x"}]}]})");
    auto op = scenes->LoadSceneAsync(1);
    Frames(10);
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(Log::Contains("Field.json"));
    EXPECT_EQ(CountId(2), 1);
    EXPECT_EQ(scenes->GetActiveScene()->buildIndex(), 0);
}

TEST_F(SceneManagerTest, BuildListErrorsNameTheFile) {
    content.Write("build.json", R"({"scenes": ["Menu", "Missing"]})");
    try {
        scenes->LoadBuildList();
        ADD_FAILURE() << "a build list naming a missing scene loaded";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("Missing"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("build.json"), std::string::npos) << e.what();
    }
}

TEST_F(SceneManagerTest, AnExtendingScenePatchesAddsAndRemovesTheBaseObjects) {
    content.Write("scenes/Field.json", R"({"objects": [
        {"name": "A", "components": [{"type": "Marker", "id": 10}], "children": [{"name": "Deep", "components": [{"type": "Marker", "id": 11}]}]},
        {"name": "B", "components": [{"type": "Marker", "id": 12}]}]})");
    content.Write("scenes/Menu.json", R"({"extend": "Field",
        "objects": [{"name": "A", "components": [{"type": "Marker", "id": 20}]}, {"name": "B", "remove": true},
                    {"name": "C", "components": [{"type": "Marker", "id": 21}]}],
        "override": {"A/Deep": {"components": [{"type": "Marker", "id": 22}]}}})");
    scenes->LoadScene(0);
    EXPECT_EQ(CountId(20), 1);
    EXPECT_EQ(CountId(22), 1) << "a path override reaches a child";
    EXPECT_EQ(CountId(21), 1);
    // Counts cannot be negative, so a zero sum means all three old ids are gone: 10 became 20, 11
    // became 22, and 12 went with B.
    EXPECT_EQ(CountId(10) + CountId(11) + CountId(12), 0);
    for (auto [text, fault] : {std::pair{R"({"extend": "Nowhere"})", "no scene named \"Nowhere\""},
                               std::pair{R"({"extend": "Menu"})", "cycle"},
                               std::pair{R"({"extend": "Field", "override": {"Z": {}}})", "no object at this path"}}) {
        // Index 0 still means Menu, so each faulty text is read by the next load; the second one
        // extends itself, the shortest cycle.
        content.Write("scenes/Menu.json", text);
        try {
            scenes->LoadScene(0);
            ADD_FAILURE() << text;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(fault), std::string::npos) << e.what();
        }
    }
}
