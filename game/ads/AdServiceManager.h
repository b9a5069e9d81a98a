#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/data/Reflection.h"
#include "engine/platform/AdvertisingSdk.h"
#include "engine/ui/Slider.h"

// The one way the game reaches advertising: interstitials paced by time, the banner, the app-open ad after
// the start-up screen and on returns to the foreground, and rewarded ads that answer whether to grant the
// reward. Lives for the whole process; a copy met in a later scene removes itself at once.
class AdServiceManager : public engine::Component {
    REFLECT_TYPE(AdServiceManager)
    static inline engine::Ref<AdServiceManager> Instance;
    using RewardFn = std::function<void(bool)>;

    std::shared_ptr<engine::FullScreenAd> interstitialAd;
    std::shared_ptr<engine::BannerView> _bannerView;
    std::shared_ptr<engine::FullScreenAd> rewardedAd;
    std::string _adUnitIdInter, _adUnitIdBanner, _adUnitIdReward;
    float adsDuration = 30;
    float inter_delta = 0;
    bool isTrackingAds = true;
    bool isInterstitialAdEnabled = true;
    bool isBannerEnabled = true;
    bool isBlockOpenAds = false;
    engine::Ref<engine::GameObject> loadingPanel;
    engine::Ref<engine::GameObject> popupInter;
    engine::Ref<engine::Slider> loadingBar;  // shows loadingFakeProgress
    float loadingFakeProgress = 0;
    RewardFn OnReward;

    void ShowInterstitialAd();
    void RequestRewardAds(RewardFn callback);
    void LoadAd();
    void StartTrackingAds() { isTrackingAds = true; }
    void LoadInterstitialAd();
    void LoadRewardedAd();
    void ShowOpen();
    void ShowRewardedAd();
    void CreateBannerView();
    void DestroyAd();
    // The app came back to the foreground.
    void OnAppForeground();

    static engine::AdvertisingSdk* Sdk();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine StartupScreen();
    void Initialised();
    void AttachInterstitial(const std::shared_ptr<engine::FullScreenAd>& ad);
    void AttachRewarded(const std::shared_ptr<engine::FullScreenAd>& ad);
    void AnswerReward(bool granted);
    void ShowPopup(bool on);
    bool duplicate_ = false;
    bool bannerAwaitsConsent_ = false;
};
