#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Reflection.h"

// Drag-to-pan driven by UI pointer events bound in a scene: the camera follows the pointer's drag.
class CameraDrag : public engine::Component {
    REFLECT_TYPE(CameraDrag)
    float cameraMoveSpeed = 0.5f;
    float minX = -10, maxX = 10;
    float minY = -10, maxY = 10;
    float zoomOutMin = 1, zoomOutMax = 8, zoomSpeed = 1;

    void StartTouch();
    void Drag();

private:
    engine::Vec3 touchStart{};
};
