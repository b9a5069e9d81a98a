/*
 * Loads the banner, interstitial and rewarded ads and decides when each may appear. Awake claims
 * Instance, fills in the unit ids and starts the SDK; its completion requests the ads, while
 * StartupScreen runs the loading bar and then tries the first full-screen ad. Showing an ad sets
 * opening_, its opened event turns that into an entry in shown_, and its closed event stamps the
 * entry, so ShowingFullScreen holds back further ads in between. After a full-screen ad closes or
 * fails, its handler loads a replacement.
 */
#include "game/ads/AdServiceManager.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Network.h"
#include "engine/platform/Platform.h"
#include "game/ads/ConsentController.h"
#include "game/ads/RevenueReporter.h"
#include "game/battle/BattleController.h"
#include "game/battle/EndScreenController.h"

// The unit ids may stay empty in the scene: Awake then takes them from the platform configuration.
REFLECT(AdServiceManager, engine::Component) {
    t.Field("_adUnitIdInter", &AdServiceManager::_adUnitIdInter)
        .Field("_adUnitIdBanner", &AdServiceManager::_adUnitIdBanner)
        .Field("_adUnitIdReward", &AdServiceManager::_adUnitIdReward)
        .Field("adsDuration", &AdServiceManager::adsDuration)
        .Field("isTrackingAds", &AdServiceManager::isTrackingAds)
        .Field("isInterstitialAdEnabled", &AdServiceManager::isInterstitialAdEnabled)
        .Field("isBannerEnabled", &AdServiceManager::isBannerEnabled)
        .Field("loadingPanel", &AdServiceManager::loadingPanel)
        .Field("popupInter", &AdServiceManager::popupInter)
        .Field("loadingBar", &AdServiceManager::loadingBar)
        .Field("noVideoMessage", &AdServiceManager::noVideoMessage)
        .Field("offlineVideoMessage", &AdServiceManager::offlineVideoMessage);
    // These can be called by name. RequestRewardAds is not among them, since it needs a callback
    // to answer.
    t.Method("ShowInterstitialAd", &AdServiceManager::ShowInterstitialAd)
        .Method("LoadAd", &AdServiceManager::LoadAd)
        .Method("StartTrackingAds", &AdServiceManager::StartTrackingAds)
        .Method("LoadInterstitialAd", &AdServiceManager::LoadInterstitialAd)
        .Method("LoadRewardedAd", &AdServiceManager::LoadRewardedAd)
        .Method("ShowOpen", &AdServiceManager::ShowOpen)
        .Method("ShowRewardedAd", &AdServiceManager::ShowRewardedAd)
        .Method("CreateBannerView", &AdServiceManager::CreateBannerView)
        .Method("DestroyAd", &AdServiceManager::DestroyAd);
}

namespace {
using engine::Log;

// The amount stays in micros, millionths of a currency unit, and is not converted: 1500000 micros
// in USD gives "1500000 USD". snprintf cuts anything longer than 63 characters instead of
// overrunning the buffer.
std::string Money(const engine::AdValue& v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%lld %s", v.valueMicros, v.currencyCode.c_str());
    return buf;
}

// Without a reporter the payment is dropped here; the log line its callers write just before is
// then its only trace.
void ReportRevenue(const engine::AdValue& v) {
    if (RevenueReporter::Instance) RevenueReporter::Instance->HandleAdPaidEvent(v);
}

// The battle screens' message banner; elsewhere the log keeps it.
void SayOnScreen(const std::string& message) {
    Log::Info(message);
    if (engine::Engine::Exists()) engine::Engine::Get().SendToFirst("ToastMessage", "Send", message);
}
}  // namespace

// Null means that advertising is off, either because there is no platform or because the platform
// has no ads. Callers check for it and do nothing.
engine::AdvertisingSdk* AdServiceManager::Sdk() {
    return engine::Platform::Exists() ? engine::Platform::Get().ads() : nullptr;
}

// The order matters: the duplicate check comes before any subscription or SDK call, and the unit
// ids are filled in before Initialize, whose completion loads ads with them.
void AdServiceManager::Awake() {
    if (Instance && Instance.get() != this) {
        // Nothing more may run on a copy that is going away.
        duplicate_ = true;
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
    engine::DontDestroyOnLoad(&gameObject());
    // Set once and never cleared, so a single finished battle opens the way to paced interstitials
    // for the rest of the process.
    EndScreenController::OnBattleOver.Subscribe(this, [this] { battleEnded_ = true; });
    if (popupInter) popupInter->SetActive(false);
    if (engine::Platform::Exists()) {
        const engine::AdsConfig& c = engine::Platform::Get().config().ads;
        // An id set on the component wins; the configuration only fills the gaps.
        if (_adUnitIdInter.empty()) _adUnitIdInter = c.interstitialUnit;
        if (_adUnitIdBanner.empty()) _adUnitIdBanner = c.bannerUnit;
        if (_adUnitIdReward.empty()) _adUnitIdReward = c.rewardedUnit;
    }
    engine::AdvertisingSdk* sdk = Sdk();
    // With no SDK the start-up screen is hidden at once and its coroutine never starts, so the
    // player does not wait for an ad that cannot come.
    if (!sdk) {
        if (loadingPanel) loadingPanel->SetActive(false);
        Log::Info("advertising is off");
        return;
    }
    // The SDK may answer after this component is gone, so the callback holds a Ref and tests it
    // instead of capturing a bare this.
    engine::Ref<AdServiceManager> self(this);
    sdk->Initialize([self](const engine::AdvertisingSdk::AdapterStates*) {
        if (self) self->Initialised();
    });
    sdk->OnAppForeground.Subscribe(this, [this] { OnAppForeground(); });
    if (loadingPanel) loadingPanel->SetActive(true);
    StartCoroutine(StartupScreen());
}

void AdServiceManager::OnDestroy() {
    // A duplicate must not clear the reference to the surviving instance, so only the owner resets
    // it.
    if (Instance.get() == this) Instance.Reset();
    if (duplicate_) return;
    if (_bannerView) _bannerView->Destroy();
}

// The interstitial is requested first; ShowOpen uses that same ad after the start-up screen, as
// there is no separate app-open format here.
void AdServiceManager::Initialised() {
    LoadInterstitialAd();
    LoadAd();
    LoadRewardedAd();
}

// The start-up screen fills for nine seconds, then the app-open ad shows (not without a network).
engine::Routine AdServiceManager::StartupScreen() {
    loadingFakeProgress = 0;
    while (loadingFakeProgress < 0.9f) {
        // Progress grows by 0.1 per real second whatever the game's time scale. After 4.5 s it is
        // 0.45, which the bar shows as 0.45 / 0.9 = 0.5, half full.
        loadingFakeProgress += engine::Time::unscaledDeltaTime / 10;
        if (loadingBar) loadingBar->SetValue(loadingFakeProgress / 0.9f);
        co_await engine::EndOfFrame();
    }
    // The app-open ad waits for the player's answer to the consent form, the start-up screen with it.
    while (ConsentController::Asking()) co_await engine::EndOfFrame();
    if (!engine::Network::IsReachable()) {
        co_await engine::WaitRealtime(1);
    } else {
        ShowOpen();
    }
    if (loadingPanel) loadingPanel->SetActive(false);
    ShowPopup(false);
}

void AdServiceManager::Update() {
    // Unscaled time keeps the pacing in real seconds even while the game is paused or slowed.
    if (isTrackingAds) inter_delta += engine::Time::unscaledDeltaTime;
    if (bannerAwaitsConsent_ && !ConsentController::Asking()) {
        // Cleared before the call, because LoadAd sets it again if it still has to wait.
        bannerAwaitsConsent_ = false;
        LoadAd();
    }
}

void AdServiceManager::ShowPopup(bool on) {
    if (popupInter) popupInter->SetActive(on);
}

// Unlike ShowInterstitialAd, this asks neither for a finished battle nor for adsDuration to have
// passed. If no ad is ready it requests one for a later return and shows nothing now.
void AdServiceManager::ShowOpen() {
    if (ConsentController::Asking()) return;  // never over or under the consent form
    if (!engine::Network::IsReachable() || FightUnderway() || ShowingFullScreen()) return;
    if (interstitialAd && interstitialAd->CanShowAd()) {
        Log::Info("Showing interstitial ad.");
        isBlockOpenAds = true;  // closing it returns to the foreground, which must not show another
        inter_delta = 0;  // the pacing counts every interstitial, this one too
        ShowFullScreen(*interstitialAd, "app_open");
    } else {
        LoadInterstitialAd();
    }
}

// The block lasts for one return only: coming back from an ad clears the flag and shows nothing,
// and the next return to the foreground may show an ad again.
void AdServiceManager::OnAppForeground() {
    if (!isBlockOpenAds)
        ShowOpen();
    else
        isBlockOpenAds = false;
}

// Scenes without a battle controller count as having no fight; Exists must be tested before
// Instance is used.
bool AdServiceManager::FightUnderway() {
    return BattleController::Exists() && BattleController::Instance()->FightUnderway();
}

// A fight would play unseen behind the ad; a player who has not yet seen one battle end has not had a break.
bool AdServiceManager::AtNaturalBreak() const {
    return engine::Network::IsReachable() && battleEnded_ && !FightUnderway() && !ConsentController::Asking() &&
           !ShowingFullScreen();
}

void AdServiceManager::ShowInterstitialAd() {
    // The limit is strict: with adsDuration at 30, a count of exactly 30 still returns and 30.02
    // goes on.
    if (!AtNaturalBreak() || inter_delta <= adsDuration) return;
    // The count restarts before it is known whether an ad is ready, so a call that finds none also
    // waits a full adsDuration before the next try.
    inter_delta = 0;
    ShowPopup(true);
    if (isInterstitialAdEnabled && interstitialAd && interstitialAd->CanShowAd()) {
        Log::Info("Showing interstitial ad.");
        isBlockOpenAds = true;
        ShowFullScreen(*interstitialAd, "interstitial");
        return;
    }
    LoadInterstitialAd();
    ShowPopup(false);
}

// The old ad is destroyed before the new one is requested, so interstitialAd stays empty until a
// load succeeds. After a failed load it remains empty, and the next ShowOpen or ShowInterstitialAd
// that gets past its checks requests again.
void AdServiceManager::LoadInterstitialAd() {
    engine::AdvertisingSdk* sdk = Sdk();
    if (!sdk) return;
    if (interstitialAd) {
        interstitialAd->Destroy();
        interstitialAd.reset();
    }
    Log::Info("Loading the interstitial ad.");
    engine::Ref<AdServiceManager> self(this);
    sdk->Load(engine::AdFormat::Interstitial, _adUnitIdInter,
              [self](std::shared_ptr<engine::FullScreenAd> ad, const std::string& error) {
                  if (!self) return;
                  if (!ad || !error.empty()) {
                      Log::Info("interstitial ad failed to load an ad with error : " + error);
                      return;
                  }
                  Log::Info("Interstitial ad loaded with response : " + ad->ResponseInfo());
                  self->interstitialAd = ad;
                  self->AttachInterstitial(ad);
              });
}

void AdServiceManager::AttachInterstitial(const std::shared_ptr<engine::FullScreenAd>& ad) {
    ad->OnAdPaid.Subscribe(this, [](engine::AdValue v) {
        Log::Info("Interstitial ad paid " + Money(v) + ".");
        ReportRevenue(v);
    });
    ad->OnAdImpressionRecorded.Subscribe(this, [] { Log::Info("Interstitial ad recorded an impression."); });
    ad->OnAdClicked.Subscribe(this, [] { Log::Info("Interstitial ad was clicked."); });
    ad->OnAdFullScreenContentOpened.Subscribe(this, [this] {
        Log::Info("Interstitial ad full screen content opened.");
        // Must run while opening_ still names this ad, since Opened copies the kind into the
        // record and then clears it.
        Opened();
        ShowPopup(false);
    });
    ad->OnAdFullScreenContentClosed.Subscribe(this, [this] {
        Log::Info("Interstitial ad full screen content closed.");
        Closed();
        LoadInterstitialAd();
        ShowPopup(false);
    });
    ad->OnAdFullScreenContentFailed.Subscribe(this, [this](std::string error) {
        Log::Info("Interstitial ad failed to open full screen content with error : " + error);
        // The ad never opened, so it leaves no entry in shown_, and its kind must not linger for a
        // later one.
        opening_ = nullptr;
        ShowPopup(false);
        LoadInterstitialAd();
    });
}

void AdServiceManager::LoadAd() {
    if (!Sdk()) return;
    // No network, no banner: a strip left from before would only show a stale ad.
    if (!engine::Network::IsReachable()) {
        DestroyAd();
        return;
    }
    // The banner would show the moment it loads: it waits for the consent answer.
    if (ConsentController::Asking()) {
        bannerAwaitsConsent_ = true;
        return;
    }
    // An existing view is reused for the new load; CreateBannerView would destroy and rebuild it.
    if (!_bannerView) CreateBannerView();
    if (isBannerEnabled && _bannerView) {
        Log::Info("Loading banner ad.");
        _bannerView->LoadAd();
    }
}

void AdServiceManager::CreateBannerView() {
    Log::Info("Creating banner view");
    if (_bannerView) DestroyAd();
    engine::AdvertisingSdk* sdk = Sdk();
    // Leaves _bannerView null when banners are disabled, which is why LoadAd tests the pointer
    // again after calling this.
    if (!isBannerEnabled || !sdk) return;
    _bannerView = sdk->CreateBanner(_adUnitIdBanner);
    _bannerView->OnBannerAdLoaded.Subscribe(this, [](std::string r) { Log::Info("Banner view loaded an ad with response : " + r); });
    _bannerView->OnBannerAdLoadFailed.Subscribe(this, [](std::string e) { Log::Info("Banner view failed to load an ad with error : " + e); });
    _bannerView->OnAdPaid.Subscribe(this, [](engine::AdValue v) {
        Log::Info("Banner view paid " + Money(v) + ".");
        ReportRevenue(v);
    });
    _bannerView->OnAdImpressionRecorded.Subscribe(this, [] { Log::Info("Banner view recorded an impression."); });
    _bannerView->OnAdClicked.Subscribe(this, [] { Log::Info("Banner view was clicked."); });
    _bannerView->OnAdFullScreenContentOpened.Subscribe(this, [] { Log::Info("Banner view full screen content opened."); });
    _bannerView->OnAdFullScreenContentClosed.Subscribe(this, [] { Log::Info("Banner view full screen content closed."); });
}

// Resetting the pointer makes a second call harmless and lets the next LoadAd build a new view.
void AdServiceManager::DestroyAd() {
    if (!_bannerView) return;
    Log::Info("Destroying banner ad.");
    _bannerView->Destroy();
    _bannerView.reset();
}

void AdServiceManager::LoadRewardedAd() {
    engine::AdvertisingSdk* sdk = Sdk();
    if (!sdk) return;
    if (rewardedAd) {
        rewardedAd->Destroy();
        rewardedAd.reset();
    }
    Log::Info("Loading the rewarded ad.");
    engine::Ref<AdServiceManager> self(this);
    sdk->Load(engine::AdFormat::Rewarded, _adUnitIdReward,
              [self](std::shared_ptr<engine::FullScreenAd> ad, const std::string& error) {
                  if (!self) return;
                  if (!ad || !error.empty()) {
                      Log::Info("Rewarded ad failed to load an ad with error : " + error);
                      return;
                  }
                  Log::Info("Rewarded ad loaded with response : " + ad->ResponseInfo());
                  self->rewardedAd = ad;
                  self->AttachRewarded(ad);
              });
}

// The callback is taken out and OnReward emptied before the call, so one request is answered at
// most once, and a callback that asks for another ad can store its own without having it wiped
// afterwards. The explicit reset is needed because a moved-from std::function has no guaranteed
// state.
void AdServiceManager::AnswerReward(bool granted) {
    RewardFn pending = std::move(OnReward);
    OnReward = {};
    if (pending) pending(granted);
}

void AdServiceManager::AttachRewarded(const std::shared_ptr<engine::FullScreenAd>& ad) {
    ad->OnAdPaid.Subscribe(this, [](engine::AdValue v) {
        Log::Info("Rewarded ad paid " + Money(v) + ".");
        ReportRevenue(v);
    });
    ad->OnAdImpressionRecorded.Subscribe(this, [] { Log::Info("Rewarded ad recorded an impression."); });
    ad->OnAdClicked.Subscribe(this, [] { Log::Info("Rewarded ad was clicked."); });
    ad->OnAdFullScreenContentOpened.Subscribe(this, [this] {
        Log::Info("Rewarded ad full screen content opened.");
        Opened();
    });
    ad->OnAdFullScreenContentClosed.Subscribe(this, [this] {
        Log::Info("Rewarded ad full screen content closed.");
        Closed();
        LoadRewardedAd();
        AnswerReward(true);
    });
    // An ad that never opened was never watched: no reward, and the player learns why nothing happened.
    ad->OnAdFullScreenContentFailed.Subscribe(this, [this](std::string error) {
        Log::Info("Rewarded ad failed to open full screen content with error : " + error);
        opening_ = nullptr;
        LoadRewardedAd();
        RefuseReward(noVideoMessage);
    });
}

void AdServiceManager::RefuseReward(const std::string& message) {
    SayOnScreen(message);
    AnswerReward(false);
}

// The callback is stored first because every refusal below answers through OnReward. Being offline
// or having no ad also puts a message on screen; an open consent form refuses silently.
void AdServiceManager::RequestRewardAds(RewardFn callback) {
    OnReward = std::move(callback);
    if (!engine::Network::IsReachable()) {
        RefuseReward(offlineVideoMessage);
        return;
    }
    if (ConsentController::Asking()) {  // the form on screen is the answer
        AnswerReward(false);
        return;
    }
    if (rewardedAd && rewardedAd->CanShowAd() && !ShowingFullScreen()) {
        ShowRewardedAd();
        return;
    }
    RefuseReward(noVideoMessage);
    // Requested after the refusal, so that a later request may find an ad ready.
    LoadRewardedAd();
}

void AdServiceManager::ShowRewardedAd() {
    if (!rewardedAd || !rewardedAd->CanShowAd()) return;
    isBlockOpenAds = true;  // every full-screen ad, not only paced interstitials, sends the app away
    opening_ = "rewarded";
    rewardedAd->Show([](const std::string& type, int amount) {
        Log::Info("Rewarded ad rewarded the user. Type: " + type + ", amount: " + std::to_string(amount) + ".");
    });
}

void AdServiceManager::ShowFullScreen(engine::FullScreenAd& ad, const char* kind) {
    opening_ = kind;
    ad.Show();
}

void AdServiceManager::Opened() {
    // Both clocks are recorded because they drift apart whenever the game's time is scaled; the
    // two empty values mark the ad as still open.
    shown_.push_back({opening_ ? opening_ : "interstitial", engine::Time::unscaledTime, engine::Time::time, {}, {}});
    opening_ = nullptr;
}

void AdServiceManager::Closed() {
    // Without an open entry there is nothing to stamp; this also keeps back() off an empty list.
    if (!ShowingFullScreen()) return;
    shown_.back().closedAt = engine::Time::unscaledTime;
    shown_.back().closedGameAt = engine::Time::time;
}
