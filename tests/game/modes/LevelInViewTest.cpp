#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/data/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasSize.h"
#include "game/PrefKeys.h"
#include "game/modes/dungeon/DungeonLevel.h"
#include "game/modes/dungeon/LevelManager.h"
#include "tests/support/GameFixture.h"
#include "tests/support/TempDataFolder.h"

using namespace engine;

namespace {

// The canvas x of a world box's left and right edges under the scene's camera.
struct ScreenSpan {
    float left = 1e9f, right = -1e9f;
};

ScreenSpan RedArmySpan(b2World& world, const Camera& camera) {
    ScreenSpan span;
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() != b2_dynamicBody || b->GetPosition().x <= 0) continue;  // scenery, or not red's side
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                b2AABB box;
                f->GetShape()->ComputeAABB(&box, b->GetTransform(), child);
                span.left = std::min(span.left, camera.WorldToScreenPoint({box.lowerBound.x, box.lowerBound.y}).x);
                span.right = std::max(span.right, camera.WorldToScreenPoint({box.upperBound.x, box.upperBound.y}).x);
            }
    }
    return span;
}

}  // namespace

class LevelInViewTest : public GameFixture {
protected:
    TempDataFolder data;
};

// A player sees the whole red army of a level before pressing Fight, war machines included, without
// panning the camera.
TEST_F(LevelInViewTest, EveryLevelsRedArmyStandsInsideTheOpeningView) {
    for (int level = 0;; ++level) {
        PlayerPrefs::SetInt(PrefKeys::level, level);
        PlayerPrefs::SetInt(LevelManager::UNLOCKEDLEVEL, level);
        scenes.LoadScene(2);
        ASSERT_NE(LevelManager::Instance.get(), nullptr);
        if (level >= static_cast<int>(LevelManager::Instance->levels.size())) {
            EXPECT_GT(level, 0) << "the dungeon has no levels";
            break;
        }
        Frames(static_cast<int>(60 * LevelManager::kActivateDelay) + 5);
        DungeonLevel* built = LevelManager::Instance->currentDungeonLevel();
        ASSERT_NE(built, nullptr) << "level " << level;
        // Members join one every fifth of a second after the level has settled.
        Frames(static_cast<int>(60 * (LevelManager::kSettleTime + 0.2f * static_cast<float>(built->actors.size()))) + 60);
        Camera* camera = Camera::main();
        ASSERT_NE(camera, nullptr);
        ScreenSpan span = RedArmySpan(physics().world(), *camera);
        std::string what = "level " + std::to_string(level + 1);
        ASSERT_LT(span.left, span.right) << what << " shows no red army";
        EXPECT_GE(span.left, 0.0f) << what;
        EXPECT_LE(span.right, static_cast<float>(CanvasSize::kWidth)) << what << ": the red army reaches past the right edge";
    }
}
