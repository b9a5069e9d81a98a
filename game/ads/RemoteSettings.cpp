/*
 * Start launches a coroutine that installs the defaults, begins the fetch and waits frame by frame
 * until it completes or the configured time runs out. Advertising is started at that point, before
 * the outcome is examined, so it does not wait for activation. Only a successful fetch goes on to
 * activate the values, and the activation callback copies them into AdServiceManager.
 */
#include "game/ads/RemoteSettings.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "game/ads/AdSdkController.h"
#include "game/ads/AdServiceManager.h"

REFLECT(RemoteSettings, engine::Component) {}

engine::RemoteDefaults RemoteSettings::Defaults() {
    return {{"show_interstitial_ads_interval", {nlohmann::json(30.0), 0.0, 3600.0, 256}},
            {"in_game_ads_enabled", {nlohmann::json(true), std::nullopt, std::nullopt, 256}}};
}

void RemoteSettings::Start() {
    // The copy in a later scene is on its way out with its services object.
    if (!engine::Platform::Exists() || gameObject().destroyQueued()) return;
    StartCoroutine(Fetch());
}

engine::Routine RemoteSettings::Fetch() {
    engine::Platform& platform = engine::Platform::Get();
    engine::RemoteSettingsSdk* remote = platform.remoteSettings();
    remote->SetDefaults(Defaults());
    auto task = remote->FetchAsync(0, {});
    float waited = 0;
    while (!task->completed && waited < platform.config().remoteTimeout) {
        co_await engine::NextFrame();
        // Unscaled, so a time scale of zero cannot hold this wait open.
        waited += engine::Time::unscaledDeltaTime;
    }
    // In every case: advertising must start whatever became of the fetch.
    AdSdkController::StartInitMobileAds();
    if (!task->completed) {
        engine::Log::Error("Retrieval hasn't finished.");
        co_return;
    }
    if (remote->lastFetchStatus() != engine::RemoteSettingsSdk::FetchStatus::Success) {
        engine::Log::Error("FetchComplete was unsuccessful\nLastFetchStatus: Failure");
        co_return;
    }
    double fetchTime = task->fetchTime;
    // The callback may run after this component is gone; the reference then tests false and
    // nothing is applied.
    engine::Ref<RemoteSettings> self(this);
    remote->ActivateAsync([self, fetchTime] {
        if (self) self->Activated(fetchTime);
    });
}

void RemoteSettings::Activated(double fetchTime) {
    engine::RemoteSettingsSdk* remote = engine::Platform::Get().remoteSettings();
    nlohmann::json interval = remote->GetValue("show_interstitial_ads_interval");
    nlohmann::json enabled = remote->GetValue("in_game_ads_enabled");
    if (AdServiceManager::Instance) {
        // A value of another JSON type leaves the manager's current setting alone.
        if (interval.is_number()) AdServiceManager::Instance->adsDuration = interval.get<float>();
        if (enabled.is_boolean()) AdServiceManager::Instance->isInterstitialAdEnabled = enabled.get<bool>();
    }
    char line[128];
    std::snprintf(line, sizeof line, "Remote data loaded and ready for use. Last fetch time %.2f.", fetchTime);
    engine::Log::Detail(line);  // the ordinary case says nothing unless asked to
}
