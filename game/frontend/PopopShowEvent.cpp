/*
 * Passes the active scene's name and popupName to the analytics instance; without an instance
 * nothing is reported, and without a scene the name is empty.
 */
#include "game/frontend/PopopShowEvent.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/ads/AnalyticsEvents.h"

REFLECT(PopopShowEvent, engine::Component) { t.Field("popupName", &PopopShowEvent::popupName); }

void PopopShowEvent::OnEnable() {
    if (!AnalyticsEvents::instance) return;
    engine::Scene* scene = engine::Engine::Get().activeScene();
    AnalyticsEvents::instance->UiAppear(scene ? scene->name() : "", popupName);
}
