#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/Reflection.h"

// The first-play tutorial: one object per step, shown in turn; finishing the last step stores that the
// tutorial is done, so it never shows again on this installation.
class Playtutorial : public engine::Component {
    REFLECT_TYPE(Playtutorial)
    std::vector<engine::Ref<engine::GameObject>> stepOjects;
    int currentStep = 0;

    // Backed by "IsShowTutorial": true while the stored value is 0 or less.
    static bool needShowTutorial();
    static void setNeedShowTutorial(bool show);

    void nextStep();
    void ActiveStep(int _step);

protected:
    void Start() override;
    void Update() override;

private:
    void Finish();
    bool finished_ = false;
    bool covered_ = false;  // a modal panel shows: the step's hint and pointer wait under it
};
