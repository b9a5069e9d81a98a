#pragma once
#include "engine/core/Layers.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/input/TouchEventManager.h"
#include "tests/support/PhysicsFixture.h"

// A battle scene's input path without a window: injected touches, the UI hit test, a camera at the
// default view and the touch manager.
class TouchFixture : public PhysicsFixture {
protected:
    TouchFixture() {
        engine::Input::Clear();
        engine::GameObject* cam = Make("Main Camera");
        camera = cam->AddComponent<engine::Camera>();
        camera->orthographicSize = 9;
        cam->transform().SetPosition({0.6f, 4.5f, -10});
        touch = Make("TouchEventManager")->AddComponent<TouchEventManager>();
        Frames(1);
    }
    ~TouchFixture() override { engine::Input::Clear(); }

    // One frame in which finger `id` is in `phase` at `p`.
    void Touch(int id, engine::Vec2 p, engine::TouchPhase phase) {
        engine::Input::InjectTouch(id, p, phase);
        Frames(1);
    }
    // A UI image on the "UI" layer (or another layer) covering a screen rectangle.
    engine::Image* UIBox(engine::Vec2 topLeft, engine::Vec2 size, int layer = engine::Layers::kUI) {
        engine::GameObject* canvas = Make("Canvas");
        canvas->SetLayer(layer);
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* box = Make("Box", &canvas->transform());
        box->SetLayer(layer);
        auto* rt = box->AddComponent<engine::RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = topLeft;
        rt->sizeDelta = size;
        return box->AddComponent<engine::Image>();
    }

    engine::InputSystem input{engine(), false};
    engine::EventSystem ui{engine()};
    engine::Camera* camera = nullptr;
    TouchEventManager* touch = nullptr;
};
