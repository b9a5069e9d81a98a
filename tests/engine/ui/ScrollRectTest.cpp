#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "tests/engine/ui/UIFixture.h"

namespace {
using engine::GameObject;
using engine::ScrollMovement;
using engine::TouchPhase;

// A 400-pixel viewport over a row of ten 100-pixel buttons: the content's x may run from -600 to 0.
class ScrollRectTest : public UIFixture {
protected:
    ScrollRectTest() {
        GameObject* view = MakeImage("View", canvas, {0, 600}, {400, 100});
        scroll = view->AddComponent<engine::ScrollRect>();
        GameObject* row = MakeRect("Content", view, {0, 0}, {0, 100});
        row->AddComponent<engine::HorizontalLayoutGroup>()->fitWidthToChildren = true;
        content = row->GetComponent<engine::RectTransform>();
        scroll->content = content;
        for (int i = 0; i < 10; ++i) {
            auto* b = MakeImage("Item" + std::to_string(i), row, {0, 0}, {100, 100})->AddComponent<engine::Button>();
            b->onClick.AddListener([this] { ++clicks; });
        }
    }
    // Drags by `dx` in `frames` even steps, one step per frame, and lets go.
    void Fling(float startX, float dx, int frames) {
        events.ProcessPointer(0, {startX, 650}, TouchPhase::Began);
        for (int i = 1; i <= frames; ++i) {
            events.ProcessPointer(0, {startX + dx * static_cast<float>(i) / static_cast<float>(frames), 650}, TouchPhase::Moved);
            Frames(1);
        }
        events.ProcessPointer(0, {startX + dx, 650}, TouchPhase::Ended);
    }
    // Runs frames until the list stops; returns how many it took, and the leftmost x seen.
    int Settle(float& minX, int limit = 1200) {
        minX = content->anchoredPosition.x;
        for (int i = 0; i < limit; ++i) {
            Frames(1);
            minX = std::min(minX, content->anchoredPosition.x);
            if (scroll->velocity() == 0 && !scroll->dragging()) return i;
        }
        return limit;
    }
    GameObject* canvas = MakeCanvas();
    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    int clicks = 0;
};

TEST_F(ScrollRectTest, InertiaCarriesTheListOnThenItComesToRest) {
    Fling(350, -100, 10);
    float released = content->anchoredPosition.x;
    EXPECT_FLOAT_EQ(released, -100);
    EXPECT_LT(scroll->velocity(), -400);  // 100 px in 1/6 s, smoothed
    float minX;
    EXPECT_LT(Settle(minX), 1200);
    float rest = content->anchoredPosition.x;
    EXPECT_LT(rest, released - 100);
    EXPECT_GT(rest, -600);  // came to rest on its own, short of the end
    Frames(30);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, rest);
    EXPECT_EQ(clicks, 0);  // the drag started on a button but never clicked it
}

TEST_F(ScrollRectTest, ClampedStopsAtTheEdgeAndElasticSpringsBack) {
    scroll->movementType = ScrollMovement::Clamped;
    Fling(390, -380, 5);  // hard enough to glide far past the end
    float minX;
    Settle(minX);
    EXPECT_FLOAT_EQ(minX, -600);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -600);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 1);

    scroll->movementType = ScrollMovement::Elastic;
    scroll->SetHorizontalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0);
    events.ProcessPointer(0, {10, 650}, TouchPhase::Began);  // pull 200 px past the left edge
    events.ProcessPointer(0, {210, 650}, TouchPhase::Moved);
    float stretched = content->anchoredPosition.x;
    EXPECT_GT(stretched, 0);
    EXPECT_LT(stretched, 200);  // the band gives less than the finger moved
    events.ProcessPointer(0, {210, 650}, TouchPhase::Ended);
    EXPECT_LT(Settle(minX), 1200);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0);
}

TEST_F(ScrollRectTest, NormalizedPositionMapsTheScrollRange) {
    scroll->SetHorizontalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -300);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.5f);
    Frames(5);  // in range: nothing moves it
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -300);

    for (int i = 3; i < 10; ++i) content->transform().GetChild(i)->gameObject().SetActive(false);
    Frames(60);  // narrower than the view now: it rests at the left edge
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
}

}  // namespace
