/*
 * Checks which draw commands a canvas hands out, in what order and with what alpha, without
 * drawing anything. The tests build a small object tree, call the canvas's collection directly and
 * inspect the returned list. Since no frame runs in between, changes to alpha or to the active
 * state must show in the very next collection.
 */
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"

namespace {
using engine::GameObject;
using engine::UIDrawCommand;

class CanvasTest : public UIFixture {
protected:
    // Starts from an empty list on each call, so sizes and indexes refer to this canvas alone. The
    // object must carry a Canvas, as the result of GetComponent is used unchecked.
    std::vector<UIDrawCommand> Draw(GameObject* canvas) {
        std::vector<UIDrawCommand> out;
        canvas->GetComponent<engine::Canvas>()->CollectDrawCommands(out);
        return out;
    }
};

TEST_F(CanvasTest, DrawsActiveGraphicsParentsFirstWithGroupAlpha) {
    GameObject* canvas = MakeCanvas();
    GameObject* panel = MakeImage("Panel", canvas, {0, 0}, {300, 200});
    panel->GetComponent<engine::Image>()->color = {1, 0, 0, 0.8f};
    auto* outer = panel->AddComponent<engine::CanvasGroup>();
    outer->alpha = 0.5f;
    GameObject* inner = MakeRect("Inner", panel, {10, 10}, {100, 50});
    inner->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    auto* label = inner->AddComponent<engine::Text>();
    label->text = "Fight";
    label->alignment = engine::TextAlignment::Left;
    // Neither an inactive object nor a disabled image yields a command: of the five graphics in
    // the tree, three are left.
    MakeImage("Hidden", panel, {0, 0}, {10, 10})->SetActive(false);
    MakeImage("Off", panel, {0, 0}, {10, 10})->GetComponent<engine::Image>()->SetEnabled(false);
    MakeImage("After", canvas, {0, 0}, {10, 10});

    auto out = Draw(canvas);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].kind, UIDrawCommand::Kind::Rect);
    EXPECT_FLOAT_EQ(out[0].color.a, 0.8f * 0.5f);
    EXPECT_FLOAT_EQ(out[0].color.r, 1);
    EXPECT_EQ(out[1].kind, UIDrawCommand::Kind::Text);
    EXPECT_EQ(out[1].text, "Fight");
    EXPECT_EQ(out[1].align, -1);
    // Nested groups multiply: 0.5 * 0.5 = 0.25 for the text, while the panel has its own 0.8 times
    // the outer 0.5.
    EXPECT_FLOAT_EQ(out[1].color.a, 0.25f);
    EXPECT_FLOAT_EQ(out[1].x, 10);
    EXPECT_FLOAT_EQ(out[2].color.a, 1);  // a sibling after the group is not faded

    // Fully faded graphics still yield their commands, with alpha 0, so the indexes below stay
    // valid.
    outer->alpha = 0;
    out = Draw(canvas);
    EXPECT_FLOAT_EQ(out[0].color.a, 0);
    EXPECT_FLOAT_EQ(out[1].color.a, 0);
}

TEST_F(CanvasTest, InactiveCanvasDrawsNothingAndNestedCanvasDrawsItself) {
    GameObject* canvas = MakeCanvas();
    auto* group = canvas->AddComponent<engine::CanvasGroup>();
    group->alpha = 0.5f;
    MakeImage("Own", canvas, {0, 0}, {10, 10});
    GameObject* nested = Make("Nested", &canvas->transform());
    nested->AddComponent<engine::Canvas>()->sortOrder = 3;
    MakeImage("Popup", nested, {0, 0}, {10, 10});

    // The popup belongs to the nested canvas and is left out of the outer list.
    EXPECT_EQ(Draw(canvas).size(), 1u);
    auto popup = Draw(nested);
    ASSERT_EQ(popup.size(), 1u);
    EXPECT_FLOAT_EQ(popup[0].color.a, 0.5f);  // groups above a nested canvas still fade it
    canvas->SetActive(false);
    EXPECT_TRUE(Draw(canvas).empty());
}

}  // namespace
