/*
 * Checks the two kinds of on-screen message and the button component over simulated frames. The
 * item toast is driven by scale tweens and switches its object off at the end, while the message
 * banner fades through an animator that changes a CanvasGroup's alpha. The button test records the
 * order in which one press reaches its callbacks.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TweenSystem.h"
#include "game/frontend/ButtonClick.h"
#include "game/frontend/TextToast.h"
#include "game/modes/dungeon/ToastMessage.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class ToastTest : public EngineFixture {
protected:
    TweenSystem tweens{engine()};
};

TEST_F(ToastTest, TheItemToastPopsAndShrinksAwayWithinASecond) {
    GameObject* go = Make("Toast");
    auto* toast = go->AddComponent<TextToast>();
    toast->tmp.Reset(Make("Text", &go->transform())->AddComponent<Text>());
    toast->ShowText("Sword");
    EXPECT_EQ(toast->tmp->text, "Sword");
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 0.8f);
    Frames(30);
    EXPECT_NEAR(go->transform().localScale().x, 1, 0.02f);
    // The first sequence is 30 frames old here and keeps running.
    toast->ShowText("Axe");  // a second call restarts from 0.8 beside the first sequence
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 0.8f);
    // The first sequence is now 75 frames old and the second 45. A toast is gone 65 frames after
    // its call, as the last check shows, so the first sequence has already ended without hiding
    // the newer text.
    Frames(45);
    EXPECT_TRUE(go->activeSelf()) << "the first sequence's end leaves the newer toast up";
    Frames(20);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(toast->tmp->text, "Axe");
}

TEST_F(ToastTest, TheMessageBannerReplaysItsAnimationForEachMessage) {
    AnimationSystem animation(engine());
    GameObject* go = Make("Message");
    auto* group = go->AddComponent<CanvasGroup>();
    group->alpha = 0;
    auto* animator = go->AddComponent<Animator>();
    animator->controller = AssetRef<AnimatorController>("ui/Toast");
    auto* message = go->AddComponent<ToastMessage>();
    message->animator.Reset(animator);
    message->txt.Reset(Make("Text", &go->transform())->AddComponent<Text>());
    // Instance is set as soon as the component is added, since no frame has run yet.
    EXPECT_EQ(ToastMessage::Instance.get(), message);
    Frames(5);
    EXPECT_FLOAT_EQ(group->alpha, 0) << "hidden until a message";
    message->Send("Not enough coin !");
    Frames(30);
    EXPECT_EQ(message->txt->text, "Not enough coin !");
    EXPECT_FLOAT_EQ(group->alpha, 1);
    Frames(150);
    EXPECT_FLOAT_EQ(group->alpha, 0) << "faded out";
    // Sending after the fade-out shows that the animation starts again from its hidden state.
    message->Send("+1000$");
    Frames(30);
    EXPECT_EQ(message->txt->text, "+1000$");
    EXPECT_FLOAT_EQ(group->alpha, 1);
}

class ButtonClickTest : public EngineFixture {};

TEST_F(ButtonClickTest, APressRunsTheActionThenTheBoundCallsAndTheButtonsClickReachesIt) {
    std::vector<std::string> order;
    GameObject* go = Make("Button");
    auto* button = go->AddComponent<Button>();
    auto* click = go->AddComponent<ButtonClick>();
    // This listener is added before the action is set, yet the expected order puts the action
    // first, so the order does not depend on which was registered earlier.
    click->onClick.AddListener([&] { order.push_back("onClick"); });
    click->SetupButton([&] { order.push_back("action"); }, {});
    click->SetupButton(nullptr, {});  // no action keeps the one set
    Frames(1);
    // The press is raised on the Button, so it arrives only if ButtonClick listens to the Button
    // on its own object.
    button->onClick.Invoke();
    EXPECT_EQ(order, (std::vector<std::string>{"action", "onClick"}));
}

}  // namespace
