#pragma once
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"

// Records whether a UI panel was dragged; called by pointer events bound in a scene.
class TouchController : public engine::Component {
    REFLECT_TYPE(TouchController)
    engine::Ref<engine::Component> cameraController;
    engine::Ref<engine::Component> spawnController;

    void PointerDown() { hasdrag = false; }
    void Drag() { hasdrag = true; }
    void pointerUp() {}
    bool dragged() const { return hasdrag; }

private:
    bool hasdrag = false;
};
