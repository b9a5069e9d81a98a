#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/data/Reflection.h"

// The battle scene's one source of touch input: the first two touches, their down flags and positions,
// five events, and whether the pointer is over the UI. Keeps its own static Instance.
class TouchEventManager : public engine::Component {
    REFLECT_TYPE(TouchEventManager)
    using PointEvent = engine::Event<engine::Vec2>;

    PointEvent FirstPointDown;
    PointEvent FirstPointUp;
    PointEvent SecondPointDown;
    PointEvent SecondPointUp;
    PointEvent OnFirstPointSingleClicked;
    bool firstPointIsTouchDown = false;
    bool secondPointIsTouchDown = false;
    // Touch 0 began over a UI element (despite the name); cleared when it ends.
    bool firstPointInFreePoint = false;
    engine::Vec2 firstPointPosition{};
    engine::Vec2 secondPointPosition{};
    bool secondHolding = false;  // once a second touch was seen; nothing clears it
    bool firstPointHolding = false;
    float singleClickDeltaTime = 0;
    float singleClickDuration = 0.1f;

    static TouchEventManager* Instance() { return instance_.get(); }

    // The touch positions through the main camera, depth 0.
    engine::Vec3 firstPointInWorldPoint() const;
    engine::Vec3 secondPointInWorldPoint() const;

    // The first hit on the "UI" layer decides: its image's raycast-target flag, or true without an image.
    static bool IsPointerOverUIElement();
    // The same test at a given screen point.
    static bool IsOverUIElement(engine::Vec2 screenPos);
    // The screen point the UI hit-test uses: touch 0 while there is one, else the mouse.
    static engine::Vec2 PointerPosition();

protected:
    void Awake() override;
    void Update() override;

private:
    void Initialize();
    void OnFirstPointDown(engine::Vec2 pos);
    void OnFirstPointUp(engine::Vec2 pos);
    void OnSecondPointDown(engine::Vec2 pos);
    void OnSecondPointUp(engine::Vec2) {}
    void OnFirstPointSingleClick(engine::Vec2) {}
    void PollFirstTouch(int count);
    void PollSecondTouch(int count);

    bool clickDownOnUIElement = false;
    static inline engine::Ref<TouchEventManager> instance_;
};
