#include "game/frontend/ButtonClick.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/ads/AdServiceManager.h"

REFLECT(ButtonClick, engine::Component) {
    t.Field("onClick", &ButtonClick::onClick)
        .Field("askForInterstitial", &ButtonClick::askForInterstitial)
        .Method("ButtonClicked", &ButtonClick::ButtonClicked);
}

engine::Button* ButtonClick::button() const { return GetComponent<engine::Button>(); }

void ButtonClick::SetupButton(Action action, const Args&) {
    if (action) OnButtonClicked = std::move(action);
}

void ButtonClick::ButtonClicked() {
    // A copy: the action may set up this very button again.
    Action action = OnButtonClicked;
    if (action) action();
    onClick.Invoke();
    // The sound player is found by name so that scenes and tests without sound still have working buttons.
    engine::Engine::Get().SendToFirst("SoundManager", "KeyButtonClick");
    if (askForInterstitial && AdServiceManager::Instance) AdServiceManager::Instance->ShowInterstitialAd();
}

void ButtonClick::Start() {
    if (engine::Button* b = button()) b->onClick.AddListener(this, [this] { ButtonClicked(); });
}
