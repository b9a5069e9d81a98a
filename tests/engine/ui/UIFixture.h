/*
 * Adds a pointer event system and a tween system to the base engine fixture, along with helpers
 * that build on each other: a canvas first, then rects below it, then images, which are rects with
 * one more component. Tests feed touches straight into the event system and run frames to move
 * tweens on.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/core/Layers.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TweenSystem.h"
#include "tests/support/EngineFixture.h"

// An engine with the UI systems, and short ways to build a UI tree on the "UI" layer.
class UIFixture : public EngineFixture {
protected:
    // Input is static state shared between tests, so it is cleared on both sides of each one.
    UIFixture() { engine::Input::Clear(); }
    ~UIFixture() override { engine::Input::Clear(); }

    engine::GameObject* MakeCanvas(int sortingOrder = 0) {
        engine::GameObject* go = Make("Canvas");
        go->SetLayer(engine::Layers::kUI);
        go->AddComponent<engine::Canvas>()->sortOrder = sortingOrder;
        return go;
    }
    // A fixed-size rect whose top-left corner sits at `topLeft` inside its parent.
    engine::GameObject* MakeRect(const std::string& name, engine::GameObject* parent, engine::Vec2 topLeft,
                                 engine::Vec2 size) {
        engine::GameObject* go = Make(name, &parent->transform());
        go->SetLayer(engine::Layers::kUI);
        auto* rt = go->AddComponent<engine::RectTransform>();
        // With anchors and pivot all at the parent's top-left, anchoredPosition is a plain offset
        // and sizeDelta the full size. Tests that want a stretched rect then only raise anchorMax.
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = topLeft;
        rt->sizeDelta = size;
        return go;
    }
    engine::GameObject* MakeImage(const std::string& name, engine::GameObject* parent, engine::Vec2 topLeft,
                                  engine::Vec2 size) {
        engine::GameObject* go = MakeRect(name, parent, topLeft, size);
        go->AddComponent<engine::Image>();
        return go;
    }
    void Tap(engine::Vec2 p) {
        events.ProcessPointer(0, p, engine::TouchPhase::Began);
        events.ProcessPointer(0, p, engine::TouchPhase::Ended);
    }

    // Both systems are built after the base fixture and destroyed before it, so the engine they
    // refer to outlives them.
    engine::EventSystem events{engine()};
    engine::TweenSystem tweens{engine()};
};
