/*
 * Exercises hit testing and button clicks on UI trees laid out in canvas pixels from the top left.
 * Raycast tests ask which graphics lie under a point and expect the topmost first, the reverse of
 * drawing order. Click tests feed a pointer through its phases, either straight into the event
 * system or as an injected touch that a frame delivers, and compare click counters and tints. A
 * click needs Began and Ended over the same button, and the state between those calls is held by
 * the event system.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"

namespace {
using engine::EventSystem;
using engine::GameObject;
using engine::TouchPhase;
using engine::Vec2;

// Keeps the order of the raycast, so comparing the lists checks both which objects are hit and how
// they are stacked.
std::vector<std::string> NamesAt(Vec2 p) {
    std::vector<std::string> names;
    for (auto& hit : EventSystem::RaycastAll(p)) names.push_back(hit.gameObject->name);
    return names;
}

class RaycastTest : public UIFixture {};

TEST_F(RaycastTest, TopmostFirstByHierarchyThenCanvasOrder) {
    GameObject* low = MakeCanvas(0);
    GameObject* back = MakeImage("Back", low, {0, 0}, {200, 200});
    MakeImage("Front", back, {50, 50}, {100, 100});  // a child draws after its parent
    MakeImage("Sibling", low, {0, 0}, {100, 100});    // a later sibling draws after the earlier's children
    GameObject* high = MakeCanvas(5);
    MakeImage("Popup", high, {60, 60}, {20, 20});
    MakeCanvas(-1);  // an empty canvas below changes nothing

    EXPECT_EQ(NamesAt({70, 70}), (std::vector<std::string>{"Popup", "Sibling", "Front", "Back"}));
    // Front spans 50 to 150 in both directions, so this probe lies on its far corner and the edge
    // counts as a hit.
    EXPECT_EQ(NamesAt({150, 150}), (std::vector<std::string>{"Front", "Back"}));
    EXPECT_TRUE(EventSystem::IsPointerOverUI({199, 199}));
    EXPECT_FALSE(EventSystem::IsPointerOverUI({201, 10}));

    // No frame runs before the next query, so the new order has to be taken into account by the
    // raycast itself.
    high->GetComponent<engine::Canvas>()->sortOrder = -5;  // now under the first canvas
    EXPECT_EQ(NamesAt({70, 70}).back(), "Popup");
}

TEST_F(RaycastTest, SkipsNonTargetsOtherLayersInactiveAndLetThroughGroups) {
    GameObject* canvas = MakeCanvas();
    GameObject* under = MakeImage("Under", canvas, {0, 0}, {100, 100});
    GameObject* label = MakeRect("Label", canvas, {0, 0}, {100, 100});
    label->AddComponent<engine::Text>()->text = "hi";  // text is not a tap target by default
    GameObject* world = MakeImage("OtherLayer", canvas, {0, 0}, {100, 100});
    // Same place and size as the others, so the layer alone keeps it out of the hits. Under is
    // removed the same way further down.
    world->SetLayer(0);
    GameObject* off = MakeImage("Off", canvas, {0, 0}, {100, 100});
    off->SetActive(false);
    GameObject* disabled = MakeImage("Disabled", canvas, {0, 0}, {100, 100});
    disabled->GetComponent<engine::Image>()->SetEnabled(false);
    GameObject* quiet = MakeImage("Quiet", canvas, {0, 0}, {100, 100});
    quiet->GetComponent<engine::Image>()->raycastTarget = false;
    GameObject* panel = MakeRect("Panel", canvas, {0, 0}, {100, 100});
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false;
    MakeImage("InGroup", panel, {0, 0}, {100, 100});

    EXPECT_EQ(NamesAt({50, 50}), (std::vector<std::string>{"Under"}));
    group->blocksRaycasts = true;
    // The group's flag is what kept InGroup out; once it blocks again, its child is hit first
    // because it comes later in the hierarchy.
    EXPECT_EQ(NamesAt({50, 50}), (std::vector<std::string>{"InGroup", "Under"}));
    under->SetLayer(0);
    group->SetEnabled(false);
    EXPECT_EQ(NamesAt({50, 50}), (std::vector<std::string>{"InGroup"}));
}

// A button counting its clicks, on its own image.
class ClickTest : public UIFixture {
protected:
    // The listener keeps a reference to the counter, so the counter must outlive any click on the
    // button; the tests use locals and click within their own body.
    engine::Button* MakeButton(const std::string& name, Vec2 topLeft, int& clicks) {
        GameObject* go = MakeImage(name, canvas, topLeft, {100, 50});
        auto* b = go->AddComponent<engine::Button>();
        b->onClick.AddListener([&clicks] { ++clicks; });
        return b;
    }
    // Initialised after the UIFixture base is constructed, and anew for each test, so no buttons
    // carry over.
    GameObject* canvas = MakeCanvas();
};

TEST_F(ClickTest, NeedsPressAndReleaseOverTheSameButton) {
    int a = 0, b = 0;
    MakeButton("A", {0, 0}, a);
    MakeButton("B", {200, 0}, b);

    Tap({10, 10});
    EXPECT_EQ(a, 1);

    // A covers x 0..100 and B x 200..300, both 50 px high, so x 210 is over B and (500, 500) is
    // over neither.
    events.ProcessPointer(0, {10, 10}, TouchPhase::Began);  // press A, release on B
    events.ProcessPointer(0, {210, 10}, TouchPhase::Moved);
    events.ProcessPointer(0, {210, 10}, TouchPhase::Ended);
    events.ProcessPointer(0, {210, 10}, TouchPhase::Began);  // press B, release on nothing
    events.ProcessPointer(0, {500, 500}, TouchPhase::Ended);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);

    events.ProcessPointer(0, {10, 10}, TouchPhase::Began);  // wander off and come back: still a click
    events.ProcessPointer(0, {400, 10}, TouchPhase::Moved);
    events.ProcessPointer(0, {20, 20}, TouchPhase::Moved);
    events.ProcessPointer(0, {20, 20}, TouchPhase::Ended);
    EXPECT_EQ(a, 2);

    events.ProcessPointer(0, {10, 10}, TouchPhase::Began);  // cancelled by the system: no click
    events.ProcessPointer(0, {10, 10}, TouchPhase::Canceled);
    EXPECT_EQ(a, 2);
}

TEST_F(ClickTest, NonInteractableButtonIgnoresClicksAndKeepsThemFromButtonsBelow) {
    int below = 0, top = 0;
    MakeButton("Below", {0, 0}, below);
    engine::Button* b = MakeButton("Top", {0, 0}, top);
    // The upper button still takes the tap although it can't act on it, so both counters stay at
    // 0.
    b->interactable = false;
    Tap({10, 10});
    EXPECT_EQ(top, 0);
    EXPECT_EQ(below, 0);

    b->interactable = true;
    // The panel has no size because it merely carries the group; its interactable flag has to
    // reach the button through the new parent.
    GameObject* panel = MakeRect("Panel", canvas, {0, 0}, {0, 0});
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    group->interactable = false;
    b->transform().SetParent(&panel->transform(), false);
    Tap({10, 10});
    EXPECT_EQ(top, 0);
    group->interactable = true;
    Tap({10, 10});
    EXPECT_EQ(top, 1);
}

TEST_F(ClickTest, TintFollowsTheButtonState) {
    int n = 0;
    engine::Button* b = MakeButton("A", {0, 0}, n);
    auto* image = b->GetComponent<engine::Image>();
    Frames(1);
    EXPECT_EQ(image->tint, b->normalColor);
    // Pointer calls change the tint at once, with no frame in between, whereas setting
    // interactable, a plain field, is followed by a frame before the tint is checked.
    events.ProcessPointer(0, {10, 10}, TouchPhase::Began);
    EXPECT_EQ(image->tint, b->pressedColor);
    events.ProcessPointer(0, {10, 10}, TouchPhase::Ended);
    EXPECT_EQ(image->tint, b->normalColor);
    b->interactable = false;
    Frames(1);
    EXPECT_EQ(image->tint, b->disabledColor);
    std::vector<engine::UIDrawCommand> out;
    canvas->GetComponent<engine::Canvas>()->CollectDrawCommands(out);
    ASSERT_EQ(out.size(), 1u);
    // The tint has to reach the draw command too, not just the image's field.
    EXPECT_FLOAT_EQ(out[0].color.a, b->disabledColor.a);
}

// Records in Update how many clicks it has seen, to show when clicks arrive in the frame.
struct UpdateProbe : engine::Component {
    // Must be set before the first frame, as Update dereferences it without a check.
    const int* clicks = nullptr;
    // -1 tells an Update that never ran from one that saw no clicks.
    int seen = -1;
    void Update() override { seen = *clicks; }
};

TEST_F(ClickTest, TouchZeroFromInputClicksBeforeUpdate) {
    engine::InputSystem input(engine(), false);
    int clicks = 0;
    engine::Button* b = MakeButton("A", {0, 0}, clicks);
    auto* probe = Make("Probe")->AddComponent<UpdateProbe>();
    probe->clicks = &clicks;
    engine::Input::InjectTouch(0, {10, 10}, TouchPhase::Began);
    Frames(1);
    EXPECT_TRUE(events.IsPressing(*b));
    EXPECT_EQ(clicks, 0);
    engine::Input::InjectTouch(0, {12, 12}, TouchPhase::Ended);
    Frames(1);
    EXPECT_EQ(clicks, 1);
    // If the click were delivered after Update in the release frame, the probe would still hold 0
    // here.
    EXPECT_EQ(probe->seen, 1);
    EXPECT_FALSE(events.IsPressing(*b));
}

}  // namespace
