#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Event.h"

namespace engine {

enum class AdFormat { Interstitial, Rewarded, Banner, AppOpen, Native };

// What one impression paid: micro-units of `currency`.
struct AdValue {
    long long valueMicros = 0;
    std::string currencyCode;
};

// A loaded full-screen advertisement (interstitial, rewarded, app-open) and its events.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    virtual bool CanShowAd() const = 0;
    // Rewarded ads call `rewarded` (type, amount) once watched to the end.
    virtual void Show(std::function<void(const std::string&, int)> rewarded = {}) = 0;
    virtual void Destroy() = 0;
    virtual std::string ResponseInfo() const = 0;

    Event<AdValue> OnAdPaid;
    Event<> OnAdImpressionRecorded;
    Event<> OnAdClicked;
    Event<> OnAdFullScreenContentOpened;
    Event<> OnAdFullScreenContentClosed;
    Event<std::string> OnAdFullScreenContentFailed;
};

// The banner strip at the top of the screen.
class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void LoadAd() = 0;
    virtual void Destroy() = 0;
    virtual bool visible() const = 0;

    Event<std::string> OnBannerAdLoaded;  // response info
    Event<std::string> OnBannerAdLoadFailed;
    Event<AdValue> OnAdPaid;
    Event<> OnAdImpressionRecorded;
    Event<> OnAdClicked;
    Event<> OnAdFullScreenContentOpened;
    Event<> OnAdFullScreenContentClosed;
};

// A native advertisement: its assets, drawn by the game's own views.
struct NativeAd {
    std::string headline, body, callToAction, advertiser;
    std::string icon;  // sprite name; empty when the ad has no image
    std::function<void()> click;  // the player tapped the registered views
};

struct NativeLoadHandlers {
    std::function<void(std::shared_ptr<NativeAd>)> loaded;
    std::function<void(const std::string&)> failed;
    std::function<void()> clicked;
};

// The advertising SDK as the game uses it. Callbacks arrive later, on the main thread.
class AdvertisingSdk {
public:
    using AdapterStates = std::map<std::string, std::string>;  // adapter name -> state
    using InitDone = std::function<void(const AdapterStates* status)>;  // null status: initialisation failed
    using LoadDone = std::function<void(std::shared_ptr<FullScreenAd>, const std::string& error)>;

    virtual ~AdvertisingSdk() = default;
    virtual void Initialize(InitDone done) = 0;
    virtual void Load(AdFormat format, const std::string& unitId, LoadDone done) = 0;
    virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unitId) = 0;
    virtual void LoadNative(const std::string& unitId, NativeLoadHandlers handlers) = 0;
    virtual void OpenAdInspector(std::function<void(const std::string& error)> done) = 0;

    // The app came back to the foreground (after a full-screen ad, or when its window is restored).
    Event<> OnAppForeground;
};

}  // namespace engine
