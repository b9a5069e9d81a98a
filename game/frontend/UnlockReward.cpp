/*
 * Runs one shared panel for the whole game: UnlockRequest stores a callback and shows the panel,
 * then UnlockClick passes the callback to the ad service or CloseClick answers it with false.
 */
#include "game/frontend/UnlockReward.h"

#include "game/ads/AdServiceManager.h"

REFLECT(UnlockReward, engine::Component) {
    t.Field("message", &UnlockReward::message)
        .Field("unlockPanel", &UnlockReward::unlockPanel)
        .Method("UnlockClick", &UnlockReward::UnlockClick)
        .Method("CloseClick", &UnlockReward::CloseClick)
        .Method("HidePanel", &UnlockReward::HidePanel);
}

void UnlockReward::Awake() {
    instance = this;
    if (unlockPanel) unlockPanel->SetActive(false);
}

void UnlockReward::OnDestroy() {
    // Only the current holder empties the slot, so destroying an older dialog leaves a newer one
    // registered.
    if (instance.get() == this) instance.Reset();
}

void UnlockReward::UnlockRequest(Request callback) { UnlockRequest(std::move(callback), "Watch video to unlock this item?"); }

void UnlockReward::UnlockRequest(Request callback, const std::string& _message) {
    if (message) message->text = _message;
    currentRequest = std::move(callback);
    if (unlockPanel) unlockPanel->SetActive(true);
}

void UnlockReward::UnlockClick() {
    if (!currentRequest) return;
    if (unlockPanel) unlockPanel->SetActive(false);
    // Without an ad service the callback gets false at once, so the caller still has an answer.
    if (AdServiceManager::Instance)
        AdServiceManager::Instance->RequestRewardAds(currentRequest);
    else
        currentRequest(false);
}

void UnlockReward::CloseClick() {
    // Leaves the panel as it is; hiding is done by HidePanel.
    if (currentRequest) currentRequest(false);
}

void UnlockReward::HidePanel() {
    if (unlockPanel) unlockPanel->SetActive(false);
}
