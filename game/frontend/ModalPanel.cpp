/*
 * Answers by searching for a ModalPanel at each call, with no count of open panels to keep in
 * step.
 */
#include "game/frontend/ModalPanel.h"

#include "engine/core/Engine.h"

REFLECT(ModalPanel, engine::Component) {}

bool ModalPanel::AnyOpen() { return engine::Engine::Get().FindObjectOfType<ModalPanel>() != nullptr; }
