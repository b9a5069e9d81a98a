#pragma once
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/data/Reflection.h"
#include "engine/data/SceneManager.h"
#include "engine/ui/Slider.h"

// Every scene change goes through here: one load at a time, shown with a progress bar, over several frames.
// The copy made by the first scene lives for the whole process; a copy met in a later scene removes itself.
class LoadSceneController : public engine::Component {
    REFLECT_TYPE(LoadSceneController)
    static inline engine::Ref<LoadSceneController> instance;

    // Starts loading `sceneIndex`; ignored (with a log line) while a load is running, from the call on.
    void LoadSceneAsynce(int sceneIndex);
    // A load is running, or finished less than a second ago.
    bool busy() const { return busy_; }
    // Wall-clock seconds the last finished load took to build its scene (for the log and the checks).
    double lastLoadSeconds() const { return lastLoadSeconds_; }

    engine::Ref<engine::GameObject> loadingPanel;
    engine::Ref<engine::Slider> loadingSli;
    float startDelay = 1;   // before the load starts
    float settleDelay = 1;  // after it, before another load is accepted
    float bannerDelay = 5;  // then the banner is asked for

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine Loading(int sceneIndex);
    void SetProgress(float value);

    std::shared_ptr<engine::AsyncOperation> ays;
    bool busy_ = false;
    double lastLoadSeconds_ = 0;
};
