/*
 * Runs a scene change as a coroutine on an object that outlives the scenes. LoadSceneAsynce checks
 * the request and sets busy_, then Loading shows the panel, feeds the slider until the operation
 * is done, hides the panel and, after a pause, clears busy_ again. The banner request follows
 * later, outside the busy period.
 */
#include "game/frontend/LoadSceneController.h"

#include <chrono>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"

REFLECT(LoadSceneController, engine::Component) {
    t.Field("loadingPanel", &LoadSceneController::loadingPanel)
        .Field("loadingSli", &LoadSceneController::loadingSli)
        .Field("startDelay", &LoadSceneController::startDelay)
        .Field("settleDelay", &LoadSceneController::settleDelay)
        .Field("bannerDelay", &LoadSceneController::bannerDelay)
        .Method("LoadSceneAsynce", &LoadSceneController::LoadSceneAsynce);
}

void LoadSceneController::Awake() {
    engine::Application::targetFrameRate = 60;
    if (instance && instance.get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
    // Loading runs on this object while the scene is being replaced, so the object has to survive
    // the change.
    engine::DontDestroyOnLoad(&gameObject());
    if (loadingPanel) loadingPanel->SetActive(false);
}

void LoadSceneController::OnDestroy() {
    // A surplus copy destroyed in Awake also gets here; the check keeps it from clearing the
    // reference to the live one.
    if (instance.get() == this) instance.Reset();
}

void LoadSceneController::LoadSceneAsynce(int sceneIndex) {
    // Refused from the call itself, not only once the load has started: two quick presses make one load.
    if (busy_) {
        engine::Log::Info("LoadSceneAsynce(" + std::to_string(sceneIndex) + "): a load is already running");
        return;
    }
    if (!engine::SceneManager::Exists()) return;
    int count = engine::SceneManager::Get().sceneCountInBuildSettings();
    // With three scenes in the list, 0 to 2 are accepted.
    if (sceneIndex < 0 || sceneIndex >= count) {
        engine::Log::Warning("LoadSceneAsynce: scene " + std::to_string(sceneIndex) + " is not in the build list");
        return;
    }
    // Set only after the checks, so a refused index does not block the next request.
    busy_ = true;
    StartCoroutine(Loading(sceneIndex));
}

void LoadSceneController::SetProgress(float value) {
    if (loadingSli) loadingSli->SetValue(value);
}

// Unscaled waits: a load asked for from a paused game must still happen.
engine::Routine LoadSceneController::Loading(int sceneIndex) {
    if (loadingPanel) loadingPanel->SetActive(true);
    SetProgress(0);
    co_await engine::WaitRealtime(startDelay);
    // The clock starts after startDelay, so the reported time covers the load alone.
    auto started = std::chrono::steady_clock::now();
    ays = engine::SceneManager::Get().LoadSceneAsync(sceneIndex);
    while (!ays->isDone) {
        SetProgress(ays->progress);
        // Yielding each frame lets the bar be drawn while the load goes on.
        co_await engine::EndOfFrame();
    }
    lastLoadSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // The loop ends without showing the final progress, so the bar is filled here.
    SetProgress(1);
    char line[96];
    std::snprintf(line, sizeof line, "scene %d loaded in %.3f s", sceneIndex, lastLoadSeconds_);
    engine::Log::Info(line);
    if (loadingPanel) loadingPanel->SetActive(false);
    co_await engine::WaitRealtime(settleDelay);
    ays.reset();
    // Cleared before the banner wait, so another load can start during those seconds.
    busy_ = false;
    co_await engine::WaitRealtime(bannerDelay);
    engine::Engine::Get().SendToFirst("AdServiceManager", "LoadAd");
}
