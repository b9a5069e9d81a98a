/*
 * Connects a UI button to its sound and advert, and manages the overlay that locks it. OnEnable
 * attaches the click listener and, for a locked button, builds the overlay; a press on the overlay
 * goes to UnlockClicked, which asks the reward prompt, and the answer comes back through Unlocked.
 */
#include "game/frontend/KeyButtonPlay.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "game/ads/AdServiceManager.h"
#include "game/frontend/SoundManager.h"
#include "game/frontend/UnlockReward.h"

REFLECT(KeyButtonPlay, engine::Component) {
    t.Field("lockedObject", &KeyButtonPlay::lockedObject)
        .Field("locked", &KeyButtonPlay::locked)
        .Field("sound_type", &KeyButtonPlay::sound_type)
        .Method("Click", &KeyButtonPlay::Click)
        .Method("UnlockClicked", &KeyButtonPlay::UnlockClicked);
}

void KeyButtonPlay::OnEnable() {
    b = GetComponent<engine::Button>();
    // The token lets OnDisable remove exactly this listener. Without that, each hide and show
    // would add another, and one press would run Click several times.
    if (b) clickToken_ = b->onClick.AddListener(this, [this] { Click(); });
    // An overlay already present is kept, so enabling the button again does not stack a second
    // one.
    if (!locked || lockedObject) return;
    if (!engine::Resources::Exists<engine::Template>("lockedItem")) {
        engine::Log::Warning("KeyButtonPlay: no lockedItem template; the button stays open");
        return;
    }
    lockedObject = engine::Instantiate(engine::Resources::Load<engine::Template>("lockedItem"), &transform());
    if (lockedObject)
        if (auto* overlay = lockedObject->GetComponent<engine::Button>())
            overlay->onClick.AddListener(this, [this] { UnlockClicked(); });
}

void KeyButtonPlay::OnDisable() {
    if (b) b->onClick.RemoveListener(clickToken_);
}

void KeyButtonPlay::Click() {
    if (SoundManager::manager) {
        if (sound_type == MySound::play) SoundManager::manager->PlayPlaySound();
        if (sound_type == MySound::click) SoundManager::manager->KeyButtonClick();
    }
    if (AdServiceManager::Instance) AdServiceManager::Instance->ShowInterstitialAd();
}

void KeyButtonPlay::UnlockClicked() {
    engine::Log::Info("unlock request");
    if (!UnlockReward::instance) {
        engine::Log::Warning("KeyButtonPlay: no reward prompt in this scene");
        return;
    }
    // The answer may arrive after this button is gone, so the callback holds a Ref and checks it
    // instead of capturing a bare pointer.
    engine::Ref<KeyButtonPlay> self(this);
    UnlockReward::instance->UnlockRequest([self](bool success) {
        if (self) self->Unlocked(success);
    });
}

void KeyButtonPlay::Unlocked(bool success) {
    if (!success) {
        engine::Log::Info("Unlock faild");
        return;
    }
    // Clearing the flag stops the next OnEnable from building a new overlay.
    locked = false;
    if (lockedObject) engine::Destroy(lockedObject.get());
    lockedObject.Reset();
    engine::Log::Info("Unlock succcess");
}
