/*
 * Keeps a tutorial pointer on its target and turns a press on it into the step's action. OnEnable
 * finds the target by name if none is assigned, Follow then places the pointer every frame, and
 * ClickButton acts and moves the tutorial to its next step. ScreenCentre serves both the placing
 * and the spawning.
 */
#include "game/frontend/TutorialInvoker.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/SpawnItemController.h"

REFLECT(TutorialInvoker, engine::Component) {
    t.Field("targetObject", &TutorialInvoker::targetObject)
        .Field("targetName", &TutorialInvoker::targetName)
        .Field("tutorialCOntroller", &TutorialInvoker::tutorialCOntroller)
        .Field("currentAction", &TutorialInvoker::currentAction)
        .Method("ClickButton", &TutorialInvoker::ClickButton);
}

namespace {
// Centre of a UI object in canvas pixels, or of a world object through the camera.
bool ScreenCentre(engine::Transform& t, engine::Vec2& out) {
    if (auto* rt = t.gameObject().GetComponent<engine::RectTransform>()) {
        engine::UIRect r = rt->rect();
        // A rect at (100, 40) of size 60 by 20 has its centre at (130, 50).
        out = {r.x + r.w / 2, r.y + r.h / 2};
        return true;
    }
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return false;
    engine::Vec3 p = t.position();
    out = cam->WorldToScreenPoint({p.x, p.y});
    return true;
}
}  // namespace

void TutorialInvoker::Start() {
    if (!tutorialCOntroller) tutorialCOntroller = GetComponentInParent<Playtutorial>();
}

void TutorialInvoker::OnEnable() {
    // The object found is kept in targetObject, so the name is looked up again only while there is
    // no target.
    if (!targetObject && !targetName.empty())
        if (engine::GameObject* go = engine::Engine::Get().FindObjectByName(targetName)) targetObject = &go->transform();
    Follow();
}
void TutorialInvoker::Update() { Follow(); }

// The pointer is laid out from the canvas's top-left corner, so its position is the target's centre.
void TutorialInvoker::Follow() {
    auto* rt = GetComponent<engine::RectTransform>();
    engine::Vec2 centre;
    if (!targetObject || !rt || !ScreenCentre(*targetObject, centre)) return;
    // Both anchors share one corner so that anchoredPosition is a plain offset from it, and the
    // middle pivot puts the pointer's centre on that point.
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = centre;
}

void TutorialInvoker::ClickButton() {
    if (currentAction == tutorialButtonAction::ClickButton) {
        if (targetObject)
            if (auto* b = targetObject->gameObject().GetComponent<engine::Button>()) b->onClick.Invoke();
    } else if (currentAction == tutorialButtonAction::SpawnItem) {
        engine::Vec2 centre;
        engine::Camera* cam = engine::Camera::main();
        // Takes the pointer's own centre, not the target's, and converts it back to a world point
        // for the spawn.
        if (cam && ScreenCentre(transform(), centre))
            if (SpawnItemController* spawn = SpawnItemController::Instance()) spawn->SpawnClick(cam->ScreenToWorldPoint(centre));
    }
    // Runs whatever happened above, so a missing target or camera does not hold the tutorial up.
    if (tutorialCOntroller) tutorialCOntroller->nextStep();
}
