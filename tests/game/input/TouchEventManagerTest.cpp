/*
 * Feeds touches to the touch manager and compares the events it raises, in order, with an expected
 * list. Each subscriber appends a short tag to one shared list, with the x position added for
 * clicks and second-point releases. The tests cover what turns a release into a click, how the
 * second point is closed, what a cancelled touch leaves behind and which UI elements count as
 * being under the pointer.
 */
#include <gtest/gtest.h>

#include "tests/support/TouchFixture.h"

using engine::TouchPhase;
using engine::Vec2;

class TouchEventManagerTest : public TouchFixture {
protected:
    std::vector<std::string> seen;
    void SetUp() override {
        touch->FirstPointDown.Subscribe([this](Vec2) { seen.push_back("down"); });
        touch->FirstPointUp.Subscribe([this](Vec2) { seen.push_back("up"); });
        touch->SecondPointDown.Subscribe([this](Vec2) { seen.push_back("down2"); });
        touch->SecondPointUp.Subscribe([this](Vec2 p) { seen.push_back("up2@" + std::to_string(int(p.x))); });
        touch->OnFirstPointSingleClicked.Subscribe([this](Vec2 p) { seen.push_back("click@" + std::to_string(int(p.x))); });
    }
};

TEST_F(TouchEventManagerTest, QuickTapOffTheUIClicksInsideTheUpEvent) {
    Touch(0, {100, 300}, TouchPhase::Began);
    EXPECT_TRUE(touch->firstPointIsTouchDown);
    Touch(0, {120, 300}, TouchPhase::Moved);
    Touch(0, {130, 300}, TouchPhase::Ended);
    // The click comes before the up event and carries the release position, 130, not the 100 where
    // the touch began. Moving 30 units does not cancel it.
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "click@130", "up"}));
    EXPECT_FALSE(touch->firstPointIsTouchDown);
}

TEST_F(TouchEventManagerTest, HoldsAndUITouchesAndSecondFingersRaiseNoClick) {
    // Held for longer than 0.1 s.
    Touch(0, {100, 300}, TouchPhase::Began);
    // Seven frames carry the hold past the 0.1 s within which a release still counts as a click.
    Frames(7);
    Touch(0, {100, 300}, TouchPhase::Ended);
    // Begun on the UI, lifted elsewhere: also keeps the camera from panning while down.
    UIBox({0, 0}, {200, 100});
    Touch(0, {50, 50}, TouchPhase::Began);
    // Despite its name, the flag is true while a touch that began on the UI is down. Lifting at
    // {600, 400}, outside the box, still gives no click, because the starting place decides.
    EXPECT_TRUE(touch->firstPointInFreePoint);
    Touch(0, {600, 400}, TouchPhase::Ended);
    EXPECT_FALSE(touch->firstPointInFreePoint);
    // A second finger cancels the pending click.
    Touch(0, {600, 400}, TouchPhase::Began);
    Touch(1, {700, 400}, TouchPhase::Began);
    EXPECT_TRUE(engine::Log::Contains("OnSecondPointDown "));
    Touch(1, {700, 400}, TouchPhase::Ended);
    Touch(0, {600, 400}, TouchPhase::Ended);
    // Searching back from position 0 matches only a tag that starts with "click". Downs and ups
    // are in the list too and are allowed.
    for (const auto& s : seen) EXPECT_EQ(s.rfind("click", 0), std::string::npos) << s;
}

TEST_F(TouchEventManagerTest, AfterASecondTouchTheFirstFingersEndAlsoClosesTheSecondPoint) {
    Touch(0, {100, 300}, TouchPhase::Began);
    Touch(1, {400, 300}, TouchPhase::Began);
    EXPECT_TRUE(touch->secondPointIsTouchDown);
    Touch(1, {400, 300}, TouchPhase::Ended);
    // Drops what the second finger's own release raised, so that only the first finger's end is
    // compared.
    seen.clear();
    Touch(0, {111, 300}, TouchPhase::Ended);
    // The second point is closed first, and with the first finger's position, 111, not the second
    // finger's 400.
    EXPECT_EQ(seen, (std::vector<std::string>{"up2@111", "up"}));
    seen.clear();
    Touch(0, {222, 300}, TouchPhase::Began);  // a later, lone tap does the same
    // The hold outlasts the click time, so no click tag mixes into the expected list.
    Frames(10);
    Touch(0, {222, 300}, TouchPhase::Ended);
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up2@222", "up"}));
}

TEST_F(TouchEventManagerTest, NoTouchesClearPositionsAndACancelledTouchRaisesNothing) {
    Touch(0, {100, 300}, TouchPhase::Began);
    Touch(0, {100, 300}, TouchPhase::Canceled);
    Frames(1);
    // No up event follows the down, so a subscriber that begins something on down cannot count on
    // an up to finish it.
    EXPECT_EQ(seen, (std::vector<std::string>{"down"}));
    EXPECT_FALSE(touch->firstPointIsTouchDown);
    EXPECT_FALSE(touch->secondPointIsTouchDown);
    EXPECT_EQ(touch->firstPointPosition, (Vec2{0, 0}));
    EXPECT_EQ(touch->secondPointPosition, (Vec2{0, 0}));
}

TEST_F(TouchEventManagerTest, PointerOverUIOnlyCountsTheUILayerAndRaycastTargets) {
    // The last argument is the layer. Layer 0 keeps this box from counting although it lies under
    // the first point.
    UIBox({0, 0}, {200, 100}, 0);  // a UI element on another layer
    engine::Image* blind = UIBox({300, 0}, {200, 100});
    blind->raycastTarget = false;
    UIBox({600, 0}, {200, 100});
    struct Case {
        Vec2 at;
        bool over;
    } cases[] = {{{50, 50}, false}, {{350, 50}, false}, {{650, 50}, true}, {{650, 500}, false}};
    for (const Case& c : cases) {
        Touch(0, c.at, TouchPhase::Began);
        EXPECT_EQ(TouchEventManager::IsPointerOverUIElement(), c.over) << c.at.x << "," << c.at.y;
        // Ends the touch so that the next case begins with a fresh one.
        Touch(0, c.at, TouchPhase::Ended);
    }
}

TEST_F(TouchEventManagerTest, ASecondManagerRemovesItself) {
    engine::GameObject* extra = Make("another");
    extra->AddComponent<TouchEventManager>();
    // The Ref watches the whole object, so the test shows that the extra manager takes its
    // GameObject with it, not just the component.
    engine::Ref<engine::GameObject> ref(extra);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(TouchEventManager::Instance(), touch);
}
