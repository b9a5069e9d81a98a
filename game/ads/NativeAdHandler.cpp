/*
 * Loads a native ad through the advertising SDK and hands it to the slots that display it. LoadAd
 * starts a request whose callbacks lead to Loaded, Failed or Clicked; Loaded stores the ad and
 * raises OnNativeLoaded, upon which slots call RegisterObject to fill their views. isLoading
 * admits one request at a time, while generation_ ties callbacks to the load that created them.
 */
#include "game/ads/NativeAdHandler.h"

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/platform/Network.h"
#include "engine/platform/Platform.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdServiceManager.h"
#include "game/ads/AnalyticsEvents.h"
#include "game/ads/NativeAdsItem.h"

REFLECT(NativeAdHandler, engine::Component) {
    t.Field("adsID", &NativeAdHandler::adsID)
        .Field("android_adUnitId", &NativeAdHandler::android_adUnitId)
        .Field("reloadAtemp", &NativeAdHandler::reloadAtemp)
        .Method("Reload", &NativeAdHandler::Reload)
        .Method("DestroyAd", &NativeAdHandler::DestroyAd);
}

namespace {
AnalyticsEvents* Analytics() { return AnalyticsEvents::instance.get(); }
}  // namespace

void NativeAdHandler::Awake() {
    adUnitId = android_adUnitId;
    // A unit set on the component wins over the configured one.
    if (adUnitId.empty() && engine::Platform::Exists()) adUnitId = engine::Platform::Get().config().ads.nativeUnit;
}

// The unit identifier is configuration and stays out of the log; the handler's label names it.
void NativeAdHandler::LoadAd(std::function<void(bool)> onSuccess) {
    engine::Log::Info("LoadAd " + adsID);
    // A call during a running load is dropped together with its callback.
    if (isLoading) return;
    engine::AdvertisingSdk* sdk = AdServiceManager::Sdk();
    if (!sdk) return;
    // Kept after the load ends, because Reload passes it on again.
    OnSuccess = std::move(onSuccess);
    isLoading = true;
    OnNativeLoading.Invoke();
    engine::Ref<NativeAdHandler> self(this);
    // If DestroyAd runs during load 3, generation_ becomes 4 and the late answer carrying 3 is
    // ignored.
    int gen = ++generation_;
    auto live = [self, gen] { return self && self->generation_ == gen; };
    engine::NativeLoadHandlers handlers;
    handlers.loaded = [self, live](std::shared_ptr<engine::NativeAd> ad) {
        if (live()) self->Loaded(std::move(ad));
    };
    handlers.failed = [self, live](const std::string& message) {
        if (live()) self->Failed(message);
    };
    handlers.clicked = [self, live] {
        if (live()) self->Clicked();
    };
    sdk->LoadNative(adUnitId, std::move(handlers));
}

void NativeAdHandler::Loaded(std::shared_ptr<engine::NativeAd> ad) {
    isLoading = false;
    // Stored before OnNativeLoaded is raised, because RegisterObject reads this member and not the
    // event's argument.
    nativeAd = std::move(ad);
    if (AnalyticsEvents* a = Analytics()) a->NativeApiSuccess();
    if (OnSuccess) OnSuccess(true);
    engine::Log::Info("AdLoad Success: " + adsID);
    OnNativeLoaded.Invoke(nativeAd);
}

void NativeAdHandler::Failed(const std::string& message) {
    engine::Log::Info("AdLoad Failed: " + adsID + " cause " + message);
    isLoading = false;
    // The retry goes through Reload, so if the network is down when it falls due, it is spent
    // without a request.
    if (!hasReloaded) Invoke("Reload", reloadAtemp);
    hasReloaded = true;
    if (AnalyticsEvents* a = Analytics()) a->NativeFailed();
    if (OnSuccess) OnSuccess(false);
}

void NativeAdHandler::Clicked() {
    if (AnalyticsEvents* a = Analytics()) a->NativeClicked();
    // Drops the used ad and clears isLoading, which would make Reload refuse. When offline, the
    // handler then stays without an ad.
    DestroyAd();
    Reload();
}

void NativeAdHandler::Reload() {
    if (engine::Network::IsReachable() && !isLoading) LoadAd(OnSuccess);
}

void NativeAdHandler::DestroyAd() {
    // Disowns a request still in flight, so isLoading can be cleared although the SDK may yet
    // answer.
    ++generation_;
    nativeAd.reset();
    isLoading = false;
}

bool NativeAdHandler::RegisterObject(NativeAdsItem& item) {
    if (!nativeAd) return false;
    auto set = [](const engine::Ref<engine::Text>& view, const std::string& text) {
        if (view) view->text = text;
    };
    set(item.headline, nativeAd->headline);
    set(item.description, nativeAd->body);
    set(item.ctaText, nativeAd->callToAction);
    set(item.adText, nativeAd->advertiser.empty() ? "Ad" : nativeAd->advertiser);
    engine::Ref<engine::Image> view = item.useImage ? item.image_large : item.img;
    bool noTexture = nativeAd->icon.empty() || !engine::Resources::Exists<engine::Sprite>(nativeAd->icon);
    auto* rect = view ? view->GetComponent<engine::RectTransform>() : nullptr;
    // A view whose rect has no height has no room for a picture; one without a RectTransform is
    // not held back by this test.
    if (!view || noTexture || (rect && rect->rect().h <= 0)) {
        engine::Log::Info("native ad " + adsID + ": no picture to show, text only");
        if (view) view->gameObject().SetActive(false);
    } else {
        view->sprite = engine::AssetRef<engine::Sprite>(nativeAd->icon);
        view->gameObject().SetActive(true);
    }
    // Texts alone still count as a filled slot.
    return true;
}
