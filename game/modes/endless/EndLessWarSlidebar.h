#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Reflection.h"
#include "engine/ui/RectTransform.h"

// The tug-of-war bar: how far each side's front line has come across the battlefield, shown by two markers.
class EndLessWarSlidebar : public engine::Component {
    REFLECT_TYPE(EndLessWarSlidebar)
    // 0..1: how far the red front has come from rightPosition towards leftPosition.
    float redTeamValue = 0;
    // 0..1: how far the blue front has come from leftPosition towards rightPosition.
    float blueTeamValue = 0;
    engine::Vec3 leftPosition{};
    engine::Vec3 rightPosition{};
    engine::Ref<engine::RectTransform> blueIconTransform;
    engine::Ref<engine::RectTransform> redIconTransform;

    // Recomputes both fronts from the rosters and moves the markers.
    void UpdateFronts();
    // Where along [from, to] x lies, clamped to 0..1; 0 when the ends meet.
    static float Progress(float x, float from, float to);

    static constexpr float kHalfBar = 400;

protected:
    void Update() override;
};
