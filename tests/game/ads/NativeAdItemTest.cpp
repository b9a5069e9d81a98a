#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/ads/NativeAdItem.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

class NativeAdItemTest : public EngineFixture {};

// The picture's width follows its proportions (44 x 40, 40 x 16, 520 x 120), up to four times its height
// (400 x 64 and 800 x 24 stop there); without a picture the view keeps its scale.
TEST_F(NativeAdItemTest, ThePictureKeepsItsProportionsUpToFourToOne) {
    struct Case {
        const char* sprite;
        float width;
    } cases[] = {{"equipment/satchel", 1.1f}, {"ui/health_track", 2.5f}, {"ui/banner_blue", 4.0f},
                 {"ui/toast", 4.0f}, {"ui/war_bar", 4.0f}, {"", 0.5f}};
    for (const Case& c : cases) {
        GameObject* go = Make("Ad");
        auto* view = go->AddComponent<NativeAdItem>();
        view->img = Make("Picture", &go->transform())->AddComponent<Image>();
        view->img->sprite = AssetRef<Sprite>(c.sprite);
        view->img->transform().SetLocalScale({0.5f, 0.5f, 1});
        Frames(1);
        Vec3 scale = view->img->transform().localScale();
        if (*c.sprite) {
            EXPECT_NEAR(scale.x, c.width, 1e-4f) << c.sprite;
            EXPECT_EQ(scale.y, 1.0f) << c.sprite;
        } else {
            EXPECT_EQ(scale.x, 0.5f);
            EXPECT_EQ(scale.y, 0.5f);
        }
        Destroy(go);
        Frames(1);
    }
}
