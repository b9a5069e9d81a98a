/*
 * Plays an advertising service inside the game: requests wait in a delay queue and are answered
 * from Advance, so the owner has to call that regularly. A load that fills hands out an ad object,
 * whose Show goes back to the service to draw the card and start the countdown. Advance runs the
 * countdown, pays the reward and lets the close button appear; closing passes through the queue
 * again and ends with the closed and foreground events. One full-screen ad can be up at a time,
 * while banners keep their own strip.
 */
#include "engine/platform/LocalAdvertising.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/platform/Network.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {
const char* FormatName(AdFormat f) {
    switch (f) {
        case AdFormat::Interstitial: return "Interstitial";
        case AdFormat::Rewarded: return "Rewarded";
        case AdFormat::Banner: return "Banner";
        case AdFormat::AppOpen: return "App open";
        case AdFormat::Native: return "Native";
    }
    return "";
}

// Searches depth first below the root, which is not tested itself; null when no descendant has the
// name.
GameObject* FindChild(GameObject& root, const std::string& name) {
    for (Transform* c : root.transform().children()) {
        if (c->gameObject().name == name) return &c->gameObject();
        if (GameObject* deeper = FindChild(c->gameObject(), name)) return deeper;
    }
    return nullptr;
}

// Does nothing when the child or its Text is absent, so a template may leave a label out.
void SetText(GameObject& root, const std::string& child, const std::string& text) {
    if (GameObject* go = FindChild(root, child))
        if (auto* t = go->GetComponent<Text>()) t->text = text;
}

// A card of the game's own UI that stays above every scene until it is closed.
GameObject* MakeOverlay(const std::string& templateName) {
    if (!Engine::Exists() || !Resources::Exists<Template>(templateName)) {
        Log::Warning("advertising: no template " + templateName + " to draw the ad with");
        return nullptr;
    }
    GameObject* go = Instantiate(Resources::Load<Template>(templateName));
    if (go) DontDestroyOnLoad(go);
    return go;
}
}  // namespace

// An ad good for one showing. It reaches the service through a plain pointer, which Orphan clears.
class LocalFullScreenAd : public FullScreenAd, public std::enable_shared_from_this<LocalFullScreenAd> {
public:
    LocalFullScreenAd(LocalAdvertising& owner, AdFormat format, std::string response)
        : owner_(&owner), format_(format), response_(std::move(response)) {}
    bool CanShowAd() const override { return owner_ && !destroyed_ && !used_; }
    void Show(std::function<void(const std::string&, int)> rewarded) override {
        if (!owner_ || destroyed_ || used_) {
            // Queued so that the failure is heard after Show has returned; the captured pointer
            // keeps the ad alive until then.
            auto self = shared_from_this();
            if (owner_) owner_->queue_.After(0, [self] { self->OnAdFullScreenContentFailed.Invoke("the ad is no longer available"); });
            return;
        }
        // Set before the attempt, so an ad that fails to open is spent too and CanShowAd turns
        // false.
        used_ = true;
        owner_->ShowFullScreen(shared_from_this(), std::move(rewarded));
    }
    void Destroy() override { destroyed_ = true; }
    std::string ResponseInfo() const override { return response_; }
    AdFormat format() const { return format_; }
    void Orphan() { owner_ = nullptr; }

private:
    LocalAdvertising* owner_;
    AdFormat format_;
    std::string response_;
    bool destroyed_ = false, used_ = false;
};

class LocalBanner : public BannerView {
public:
    explicit LocalBanner(LocalAdvertising& owner) : owner_(&owner) {}
    ~LocalBanner() override { Destroy(); }
    void LoadAd() override {
        if (!owner_) return;
        owner_->queue_.After(owner_->config_.latency, [this, alive = alive_] {
            // The flag must be tested first: it is captured by value, while owner_ is read through
            // a banner that may be gone by now.
            if (!*alive || !owner_) return;
            if (!owner_->Fills()) {
                OnBannerAdLoadFailed.Invoke(owner_->LoadError());
                return;
            }
            // A repeated load keeps the strip already on screen instead of stacking a second one.
            if (!strip_) strip_ = MakeOverlay("system/AdBanner");
            owner_->counts_.banner++;
            OnBannerAdLoaded.Invoke("local banner");
            OnAdImpressionRecorded.Invoke();
            // A tenth of what a full-screen ad pays: with paidMicros at 5000 the banner reports
            // 500.
            OnAdPaid.Invoke({owner_->config_.paidMicros / 10, owner_->config_.currency});
        });
    }
    void Destroy() override {
        *alive_ = false;
        // Pending loads hold the old flag, now false; the fresh one lets LoadAd work again after
        // Destroy.
        alive_ = std::make_shared<bool>(true);
        if (strip_ && Engine::Exists()) engine::Destroy(strip_.get());
        strip_.Reset();
    }
    bool visible() const override { return static_cast<bool>(strip_); }
    void Orphan() { owner_ = nullptr; }

private:
    LocalAdvertising* owner_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    Ref<GameObject> strip_;
};

LocalAdvertising::LocalAdvertising(const AdsConfig& config, unsigned seed) : config_(config), rng_(seed) {}

LocalAdvertising::~LocalAdvertising() {
    // The game may still hold the shown ad; without an owner its Show does nothing and CanShowAd
    // returns false.
    if (shown_) shown_->Orphan();
    if (card_ && Engine::Exists()) Destroy(card_.get());
}

bool LocalAdvertising::Fills() {
    if (config_.mode != "fill" || !Network::IsReachable()) return false;
    // At a rate of 0.25 a draw of 0.2 fills and 0.3 does not. The second test makes a rate of 1
    // certain even if the draw rounds up to 1. The draw is made in either case, so each call that
    // gets here advances the generator.
    return std::uniform_real_distribution<float>(0, 1)(rng_) < config_.fillRate || config_.fillRate >= 1;
}

// Works the reason out from the present state, not from the draw, so call it right after Fills has
// refused.
std::string LocalAdvertising::LoadError() const {
    if (!Network::IsReachable()) return "Network error (no internet connection)";
    return config_.mode == "fail" ? "Internal error (the service is set to fail)" : "No fill";
}

void LocalAdvertising::Initialize(InitDone done) {
    // Once an answer has been given, later calls skip the start-up wait but still answer through
    // the queue.
    queue_.After(initialized_ ? 0 : config_.initSeconds, [this, done = std::move(done)] {
        initialized_ = true;
        AdapterStates states{{"LocalAdapter", "Ready"}};
        if (done) done(&states);
    });
}

void LocalAdvertising::Load(AdFormat format, const std::string&, LoadDone done) {
    queue_.After(config_.latency, [this, format, done = std::move(done)] {
        // Decided when the latency is over, not at the request, so a connection lost in between
        // fails the load.
        if (!Fills()) {
            if (done) done(nullptr, LoadError());
            return;
        }
        auto ad = std::make_shared<LocalFullScreenAd>(*this, format, std::string("local ") + FormatName(format));
        if (done) done(ad, "");
    });
}

std::shared_ptr<BannerView> LocalAdvertising::CreateBanner(const std::string&) { return std::make_shared<LocalBanner>(*this); }

void LocalAdvertising::LoadNative(const std::string&, NativeLoadHandlers handlers) {
    queue_.After(config_.latency, [this, handlers = std::move(handlers)] {
        if (!Fills() || config_.natives.empty()) {
            if (handlers.failed) handlers.failed(config_.natives.empty() ? "No native ads configured" : LoadError());
            return;
        }
        // Takes the configured ads in turn: with three of them the loads get 0, 1, 2, then 0
        // again. The empty check above also keeps the modulo from dividing by zero.
        const AdsConfig::Native& n = config_.natives[static_cast<size_t>(nextNative_++) % config_.natives.size()];
        auto ad = std::make_shared<NativeAd>(NativeAd{n.headline, n.body, n.callToAction, n.advertiser, n.icon, {}});
        ad->click = handlers.clicked;
        counts_.native++;
        if (handlers.loaded) handlers.loaded(ad);
    });
}

void LocalAdvertising::OpenAdInspector(std::function<void(const std::string&)> done) {
    queue_.After(0, [done = std::move(done)] {
        if (done) done("the local advertising service has no inspector");
    });
}

void LocalAdvertising::ShowFullScreen(const std::shared_ptr<LocalFullScreenAd>& ad,
                                      std::function<void(const std::string&, int)> rewarded) {
    std::uniform_real_distribution<float> chance(0, 1);
    // With an ad already up the draw is skipped; a rate of 0 never fails, since no draw is below
    // it.
    bool cannotOpen = shown_ || chance(rng_) < config_.failToOpenRate;
    if (!cannotOpen) card_ = MakeOverlay("system/AdCard");
    if (cannotOpen || !card_) {
        counts_.failedToOpen++;
        queue_.After(0, [ad] { ad->OnAdFullScreenContentFailed.Invoke("the ad could not open"); });
        return;
    }
    // The service now shares ownership, so the game may drop its own pointer while the card is up.
    shown_ = ad;
    rewarded_ = std::move(rewarded);
    bool isRewarded = ad->format() == AdFormat::Rewarded;
    countdown_ = isRewarded ? config_.rewardedSeconds : config_.interstitialSeconds;
    (isRewarded ? counts_.rewarded : ad->format() == AdFormat::AppOpen ? counts_.appOpen : counts_.interstitial)++;
    SetText(*card_, "AdFormat", std::string(FormatName(ad->format())) + " advertisement");
    if (GameObject* close = FindChild(*card_, "AdClose")) {
        close->SetActive(false);
        if (auto* b = close->GetComponent<Button>()) b->onClick.AddListener([this] { CloseShown(); });
    }
    UpdateCard();
    // These events run before Show returns, so listeners must be attached beforehand. The card and
    // countdown are already set, and a listener that asks showingFullScreen gets true.
    ad->OnAdFullScreenContentOpened.Invoke();
    ad->OnAdImpressionRecorded.Invoke();
    ad->OnAdPaid.Invoke({config_.paidMicros, config_.currency});
}

void LocalAdvertising::UpdateCard() {
    if (!card_ || !shown_) return;
    // Rounded up, so 0.2 seconds left still reads 1, and the close button appears only when
    // CloseShown would accept the tap.
    int left = static_cast<int>(std::ceil(countdown_));
    bool isRewarded = shown_->format() == AdFormat::Rewarded;
    SetText(*card_, "AdCountdown", left > 0 ? (isRewarded ? "Reward in " : "Close in ") + std::to_string(left)
                                            : (isRewarded ? "Reward earned" : ""));
    if (GameObject* close = FindChild(*card_, "AdClose")) close->SetActive(left <= 0);
}

void LocalAdvertising::Advance(double dt) {
    if (shown_ && countdown_ > 0) {
        countdown_ -= dt;
        if (countdown_ <= 0 && rewarded_) {
            auto reward = std::move(rewarded_);
            // A moved-from std::function has an unspecified state, so it is emptied explicitly
            // before the callback can lead back here.
            rewarded_ = {};
            reward("coins", 1);
        }
        UpdateCard();
    }
    // Runs after the countdown, so work the reward callback queues without delay is done in this
    // same call.
    queue_.Advance(dt);
}

bool LocalAdvertising::CloseShown() {
    if (!shown_ || countdown_ > 0) return false;
    // Leave the button's own click handling before the card goes.
    queue_.After(0, [this] { FinishFullScreen(); });
    return true;
}

void LocalAdvertising::FinishFullScreen() {
    if (!shown_) return;
    // The ad and card are let go before the events, so a listener for the closed event can show
    // the next ad; with shown_ still set, that one would fail to open.
    auto ad = std::move(shown_);
    shown_.reset();
    if (card_ && Engine::Exists()) Destroy(card_.get());
    card_.Reset();
    ad->OnAdFullScreenContentClosed.Invoke();
    // Closing a full-screen ad brings the app back to the foreground.
    OnAppForeground.Invoke();
}

}  // namespace engine
