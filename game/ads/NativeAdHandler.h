#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/data/Reflection.h"
#include "engine/platform/AdvertisingSdk.h"

class NativeAdsItem;

// Loads one native advertisement for the slots that show it. A failed load is retried once, after
// `reloadAtemp` seconds, in the handler's whole life; a click or Reload() loads a fresh one.
class NativeAdHandler : public engine::Component {
    REFLECT_TYPE(NativeAdHandler)
    std::string adsID;
    std::string android_adUnitId;
    float reloadAtemp = 10;

    std::shared_ptr<engine::NativeAd> nativeAd;
    bool isLoading = false;
    bool hasReloaded = false;
    std::function<void(bool)> OnSuccess;
    engine::Event<> OnNativeLoading;
    engine::Event<std::shared_ptr<engine::NativeAd>> OnNativeLoaded;

    void LoadAd(std::function<void(bool)> onSuccess);
    // Binds the loaded ad's assets to the slot's views; false when there is no ad (or nothing to show it on).
    bool RegisterObject(NativeAdsItem& item);
    void Reload();
    void DestroyAd();

protected:
    void Awake() override;

private:
    void Loaded(std::shared_ptr<engine::NativeAd> ad);
    void Failed(const std::string& message);
    void Clicked();
    std::string adUnitId;
    int generation_ = 0;  // answers of a destroyed loader are ignored
};
