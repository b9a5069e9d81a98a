/*
 * Fills one ad slot from the handler labelled with its ids. OnEnable hides the content and calls
 * Register, which looks up the handler and has it fill the views. An ad that arrives later comes
 * in through NativeLoaded, which registers again.
 */
#include "game/ads/NativeAdsItem.h"

#include "engine/core/Log.h"
#include "game/ads/NativeAdHandler.h"
#include "game/ads/NativeAdsManager.h"

REFLECT(NativeAdsItem, engine::Component) {
    t.Field("ids", &NativeAdsItem::ids)
        .Field("img", &NativeAdsItem::img)
        .Field("image_large", &NativeAdsItem::image_large)
        .Field("adChoiseIcon", &NativeAdsItem::adChoiseIcon)
        .Field("headline", &NativeAdsItem::headline)
        .Field("description", &NativeAdsItem::description)
        .Field("ctaText", &NativeAdsItem::ctaText)
        .Field("adText", &NativeAdsItem::adText)
        .Field("content", &NativeAdsItem::content)
        .Field("useImage", &NativeAdsItem::useImage)
        .Method("Click", &NativeAdsItem::Click);
}

// The item bar disables and enables its slots on every category change; the ad is drawn again each time.
void NativeAdsItem::OnEnable() {
    if (content) content->SetActive(false);
    // Register returns at once while this is set, so it is cleared to force a new drawing.
    isset = false;
    Register();
}

void NativeAdsItem::Register() {
    if (isset) return;
    // The handler is kept between enables, so the slot subscribes once. If the lookup fails, the
    // next OnEnable tries again.
    if (!handle) {
        if (!NativeAdsManager::Exists()) return;
        NativeAdHandler* h = NativeAdsManager::Instance()->GetHandle(ids);
        if (!h) return;
        handle = h;
        token_ = h->OnNativeLoaded.Subscribe(this, [this](std::shared_ptr<engine::NativeAd>) { NativeLoaded(); });
    }
    isset = handle->RegisterObject(*this);
    if (isset && content) content->SetActive(true);
}

void NativeAdsItem::NativeLoaded() {
    engine::Log::Info("NativeLoaded: " + ids);
    if (content) content->SetActive(true);
    isset = false;
    Register();
}

void NativeAdsItem::Click() {
    if (!handle || !handle->nativeAd) return;
    // This copy keeps the ad alive while its own click function runs, as the handler's Clicked
    // drops its reference.
    auto ad = handle->nativeAd;
    isset = false;
    if (content) content->SetActive(false);
    if (ad->click) ad->click();
}

void NativeAdsItem::OnDestroy() {
    if (handle) handle->OnNativeLoaded.Unsubscribe(token_);
    handle.Reset();
}
