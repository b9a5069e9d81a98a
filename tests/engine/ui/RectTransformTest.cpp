/*
 * Checks how anchors, pivot, offset and size become an absolute rectangle, with y growing
 * downwards. The tests build small trees through the fixture, write the fields directly and read
 * rect() with no frame in between, so a rect has to be current at the moment it is read. The later
 * tests add scale and a row layout on top of the same arithmetic, and the last one follows a rect
 * into the canvas's draw commands.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/ui/HorizontalLayoutGroup.h"
#include "tests/engine/ui/UIFixture.h"

namespace {
using engine::UIRect;
using engine::Vec2;
using engine::Vec3;

class RectTransformTest : public UIFixture {};

// The checks are non-fatal, so one wrong edge still lets the other three report.
void ExpectRect(const UIRect& got, const UIRect& want) {
    EXPECT_FLOAT_EQ(got.x, want.x);
    EXPECT_FLOAT_EQ(got.y, want.y);
    EXPECT_FLOAT_EQ(got.w, want.w);
    EXPECT_FLOAT_EQ(got.h, want.h);
}

struct LayoutCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    UIRect want;  // inside a parent at (100, 50) sized 400 x 200
};

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRect) {
    // Size is the anchor span times the parent size, plus sizeDelta; the pivot point then lands on
    // the anchor point plus anchoredPosition. Bottom-right: the anchor is at x = 100 + 400 = 500,
    // the pivot at 495, the left edge at 495 - 50 = 445. Inset: the width is 400 - 20 = 380 around
    // the centre x = 300, so the left edge is 300 - 190 = 110.
    const LayoutCase cases[] = {
        {"centred point anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 40}, {260, 130, 80, 40}},
        {"top-left, pivot top-left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 30}, {110, 70, 50, 30}},
        {"bottom-right, pivot bottom-right", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 30}, {445, 215, 50, 30}},
        {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50, 400, 200}},
        {"stretch with inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {110, 55, 380, 190}},
        {"horizontal stretch at top", {0, 0}, {1, 0}, {0.5f, 0}, {0, 8}, {0, 60}, {100, 58, 400, 60}},
        {"pivot offsets a point anchor", {0.25f, 1}, {0.25f, 1}, {1, 0}, {0, 0}, {40, 20}, {160, 250, 40, 20}},
    };
    engine::GameObject* canvas = MakeCanvas();
    engine::GameObject* parent = MakeRect("Parent", canvas, {100, 50}, {400, 200});
    engine::GameObject* child = MakeRect("Child", parent, {0, 0}, {0, 0});
    auto* rt = child->GetComponent<engine::RectTransform>();
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one child, so each must set all five fields; one left out would keep the
        // value of the case before.
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.anchoredPosition;
        rt->sizeDelta = c.sizeDelta;
        ExpectRect(rt->rect(), c.want);
    }
}

TEST_F(RectTransformTest, CanvasIsTheRootRectEvenWithoutAParentRect) {
    engine::GameObject* canvas = MakeCanvas();
    engine::GameObject* loose = Make("Loose", &canvas->transform());  // no RectTransform: passes the canvas on
    engine::GameObject* child = MakeRect("Child", loose, {0, 0}, {0, 0});
    auto* rt = child->GetComponent<engine::RectTransform>();
    // anchorMin is still (0, 0) from MakeRect, so this alone stretches the child over the whole
    // root.
    rt->anchorMax = {1, 1};
    ExpectRect(rt->rect(), {0, 0, 1280, 720});
}

TEST_F(RectTransformTest, ScaleAppliesAroundThePivotAndReachesChildren) {
    engine::GameObject* canvas = MakeCanvas();
    engine::GameObject* button = MakeRect("Button", canvas, {100, 100}, {100, 40});
    auto* rt = button->GetComponent<engine::RectTransform>();
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = {150, 120};  // centre at (150, 120)
    engine::GameObject* label = MakeRect("Label", button, {0, 0}, {0, 0});
    label->GetComponent<engine::RectTransform>()->anchorMax = {1, 1};

    // Around the fixed centre (150, 120) the width becomes 200 and the height 20: x = 150 - 100 =
    // 50, y = 120 - 10 = 110. The label keeps its own scale and must still report the same area.
    button->transform().SetLocalScale({2, 0.5f, 1});
    ExpectRect(rt->rect(), {50, 110, 200, 20});
    ExpectRect(label->GetComponent<engine::RectTransform>()->rect(), {50, 110, 200, 20});

    button->transform().SetLocalScale({-1, 1, 1});  // mirrored: same place, positive size
    ExpectRect(rt->rect(), {100, 100, 100, 40});
}

TEST_F(RectTransformTest, LayoutGroupPlacesChildrenBySiblingOrder) {
    engine::GameObject* canvas = MakeCanvas();
    engine::GameObject* row = MakeRect("Row", canvas, {100, 600}, {0, 100});
    auto* group = row->AddComponent<engine::HorizontalLayoutGroup>();
    group->spacing = 10;
    group->paddingLeft = 5;
    group->paddingRight = 7;
    group->paddingTop = 20;  // padded area 620..700: children centred on y = 660
    group->fitWidthToChildren = true;
    engine::GameObject* a = MakeRect("A", row, {999, 999}, {50, 40});  // own position ignored in a row
    engine::GameObject* b = MakeRect("B", row, {0, 0}, {80, 60});
    engine::GameObject* hidden = MakeRect("Hidden", row, {0, 0}, {500, 10});
    // If the inactive child took part, its 500 pixels and an extra gap would shift C and widen the
    // row.
    hidden->SetActive(false);
    engine::GameObject* c = MakeRect("C", row, {0, 0}, {30, 20});
    auto rectOf = [](engine::GameObject* go) { return go->GetComponent<engine::RectTransform>()->rect(); };

    // Each x is the previous right edge plus the spacing: 100 + 5 = 105, 105 + 50 + 10 = 165, 165
    // + 80 + 10 = 255. Each y is 660 minus half the child's height.
    ExpectRect(rectOf(a), {105, 640, 50, 40});
    ExpectRect(rectOf(b), {165, 630, 80, 60});
    ExpectRect(rectOf(c), {255, 650, 30, 20});
    EXPECT_FLOAT_EQ(rectOf(row).w, 5 + 50 + 10 + 80 + 10 + 30 + 7);

    // Now C leads at 105, A follows at 105 + 30 + 10 = 145 and B at 145 + 50 + 10 = 205.
    c->transform().SetSiblingIndex(0);
    ExpectRect(rectOf(c), {105, 650, 30, 20});
    ExpectRect(rectOf(a), {145, 640, 50, 40});
    ExpectRect(rectOf(b), {205, 630, 80, 60});

    // The canvas draws what the rects say.
    std::vector<engine::UIDrawCommand> out;
    c->AddComponent<engine::Image>();
    canvas->GetComponent<engine::Canvas>()->CollectDrawCommands(out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_FLOAT_EQ(out[0].x, 105);
    EXPECT_FLOAT_EQ(out[0].y, 650);
}

}  // namespace
