/*
 * Registers the three pointer handlers by name, so that scene events can reach them.
 */
#include "game/input/TouchController.h"

REFLECT(TouchController, engine::Component) {
    t.Method("PointerDown", &TouchController::PointerDown)
        .Method("Drag", &TouchController::Drag)
        .Method("pointerUp", &TouchController::pointerUp);
}
