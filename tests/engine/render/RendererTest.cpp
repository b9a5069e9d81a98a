/*
 * Draws small scenes off screen and compares single canvas pixels, texture counts and a saved
 * screenshot with values worked out by hand. A test places sprites, lines or UI commands, runs a
 * frame so the renderer draws them, then reads pixels back through the fixture. The fixture's
 * camera maps world (x, y) to canvas (640 + 100x, 360 - 100y), and the expected positions rest on
 * that unless a test moves or zooms the camera. Field changes show from the next drawn frame, so
 * each change is followed by a new frame before pixels are read.
 */
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/LineRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/UIDrawCommand.h"
#include "tests/engine/render/RenderFixture.h"

namespace {
using engine::Vec2;
using engine::Vec3;

class RendererTest : public RenderFixture {};

// The camera shows world (0, 0) at canvas (640, 360), 100 px per unit, y up.
TEST_F(RendererTest, SpriteLandsOnItsWorldSquare) {
    AddSprite("test/red", {2, 1});  // covers canvas x 790..890, y 210..310
    Frames(1);
    // The probes sit 3 or 4 px inside or outside the edges, so rounding at the border itself can't
    // decide the result.
    EXPECT_EQ(Pixel(840, 260), kRed);
    EXPECT_EQ(Pixel(793, 213), kRed);
    EXPECT_EQ(Pixel(887, 307), kRed);
    EXPECT_EQ(Pixel(786, 260), kBackground);
    EXPECT_EQ(Pixel(894, 260), kBackground);
    EXPECT_EQ(Pixel(840, 206), kBackground);
    EXPECT_EQ(Pixel(840, 314), kBackground);
    EXPECT_EQ(Pixel(640, 360), kBackground);
}

TEST_F(RendererTest, CameraPositionMovesThePicture) {
    AddSprite("test/red", {2, 1});
    // Moving the camera onto the sprite brings it to the canvas centre, and its former place at
    // (840, 260) now shows empty world at (4, 2).
    camera_->transform().SetPosition({2, 1});
    EXPECT_EQ(PixelAfterFrame(640, 360), kRed);
    EXPECT_EQ(Pixel(840, 260), kBackground);
}

// The halves sprite is red on its left, green on its right; each case says which side shows at canvas x 615.
struct MirrorCase {
    const char* name;
    bool flipX;
    float parentScaleX;
    float rotation;
    // Colour expected at x 615, which is 25 px in from the sprite's left edge at 590, the middle
    // of its left half.
    uint32_t leftQuarter;
};

// RendererTest already derives from the gtest Test class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class SpriteMirrorTest : public RendererTest, public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(SpriteMirrorTest, ShowsTheRightSide) {
    const MirrorCase& c = GetParam();
    engine::GameObject* parent = Make("Parent");
    parent->transform().SetLocalScale({c.parentScaleX, 1, 1});
    // The sprite is centred on the parent's origin, so mirroring or turning swaps its halves
    // without moving it off x 590..690.
    engine::SpriteRenderer* sr = AddSprite("test/halves", {0, 0}, &parent->transform());
    sr->flipX = c.flipX;
    sr->transform().SetLocalRotation(c.rotation);
    Frames(1);
    EXPECT_EQ(Pixel(615, 360), c.leftQuarter) << c.name;
    EXPECT_EQ(Pixel(665, 360), c.leftQuarter == kRed ? kGreen : kRed) << c.name;
}

// Two mirrorings cancel out, which is why flipX under a mirrored parent expects the same red as
// the plain case.
INSTANTIATE_TEST_SUITE_P(Cases, SpriteMirrorTest,
                         ::testing::Values(MirrorCase{"plain", false, 1, 0, RenderFixture::kRed},
                                           MirrorCase{"flipX", true, 1, 0, RenderFixture::kGreen},
                                           MirrorCase{"mirrored parent", false, -1, 0, RenderFixture::kGreen},
                                           MirrorCase{"flipX under mirrored parent", true, -1, 0, RenderFixture::kRed},
                                           MirrorCase{"half turn", false, 1, 180, RenderFixture::kGreen}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             // gtest accepts only letters, digits and underscores in parameter
                             // names, so "mirrored parent" becomes "mirrored_parent".
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST_F(RendererTest, QuarterTurnPutsTheLeftHalfAtTheBottom) {
    // A positive angle turns counter-clockwise with y up: the red half goes from -x to -y, which
    // is a larger y on the canvas.
    AddSprite("test/halves", {0, 0})->transform().SetLocalRotation(90);
    Frames(1);
    EXPECT_EQ(Pixel(640, 385), kRed);    // below the centre on the canvas
    EXPECT_EQ(Pixel(640, 335), kGreen);  // above
}

TEST_F(RendererTest, SortingOrderDecidesOverlapAndTiesGoToTheLaterObject) {
    engine::SpriteRenderer* red = AddSprite("test/red", {0, 0});
    engine::SpriteRenderer* green = AddSprite("test/green", {0.5f, 0});  // overlap: canvas x 640..690
    EXPECT_EQ(PixelAfterFrame(665, 360), kGreen) << "equal orders: creation order";
    red->sortingOrder = 1;
    EXPECT_EQ(PixelAfterFrame(665, 360), kRed);
    green->sortingOrder = 2;
    EXPECT_EQ(PixelAfterFrame(665, 360), kGreen);
}

TEST_F(RendererTest, DisabledRendererAndInactiveObjectDrawNothing) {
    engine::SpriteRenderer* sr = AddSprite("test/red", {0, 0});
    // The component switch and the object switch are tried separately; the component is enabled
    // again first, so the second check depends on the inactive object alone.
    sr->SetEnabled(false);
    EXPECT_EQ(PixelAfterFrame(640, 360), kBackground);
    sr->SetEnabled(true);
    sr->gameObject().SetActive(false);
    EXPECT_EQ(PixelAfterFrame(640, 360), kBackground);
}

TEST_F(RendererTest, TexturesAreReusedAcrossFramesAndZoomsWithinABucket) {
    AddSprite("test/red", {0, 0});
    AddSprite("test/red", {-2, 0});
    camera_->orthographicSize = 3.5f;  // 103 px per unit: the bucket of 1.0..1.19 times the SVG size
    Frames(5);
    // Two sprites over five frames share a single rasterised texture.
    EXPECT_EQ(renderer_->textures().rasterCount(), 1);
    EXPECT_EQ(renderer_->textures().size(), 1u);
    camera_->orthographicSize = 3.2f;  // 112 px per unit: same bucket
    Frames(2);
    EXPECT_EQ(renderer_->textures().rasterCount(), 1);
    // 720 / (2 * 1.75) is about 206 px per unit, outside the bucket used so far, so one more
    // raster is made.
    camera_->orthographicSize = 1.75f;  // twice the size: a finer texture
    Frames(2);
    EXPECT_EQ(renderer_->textures().rasterCount(), 2);
    EXPECT_EQ(Pixel(640, 360), kRed);
}

TEST_F(RendererTest, LostRenderTargetsAreRasterisedAgain) {
    AddSprite("test/red", {0, 0});
    Frames(2);
    SDL_Event reset{};
    reset.type = SDL_RENDER_TARGETS_RESET;
    // The event is handed straight to the renderer. The count of 2 below is the first raster plus
    // the one made again after the reset.
    renderer_->HandleEvent(reset);
    EXPECT_EQ(PixelAfterFrame(640, 360), kRed);
    EXPECT_EQ(renderer_->textures().rasterCount(), 2);
}

TEST_F(RendererTest, OffCanvasSpritesAreNotRasterised) {
    // World x 20 maps to canvas x 2640, far right of the 1280 px canvas; the zero raster count
    // shows that no texture is made for a sprite that isn't drawn.
    AddSprite("test/red", {20, 0});
    Frames(1);
    EXPECT_EQ(renderer_->textures().rasterCount(), 0);
    EXPECT_EQ(renderer_->spritesDrawn(), 0);
}

TEST_F(RendererTest, LineRendererDrawsItsWidthInWorldOrLocalSpace) {
    engine::GameObject* go = Make("Line");
    auto* line = go->AddComponent<engine::LineRenderer>();
    // On the canvas the line runs from x 540 to 740 and, being 20 px wide, from y 350 to 370. So
    // 368 is inside, 374 outside, and x 760 lies past its end.
    line->points = {{-1, 0}, {1, 0}};
    line->width = 0.2f;
    line->color = {1, 0, 0, 1};
    Frames(1);
    EXPECT_EQ(Pixel(640, 360), kRed);
    EXPECT_EQ(Pixel(640, 368), kRed);
    EXPECT_EQ(Pixel(640, 374), kBackground);
    EXPECT_EQ(Pixel(760, 360), kBackground);

    go->transform().SetLocalPosition({0, 1});
    EXPECT_EQ(PixelAfterFrame(640, 360), kRed) << "world space ignores the transform";
    // The same points now follow the object, which sits one unit up, so the line moves from y 360
    // to y 260.
    line->useWorldSpace = false;
    EXPECT_EQ(PixelAfterFrame(640, 360), kBackground);
    EXPECT_EQ(Pixel(640, 260), kRed);
}

// A stand-in canvas: draws what it was given, at its sorting order.
class TestCanvas : public engine::Component, public engine::UIDrawSource {
public:
    int order = 0;
    std::vector<engine::UIDrawCommand> commands;
    int sortingOrder() const override { return order; }
    // Appends, so commands already in the list stay in front of these.
    void CollectDrawCommands(std::vector<engine::UIDrawCommand>& out) const override {
        out.insert(out.end(), commands.begin(), commands.end());
    }
};

// Takes the top-left corner and size in canvas pixels. The kind keeps its default, a plain filled
// rectangle; tests that want a sprite or text set it afterwards.
engine::UIDrawCommand Rect(float x, float y, float w, float h, engine::Color c) {
    engine::UIDrawCommand cmd;
    cmd.x = x, cmd.y = y, cmd.w = w, cmd.h = h, cmd.color = c;
    return cmd;
}

TEST_F(RendererTest, UIDrawsOverTheWorldInCanvasPixelsBySortingOrder) {
    // Far above the UI orders 0 and 5 used below, yet the UI must still cover it: sorting orders
    // don't mix the world with the UI.
    AddSprite("test/red", {0, 0})->sortingOrder = 1000;
    auto* low = Make("UI low")->AddComponent<TestCanvas>();
    auto* high = Make("UI high")->AddComponent<TestCanvas>();
    high->order = 5;
    high->commands = {Rect(600, 300, 20, 20, {0, 1, 0, 1})};
    low->commands = {Rect(600, 300, 100, 100, {1, 1, 1, 1})};
    Frames(1);
    EXPECT_EQ(Pixel(610, 310), kGreen);
    EXPECT_EQ(Pixel(650, 350), 0xffffffu);
    EXPECT_EQ(Pixel(595, 360), kRed);  // world outside the UI rect
}

TEST_F(RendererTest, UISpritesAndTextAreDrawn) {
    auto* ui = Make("UI")->AddComponent<TestCanvas>();
    engine::UIDrawCommand sprite = Rect(100, 100, 40, 40, {1, 1, 1, 1});
    sprite.kind = engine::UIDrawCommand::Kind::Sprite;
    sprite.sprite = engine::Resources::Load<engine::Sprite>("test/green");
    engine::UIDrawCommand text = Rect(300, 100, 400, 60, {1, 1, 1, 1});
    text.kind = engine::UIDrawCommand::Kind::Text;
    text.text = "MMMMMMMM";
    text.fontSize = 48;
    ui->commands = {sprite, text};
    Frames(1);
    EXPECT_EQ(Pixel(120, 120), kGreen);
    int lit = 0;
    // Samples 200 points along the middle row of the 60 px high text box and counts those that
    // differ from the background.
    for (int x = 300; x < 700; x += 2) lit += Pixel(x, 130) != kBackground;
    EXPECT_GT(lit, 20) << "the text left no mark";
    EXPECT_EQ(Pixel(310, 130), kBackground) << "centred text starts further in";
}

TEST_F(RendererTest, TextLongerThanItsBoxShrinksToFitIt) {
    auto* ui = Make("UI")->AddComponent<TestCanvas>();
    engine::UIDrawCommand text = Rect(500, 100, 200, 60, {1, 1, 1, 1});
    text.kind = engine::UIDrawCommand::Kind::Text;
    text.text = "MMMMMMMMMMMMMMMM";
    text.fontSize = 48;
    ui->commands = {text};
    Frames(1);
    int inside = 0, outside = 0;
    // Scans the rows of the box from 200 px left of it to 200 px right of it, so text spilling
    // over either side is counted as outside.
    for (int y = 100; y < 160; y += 2)
        for (int x = 300; x < 900; x += 2) ((x >= 500 && x < 700) ? inside : outside) += Pixel(x, y) != kBackground;
    EXPECT_GT(inside, 20) << "the text is still drawn";
    EXPECT_EQ(outside, 0) << "and stays in its box";
}

TEST_F(RendererTest, ScreenshotIsThe1280x720Frame) {
    AddSprite("test/red", {0, 0});
    Frames(1);
    std::string file = (dir_ / "shot.png").string();
    ASSERT_TRUE(renderer_->SaveScreenshot(file));
    SDL_Surface* png = IMG_Load(file.c_str());
    // IMG_Load returns null on failure, and the lines below dereference the result.
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 1280);
    EXPECT_EQ(png->h, 720);
    // The loader picks the surface format from the file; converting to ARGB8888 lets four bytes be
    // read as 0xAARRGGBB.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
    uint32_t centre, corner;
    // Rows are stepped by pitch, since a surface may pad them beyond width * 4 bytes.
    std::memcpy(&centre, static_cast<uint8_t*>(argb->pixels) + 360 * argb->pitch + 640 * 4, 4);
    std::memcpy(&corner, argb->pixels, 4);
    EXPECT_EQ(centre & 0xffffff, kRed);
    EXPECT_EQ(corner & 0xffffff, kBackground);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(png);
}

TEST_F(RendererTest, UnwritableScreenshotPathIsOneErrorNotACrash) {
    Frames(1);
    EXPECT_FALSE(renderer_->SaveScreenshot((dir_ / "no-such-folder" / "shot.png").string()));
    int errors = 0;
    // Counts every error line in the log, so an error logged by the frame before would also fail
    // the test.
    for (const auto& line : engine::Log::Lines()) errors += line.level == engine::Log::Level::Error;
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(engine::Log::Contains("no-such-folder"));
}

TEST_F(RendererTest, NoCameraDrawsBlackAndNoWorld) {
    AddSprite("test/red", {0, 0});
    // The background colour belongs to the camera, so its loss gives black instead of blue.
    // camera_ dangles from here on and must not be used again in this test.
    engine_->DestroyImmediate(&camera_->gameObject());
    EXPECT_EQ(PixelAfterFrame(640, 360), 0x000000u);
}

}  // namespace
