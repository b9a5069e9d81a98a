#include <gtest/gtest.h>
#include <box2d/box2d.h>

#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "tests/support/GameFixture.h"

using namespace engine;

namespace {
struct Counts {
    size_t objects, bodies, joints, textures, sounds;
    bool operator==(const Counts&) const = default;
};
std::string Show(const Counts& c) {
    return std::to_string(c.objects) + " objects, " + std::to_string(c.bodies) + " bodies, " +
           std::to_string(c.joints) + " joints, " + std::to_string(c.textures) + " textures, " +
           std::to_string(c.sounds) + " sounds";
}
}  // namespace

// Loading the battle scene, the menu and back (and every scene of the build list) over and over: after
// the first cycle the live objects, physics bodies and joints, textures and sounds return to the same
// counts every time, so nothing leaks from one scene to the next.
class SceneCyclingTest : public GameFixture {
protected:
    std::unique_ptr<AudioSystem> audio = std::make_unique<AudioSystem>(true);
    std::unique_ptr<Renderer> renderer = std::make_unique<Renderer>(engine());
    ~SceneCyclingTest() override {
        renderer.reset();  // the renderer unplugs from the engine it was made for
        engine_.reset();
    }
    void Load(int index) {
        scenes.LoadScene(index);
        Frames(3);  // starts run, drawing makes the textures, end-of-frame removals happen
    }
    Counts Now() {
        return {engine().objectCount(), static_cast<size_t>(physics().world().GetBodyCount()),
                static_cast<size_t>(physics().world().GetJointCount()), renderer->textures().size(),
                audio->chunkCount()};
    }
};

TEST_F(SceneCyclingTest, TwoHundredCyclesThroughEveryScene) {
    constexpr int kCycles = 200;
    const int sceneCount = scenes.sceneCountInBuildSettings();
    ASSERT_GE(sceneCount, 2);
    Counts first{};
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        Load(1);
        Load(0);
        for (int i = 2; i < sceneCount; ++i) Load(i);
        Load(1);
        Counts now = Now();
        if (cycle == 0) first = now;
        ASSERT_EQ(now, first) << "cycle " << cycle << ": " << Show(now) << " against " << Show(first);
    }
    std::printf("after %d cycles: %s\n", kCycles, Show(first).c_str());
}
