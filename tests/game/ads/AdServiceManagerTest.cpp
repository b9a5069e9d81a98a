/*
 * Drives the interstitial, app-open, rewarded, banner and native advertising paths through a
 * loaded game scene and checks when an ad may appear, what holds it back and what the caller is
 * told. Start brings up the platform, loads the scene and steps past the start-up screen, so in
 * "fill" mode with a network a test begins with one app-open ad already counted. From there the
 * tests ask for ads through the manager, a button or the item bar, step time frame by frame, and
 * read the outcome from the local service's counters. Tests that start the platform again in a
 * loop first destroy the manager and then reset the platform, because ads_ belongs to one start
 * only.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/data/Template.h"
#include "game/ads/AdServiceManager.h"
#include "game/ads/AdSdkController.h"
#include "game/ads/NativeAdsItem.h"
#include "game/ads/NativeAdsManager.h"
#include "game/actor/weapon/WeaponData.h"
#include "game/battle/BattleController.h"
#include "game/battle/EndScreenController.h"
#include "game/battle/GeneralCanvas.h"
#include "game/battle/ItemBarManager.h"
#include "game/battle/SpawnItemController.h"
#include "game/frontend/ButtonClick.h"
#include "game/modes/dungeon/ToastMessage.h"
#include "tests/support/PlatformFixture.h"

using namespace engine;

// The sandbox scene with its services and the local advertising service, past the start-up screen and its
// app-open advertisement.
class AdServiceManagerTest : public PlatformFixture {
protected:
    // An ASSERT in this helper, as in the others here, returns from the helper alone; the test
    // body runs on after the failure is recorded.
    void Start(const std::string& mode = "fill", bool offline = false,
               const std::function<void(PlatformConfig&)>& edit = {}) {
        StartPlatform(mode, offline, edit);
        scenes.LoadScene(1);
        ads_ = AdServiceManager::Instance.get();
        ASSERT_NE(ads_, nullptr);
        // Nine seconds of start-up screen, then the app-open ad when one loaded.
        Frames(9 * 60 + 30);
        // Closing is conditional because an offline start, a failing fill or an ad that cannot
        // open leaves nothing on the screen.
        if (ads() && ads()->showingFullScreen()) CloseAd();
    }
    // CloseShown is tried again each frame, for up to 300 frames, since it reports success only
    // once the countdown has run out. The two frames afterwards let the effects of closing settle
    // before the test looks at them.
    void CloseAd() {
        ASSERT_TRUE(FramesUntil([&] { return ads()->CloseShown(); }, 5 * 60)) << "the close button comes after the countdown";
        Frames(2);
    }
    // Adds interstitials and app-open ads only. A rewarded ad or a banner leaves the sum as it
    // was, which is why the expected numbers in the tests usually start from the 1 of the start-up
    // ad.
    int Shown() { return ads()->counts().interstitial + ads()->counts().appOpen; }
    // The pointer is tested before CanShowAd because it can be null until a load has completed.
    // Waiting here means that a later refusal comes from the rule under test and not from a lack
    // of ads.
    void WaitForInterstitial() {
        ASSERT_TRUE(FramesUntil([&] { return ads_->interstitialAd && ads_->interstitialAd->CanShowAd(); }));
    }
    // The end screen of a battle: the first break an interstitial may take.
    void EndABattle() { engine().FindObjectOfType<EndScreenController>()->ShowEndSreen(Team::BlueTeam); }
    // Puts the same weapon data down at x = -6 and x = 6. With both in place a Fight press is
    // accepted, where an empty field is refused.
    void PlaceBoth() {
        for (float x : {-6.0f, 6.0f}) SpawnItemController::Instance()->Place(*Resources::Load<WeaponData>("Ragdoll"), {x, 0, 0});
    }
    std::string Toast() { return engine().FindObjectOfType<ToastMessage>()->txt->text; }
    AdServiceManager* ads_ = nullptr;
};

TEST_F(AdServiceManagerTest, InterstitialsArePacedNeverDuringAFightAndButtonsAskForThem) {
    Start();
    EXPECT_EQ(Shown(), 1) << "the app-open ad after the start-up screen";
    WaitForInterstitial();
    EndABattle();
    // Winding the clock one second past adsDuration stands in for waiting out the interval. The
    // tests below use the same step whenever pacing must not be the reason for a refusal.
    ads_->inter_delta = ads_->adsDuration + 1;
    ads_->ShowInterstitialAd();
    EXPECT_EQ(Shown(), 2);
    CloseAd();
    // The next ad has to be loaded before the second request, so that only the pacing clock is
    // left to refuse it.
    WaitForInterstitial();
    ads_->ShowInterstitialAd();
    Frames(60);
    EXPECT_EQ(Shown(), 2) << "a second request within adsDuration shows nothing";

    ads_->inter_delta = ads_->adsDuration + 1;
    BattleController::Instance()->ButtonReset();

    auto* reset = engine().FindObjectByName("ResetButton")->GetComponent<ButtonClick>();
    reset->ButtonClicked();
    EXPECT_EQ(Shown(), 3) << "a press asks for an interstitial once the pacing allows";
    EXPECT_TRUE(ads()->showingFullScreen());
    CloseAd();

    // With tracking off and the clock at zero, 2400 frames, or 40 seconds, must not bring the
    // clock up to adsDuration. The count therefore stays at 3 although the press is the same one
    // that raised an ad above.
    ads_->isTrackingAds = false;
    ads_->inter_delta = 0;
    Frames(40 * 60);
    reset->ButtonClicked();
    EXPECT_EQ(Shown(), 3) << "without tracking the clock never runs";
}

// Interstitials only at natural breaks: a battle of this run has ended, no fight runs or is about to begin,
// the network is there.
TEST_F(AdServiceManagerTest, InterstitialsComeOnlyAtNaturalBreaks) {
    Start();
    BattleController* battle = BattleController::Instance();
    auto* end = engine().FindObjectOfType<EndScreenController>();
    // Makes the pacing condition true, asks once and compares the count before and after, with no
    // frame in between, so the answer belongs to this request. An ad that opened is closed again
    // to leave the screen clear for the next question.
    auto ask = [&] {
        int before = Shown();
        ads_->inter_delta = ads_->adsDuration + 1;
        ads_->ShowInterstitialAd();
        bool shown = Shown() > before;
        if (shown) CloseAd();
        return shown;
    };
    WaitForInterstitial();
    // An ad is loaded and the clock is wound forward, so the missing end of a battle is what
    // refuses this request.
    EXPECT_FALSE(ask()) << "before any battle has ended";
    EXPECT_FALSE(ads_->battleEnded());
    end->ShowEndSreen(Team::RedTeam);
    EXPECT_TRUE(ads_->battleEnded());
    struct Case {
        const char* what;
        std::function<void()> set;
        bool shows;
    };
    // Each row sets up one state on top of a fresh reset, with a battle of this run already ended.
    // The first and last rows both raise the fight flag and show the end screen; the last also
    // closes the panel, and with the flag up and no end screen open the answer turns from true to
    // false.
    const Case cases[] = {
        {"on the end screen, the fight's flag still set", [&] { battle->isBattle = true; end->ShowEndSreen(Team::BlueTeam); }, true},
        {"while a fight runs", [&] { battle->StartFight(); }, false},
        {"while a fight is about to begin", [&] { battle->startPending = true; }, false},
        {"after a reset", [&] { battle->ButtonReset(); }, true},
        {"offline", [&] { Network::reachable = false; }, false},
        {"while the end screen of a dungeon loss is replayed", [&] { battle->isBattle = true; end->ShowEndSreen(Team::RedTeam); end->ClosePanel(); }, false},
    };
    for (const Case& c : cases) {
        // The previous row may have left a fight running, a start pending or the network off. The
        // reset and the network come before the wait, because nothing loads while offline.
        battle->ButtonReset();
        Network::reachable = true;
        WaitForInterstitial();  // the one loaded after the last closed
        c.set();
        EXPECT_EQ(ask(), c.shows) << c.what;
        Network::reachable = true;
    }
}

// A press that starts a fight asks for no interstitial, and one made under an ad waits for it to close.
TEST_F(AdServiceManagerTest, AFightBeginsOnlyWithTheScreenClear) {
    Start();
    BattleController* battle = BattleController::Instance();
    GameObject* fightButton = engine().FindObjectByName("FightButton");
    // Ending a battle meets the condition for interstitials, and the reset then leaves the end
    // screen. With an ad loaded and the clock wound forward as well, the Fight press itself is
    // what keeps an ad from showing.
    EndABattle();
    battle->ButtonReset();
    WaitForInterstitial();
    ads_->inter_delta = ads_->adsDuration + 1;
    fightButton->GetComponent<ButtonClick>()->ButtonClicked();
    EXPECT_FALSE(battle->FightUnderway()) << "an empty field: refused";
    EXPECT_EQ(Shown(), 1) << "and no ad hides the message saying why";
    PlaceBoth();
    fightButton->GetComponent<ButtonClick>()->ButtonClicked();
    Frames(1);
    EXPECT_TRUE(battle->isBattle);
    EXPECT_EQ(Shown(), 1) << "the Fight press raised none";
    engine().FindObjectByName("Category1")->GetComponent<ButtonClick>()->ButtonClicked();
    EXPECT_EQ(Shown(), 1) << "nor does a press while the fight runs";

    // Both passes press Fight under an open ad, which leaves FightUnderway true while isBattle is
    // still false. In the first pass closing the ad starts the battle; in the second ResetClick
    // drops the pending start, so closing starts nothing and the Fight button is back.
    for (bool resetWhileWaiting : {false, true}) {
        battle->ButtonReset();
        PlaceBoth();
        WaitForInterstitial();
        ads_->inter_delta = ads_->adsDuration + 1;
        ads_->ShowInterstitialAd();
        ASSERT_TRUE(ads_->ShowingFullScreen());
        GeneralCanvas::Instance()->FightClick();
        // Half a second under the ad shows that the pending start waits for the close and does not
        // run out on its own.
        Frames(30);
        EXPECT_FALSE(battle->isBattle) << "the battle waits for the player to see it";
        EXPECT_TRUE(battle->FightUnderway());
        EXPECT_FALSE(fightButton->activeSelf()) << "the press was taken";
        if (resetWhileWaiting) GeneralCanvas::Instance()->ResetClick();
        CloseAd();
        Frames(1);
        EXPECT_EQ(battle->isBattle, !resetWhileWaiting) << "begins as the ad closes, unless a reset called it off";
        EXPECT_EQ(fightButton->activeSelf(), resetWhileWaiting);
    }
}

TEST_F(AdServiceManagerTest, EveryFullScreenAdBlocksTheNextAppOpenAdOnly) {
    Start();
    auto* sdk = AdServiceManager::Sdk();
    // Closing the app-open ad came back to the foreground without another ad.
    EXPECT_EQ(Shown(), 1);
    EXPECT_FALSE(ads_->isBlockOpenAds) << "that return used the block up";
    bool granted = false;
    ASSERT_TRUE(FramesUntil([&] { return ads_->rewardedAd != nullptr; }));
    ads_->RequestRewardAds([&](bool ok) { granted = ok; });
    CloseAd();
    EXPECT_TRUE(granted);
    EXPECT_EQ(Shown(), 1) << "returning from a rewarded ad shows no app-open ad";
    WaitForInterstitial();
    // The return from the rewarded ad has used up its block, so this foreground event is free to
    // show an app-open ad and the count goes from 1 to 2.
    sdk->OnAppForeground.Invoke();
    EXPECT_EQ(Shown(), 2) << "the next return does";
}

TEST_F(AdServiceManagerTest, NoAdShowsOverOrUnderAnUnansweredConsentForm) {
    // The order of the passes matters: the first answers the form, and the second relies on that
    // answer having been kept across a new platform and a new manager.
    for (bool answeredBefore : {false, true}) {
        // Start is not used here because it loads scene 1 and closes the app-open ad, while this
        // test needs scene 0 and must look before the ad is closed.
        StartPlatform("fill", false, [](PlatformConfig& cfg) { cfg.ads.consentRequired = true; });
        scenes.LoadScene(0);
        ads_ = AdServiceManager::Instance.get();
        ASSERT_NE(ads_, nullptr);
        if (!answeredBefore) {
            // Twenty seconds is more than twice the start-up screen's nine, so an ad that did not
            // wait for the answer would have appeared by now.
            Frames(20 * 60);
            ASSERT_NE(engine().FindObjectByName("ConsentForm"), nullptr) << "a new player is asked";
            EXPECT_EQ(Shown(), 0) << "the app-open ad waits for the answer";
            EXPECT_EQ(ads()->counts().banner, 0) << "so does the banner";
            EXPECT_TRUE(ads_->loadingPanel->activeSelf()) << "the start-up screen stays until then";
            // Three ways to an ad are tried under the open form: a return to the foreground, a
            // paced interstitial and a reward request. The reward request must still call back,
            // once and with false, so its caller is not left waiting. Since granted starts as
            // true, a false can only come from the callback.
            AdServiceManager::Sdk()->OnAppForeground.Invoke();
            ads_->inter_delta = ads_->adsDuration + 1;
            ads_->ShowInterstitialAd();
            int answers = 0;
            bool granted = true;
            ads_->RequestRewardAds([&](bool ok) {
                ++answers;
                granted = ok;
            });
            Frames(2);
            EXPECT_FALSE(ads()->showingFullScreen()) << "no return, button or reward opens an ad under the form";
            EXPECT_EQ(answers, 1);
            EXPECT_FALSE(granted);
            ASSERT_TRUE(platform->localConsent()->Answer(true));
            ASSERT_TRUE(FramesUntil([&] { return ads()->showingFullScreen(); }, 60)) << "answered: the app-open ad";
        } else {
            Frames(9 * 60 + 30);
            EXPECT_EQ(engine().FindObjectByName("ConsentForm"), nullptr);
            EXPECT_TRUE(ads()->showingFullScreen()) << "answered before: the app-open ad right after the screen";
        }
        EXPECT_EQ(Shown(), 1);
        EXPECT_FALSE(ads_->loadingPanel->activeSelf());
        CloseAd();
        EXPECT_TRUE(FramesUntil([&] { return ads()->counts().banner == 1; }, 60)) << "the banner after the answer";
        EXPECT_EQ(engine().FindObjectByName("ConsentForm"), nullptr) << "the answer is kept";
        // The manager is destroyed before the platform is reset, and the next pass builds both
        // again.
        engine().DestroyImmediate(&ads_->gameObject());
        platform.reset();
    }
}

TEST_F(AdServiceManagerTest, RewardedAnswersTrueOnlyWhenWatched) {
    struct Case {
        const char* mode;
        float failToOpen;
        bool expected;
    };
    // The rows cover an ad that is watched, one that never loads, and one that loads but fails to
    // open because its failure rate is 1. Only the first may grant the reward.
    for (Case c : {Case{"fill", 0, true}, Case{"fail", 0, false}, Case{"fill", 1, false}}) {
        Log::Clear();
        Start(c.mode, false, [&](PlatformConfig& cfg) { cfg.ads.failToOpenRate = c.failToOpen; });
        Frames(60);
        // Clears any message left from the start-up, since the watched case expects no message at
        // all.
        engine().FindObjectOfType<ToastMessage>()->txt->text.clear();
        // Counting the calls catches a callback that never comes as well as one that comes twice.
        int answers = 0;
        bool granted = false;
        ads_->RequestRewardAds([&](bool ok) {
            ++answers;
            granted = ok;
        });
        if (ads()->showingFullScreen()) CloseAd();
        Frames(30);
        EXPECT_EQ(answers, 1) << c.mode << " " << c.failToOpen;
        EXPECT_EQ(granted, c.expected) << c.mode << " " << c.failToOpen;
        EXPECT_FALSE(ads_->OnReward) << "the pending request is cleared";
        EXPECT_EQ(Toast(), c.expected ? "" : "No video available right now") << "the player learns why nothing came";
        EXPECT_TRUE(Log::Contains("Loading the rewarded ad.")) << "and a new ad is asked for";
        engine().DestroyImmediate(&ads_->gameObject());
        platform.reset();
    }
}

TEST_F(AdServiceManagerTest, AddGoldNeedsTheNetworkAndPaysOnlyWhenWatched) {
    Start("fill", true);
    BattleController::Instance()->dungeonMode = true;
    auto* spawn = SpawnItemController::Instance();
    int before = spawn->currentCoin();
    ItemBarManager::Instance()->AddGold();
    EXPECT_EQ(Toast(), "No video while offline");
    EXPECT_FALSE(ads()->showingFullScreen());
    EXPECT_EQ(ads()->counts().banner, 0) << "and no banner offline";
    EXPECT_EQ(Shown(), 0) << "nor an app-open ad";
    EXPECT_EQ(spawn->currentCoin(), before);

    // Coming back online loads nothing by itself in this step: the first request finds no ad and
    // pays nothing, but sets a load going. The next request, made once rewardedAd is there, opens
    // the ad, and after it closes the balance is 1000 higher.
    Network::reachable = true;
    ItemBarManager::Instance()->AddGold();
    EXPECT_EQ(Toast(), "No video available right now") << "nothing loaded while offline; this request loads one";
    EXPECT_EQ(spawn->currentCoin(), before);
    ASSERT_TRUE(FramesUntil([&] { return ads_->rewardedAd != nullptr; }));
    ItemBarManager::Instance()->AddGold();
    ASSERT_TRUE(ads()->showingFullScreen());
    CloseAd();
    EXPECT_EQ(spawn->currentCoin(), before + 1000);
}

TEST_F(AdServiceManagerTest, ASecondFacadeStopsRightAfterDestroyingItself) {
    Start();
    int loads = Log::Count("Loading the interstitial ad.");
    GameObject* copy = Instantiate(Resources::Load<Template>("system/Services"));
    // A Ref tests false once its object is destroyed, so the copy can be checked after it is gone,
    // where a plain pointer would dangle.
    Ref<AdServiceManager> second(copy->GetComponent<AdServiceManager>());
    Frames(60);
    EXPECT_FALSE(second);
    EXPECT_EQ(AdServiceManager::Instance.get(), ads_);
    EXPECT_EQ(Log::Count("Loading the interstitial ad."), loads) << "the copy started nothing";
    EXPECT_EQ(engine().FindObjectsOfType<AdServiceManager>().size(), 1u);
}

TEST_F(AdServiceManagerTest, OffMeansNoServiceAndRewardsAnswerFalse) {
    Start("off");
    // The starting values are the opposite of what is expected, so both checks depend on the
    // callback having run. No frame is stepped, so it has to answer within the request.
    bool answered = false, granted = true;
    ads_->RequestRewardAds([&](bool ok) {
        answered = true;
        granted = ok;
    });
    EXPECT_TRUE(answered);
    EXPECT_FALSE(granted);
    EXPECT_FALSE(ads_->loadingPanel->activeSelf()) << "no start-up screen without advertising";
}

TEST_F(AdServiceManagerTest, ANativeLoaderRetriesOnceThenWaitsForAReload) {
    Start("fail");
    auto* manager = engine().FindObjectOfType<NativeAdsManager>();
    ASSERT_NE(manager, nullptr);
    NativeAdHandler* handler = manager->GetHandle("itembar");
    ASSERT_NE(handler, nullptr);
    // Thirty seconds leaves room for more retries than the one allowed: the first failure and a
    // single retry make 2. Reload then adds one more attempt, making 3.
    Frames(30 * 60);
    EXPECT_EQ(Log::Count("AdLoad Failed: itembar"), 2) << "one automatic retry in the handler's life";
    EXPECT_FALSE(handler->nativeAd);
    handler->Reload();
    Frames(60);
    EXPECT_EQ(Log::Count("AdLoad Failed: itembar"), 3);
}

TEST_F(AdServiceManagerTest, NativeSlotsShowTheAdAndATextOnlyAdWithoutAPicture) {
    // Replacing the list with a single native ad means each slot found below must show the same
    // "GO".
    Start("fill", false, [](PlatformConfig& cfg) { cfg.ads.natives = {{"Headline", "Body", "GO", "Ad", ""}}; });
    ASSERT_TRUE(FramesUntil([&] { return engine().FindObjectOfType<NativeAdsManager>()->GetHandle("itembar")->nativeAd != nullptr; }));
    // The slots are looked up only after a category is selected and ten frames have passed, so
    // that they exist and have been filled.
    ItemBarManager::Instance()->SetSelectedCategories(1);
    Frames(10);
    std::vector<NativeAdsItem*> shown = engine().FindObjectsOfType<NativeAdsItem>();
    ASSERT_FALSE(shown.empty()) << "the item bar shows its slots";
    for (NativeAdsItem* item : shown) {
        EXPECT_TRUE(item->content->activeSelf());
        EXPECT_EQ(item->ctaText->text, "GO");
        EXPECT_FALSE(item->img->gameObject().activeSelf()) << "no picture: text only";
    }
    EXPECT_GE(Log::Count("no picture to show"), 1);
}
