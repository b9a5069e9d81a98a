#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/data/Reflection.h"
#include "engine/platform/AdvertisingSdk.h"
#include "engine/ui/Slider.h"

// The one way the game reaches advertising: interstitials paced by time, the banner, the app-open ad after
// the start-up screen and on returns to the foreground, and rewarded ads that answer whether to grant the
// reward. Lives for the whole process; a copy met in a later scene removes itself at once.
// Interstitials come only at natural breaks: never offline, never before the first battle of the process
// has ended, never while a fight runs or is about to begin. A rewarded ad that cannot play says so on screen.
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
    std::string noVideoMessage = "No video available right now";
    std::string offlineVideoMessage = "No video while offline";

    // A full-screen advertisement the player saw: "app_open", "interstitial" or "rewarded", when it opened
    // and closed on the run's clock (unscaled seconds) and on the game's clock (scaled, as battles count).
    struct Shown {
        std::string kind;
        double at = 0, gameAt = 0;
        std::optional<double> closedAt, closedGameAt;
    };
    const std::vector<Shown>& shown() const { return shown_; }
    bool ShowingFullScreen() const { return !shown_.empty() && !shown_.back().closedAt; }
    bool battleEnded() const { return battleEnded_; }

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
    void RefuseReward(const std::string& message);
    void ShowPopup(bool on);
    bool AtNaturalBreak() const;
    static bool FightUnderway();
    void ShowFullScreen(engine::FullScreenAd& ad, const char* kind);
    void Opened();
    void Closed();
    std::vector<Shown> shown_;
    const char* opening_ = nullptr;  // the kind of the ad asked to show, until it opens
    bool battleEnded_ = false;
    bool duplicate_ = false;
    bool bannerAwaitsConsent_ = false;
};
