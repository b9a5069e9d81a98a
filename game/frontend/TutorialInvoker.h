#pragma once
#include "engine/core/Transform.h"
#include "engine/data/Reflection.h"
#include "game/frontend/Playtutorial.h"

enum class tutorialButtonAction { ClickButton = 0, SpawnItem = 1 };
REFLECT_ENUM(tutorialButtonAction, "ClickButton", "SpawnItem");

// The pointer of one tutorial step: a button that sits on what it points at. Pressing it presses the
// target's button, or places the selected item where the pointer is, then moves the tutorial on.
class TutorialInvoker : public engine::Component {
    REFLECT_TYPE(TutorialInvoker)
    engine::Ref<engine::Transform> targetObject;
    std::string targetName;  // found by name when no target is set (a template cannot name scene objects)
    engine::Ref<Playtutorial> tutorialCOntroller;
    tutorialButtonAction currentAction = tutorialButtonAction::ClickButton;

    void ClickButton();

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void Follow();
};
