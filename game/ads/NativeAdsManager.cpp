/*
 * Keeps the native ad loaders across scene changes and starts them one after another from a
 * coroutine.
 */
#include "game/ads/NativeAdsManager.h"

REFLECT(NativeAdsManager, engine::Component) {
    t.Field("totalLoaders", &NativeAdsManager::totalLoaders).Method("LoadAllAds", &NativeAdsManager::LoadAllAds);
}

void NativeAdsManager::OnAwake() {
    if (Exists() && Instance() != this) return;  // the first copy stays; this one goes with its services object
    engine::DontDestroyOnLoad(&gameObject());
}

NativeAdHandler* NativeAdsManager::GetHandle(const std::string& id) const {
    // Empty references are skipped, and of two handlers with the same label the first is returned.
    for (auto& h : totalLoaders)
        if (h && h->adsID == id) return h.get();
    return nullptr;
}

void NativeAdsManager::LoadAllAds() { StartCoroutine(LoadingAll()); }

engine::Routine NativeAdsManager::LoadingAll() {
    for (size_t i = 0; i < totalLoaders.size(); ++i) {
        if (totalLoaders[i]) totalLoaders[i]->LoadAd({});
        // Waits after empty entries too: with three, loads start at about 0, 1 and 2 seconds.
        co_await engine::WaitRealtime(1);
    }
}
