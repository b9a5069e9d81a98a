/*
 * Starts the advertising SDK at most once at a time and remembers whether it succeeded. The state
 * is static, so starting needs no instance; the component itself only keeps one copy alive across
 * scenes and opens the ad inspector. A successful start ends by sending LoadAllAds to
 * NativeAdsManager.
 */
#include "game/ads/AdSdkController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "game/ads/AdServiceManager.h"

REFLECT(AdSdkController, engine::Component) { t.Method("OpenAdInspector", &AdSdkController::OpenAdInspector); }

void AdSdkController::Awake() {
    if (Instance && Instance.get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
    engine::DontDestroyOnLoad(&gameObject());
}

void AdSdkController::OnDestroy() {
    // A duplicate destroyed by Awake must not clear the state of the surviving instance.
    if (Instance.get() != this) return;
    Instance.Reset();
    // A new process (or test) starts the SDK again.
    _isInitialized = false;
    starting_ = false;
}

void AdSdkController::StartInitMobileAds() {
    if (_isInitialized || starting_) return;
    engine::AdvertisingSdk* sdk = AdServiceManager::Sdk();
    if (!sdk) return;
    // Set before the call, so that a completion running inside Initialize is not overwritten.
    starting_ = true;
    engine::Log::Info("Initializing the advertising SDK.");
    sdk->Initialize([](const engine::AdvertisingSdk::AdapterStates* status) {
        starting_ = false;
        // Failure leaves _isInitialized false, so a later call can try again.
        if (!status) {
            engine::Log::Warning("Advertising SDK initialization failed.");
            return;
        }
        for (const auto& [adapter, state] : *status) engine::Log::Info("Adapter: " + adapter + ", state: " + state);
        _isInitialized = true;
        engine::Log::Info("Advertising SDK initialization complete.");
        if (engine::Engine::Exists()) engine::Engine::Get().SendToFirst("NativeAdsManager", "LoadAllAds");
    });
}

void AdSdkController::OpenAdInspector() {
    if (engine::AdvertisingSdk* sdk = AdServiceManager::Sdk())
        sdk->OpenAdInspector([](const std::string& error) {
            engine::Log::Info(error.empty() ? "Ad inspector opened." : "Ad inspector could not open: " + error);
        });
}
