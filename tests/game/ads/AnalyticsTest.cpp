/*
 * Runs fights and whole start-ups and checks what they leave behind: events in analytics.jsonl,
 * lines in the log, stored player preferences and the settings taken from the remote fetch. Fight
 * puts up two fighters, starts a battle and destroys the loser; the trackers in the scene turn
 * that into events, which Events reads back from the file. Tests that repeat a start-up destroy
 * the manager and reset the platform between passes, while the stored answers and files carry over
 * unless a test removes them.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "game/ads/AdServiceManager.h"
#include "game/ads/AdSdkController.h"
#include "game/ads/AnalyticsEvents.h"
#include "game/ads/DungeonEventTracking.h"
#include "game/ads/SanboxEventTracking.h"
#include "game/battle/BattleController.h"
#include "tests/support/PlatformFixture.h"

using namespace engine;
using nlohmann::json;

class AnalyticsTest : public PlatformFixture {
protected:
    // The events written to the analytics log, in order.
    std::vector<json> Events() {
        // The file is read one JSON object per line. The rfind call with position 0 is a prefix
        // test, so only events whose names begin with "level" are kept and advertising entries do
        // not disturb the counts. A missing file gives an empty list, and a malformed line throws
        // and fails the test.
        std::vector<json> out;
        std::ifstream in(data.Path("analytics.jsonl"));
        for (std::string line; std::getline(in, line);) {
            json j = json::parse(line);
            if (j["type"] == "event" && j["name"].get<std::string>().rfind("level", 0) == 0) out.push_back(j);
        }
        return out;
    }
    // The fighter is a bare ActorController added to the battle by hand. It is given no weapon
    // here, so the outcome is left to Fight.
    ActorController* Fighter(Team team) {
        auto* a = Make(team == Team::BlueTeam ? "blue" : "red")->AddComponent<ActorController>();
        a->SetTeam(team);
        BattleController::Instance()->addMember(a);
        return a;
    }
    // One fight of `seconds` that `winner` wins.
    void Fight(Team winner, float seconds) {
        // The fight lasts until the losing side's only fighter is destroyed, so its length is the
        // number of frames stepped: 12.9 seconds is 774 frames, reported as "12". The last two
        // frames give the battle time to notice the loss and the tracker time to write it.
        auto* blue = Fighter(Team::BlueTeam);
        auto* red = Fighter(Team::RedTeam);
        Frames(1);
        BattleController::Instance()->StartFight();
        Frames(static_cast<int>(seconds * 60));
        Destroy(&(winner == Team::BlueTeam ? red : blue)->gameObject());
        Frames(2);
    }
};

TEST_F(AnalyticsTest, SandboxFightsAreReportedWithTheirFieldsAndResetsCountAsRestarts) {
    StartPlatform("off");
    scenes.LoadScene(1);
    Frames(2);
    Fight(Team::BlueTeam, 12.9f);
    BattleController::Instance()->ButtonReset();
    Frames(2);
    Fight(Team::RedTeam, 3);
    std::vector<json> e = Events();
    // Each fight writes a start and an end, so two fights give four events. The third, the start
    // after the reset, has restart "True", and its passed "True" reflects the win of the first
    // fight.
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0]["name"], "level_start");
    EXPECT_EQ(e[0]["params"], (json{{"level", "sanbox"}, {"restart", "False"}, {"passed", "False"}}));
    EXPECT_EQ(e[1]["name"], "level_passed");
    EXPECT_EQ(e[1]["params"], (json{{"level", "sanbox"}, {"time_spent", "12"}})) << "whole seconds, cut down";
    EXPECT_EQ(e[2]["params"], (json{{"level", "sanbox"}, {"restart", "True"}, {"passed", "True"}}));
    EXPECT_EQ(e[3]["name"], "level_failed ");
    EXPECT_EQ(e[3]["params"]["time_spent"], "3");
}

TEST_F(AnalyticsTest, TheDungeonTrackerHearsTheDungeonWin) {
    StartPlatform("off");
    scenes.LoadScene(1);
    PlayerPrefs::SetInt("level", 4);
    // The sandbox trackers would report the same fight as well, and the list would then hold more
    // than the two events expected below.
    for (auto* t : engine().FindObjectsOfType<SanboxEventTracking>()) Destroy(&t->gameObject());
    Make("Dungeon")->AddComponent<DungeonEventTracking>();
    BattleController::Instance()->dungeonMode = true;
    Frames(2);
    Fight(Team::BlueTeam, 2);
    std::vector<json> e = Events();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[1]["name"], "level_passed");
    EXPECT_EQ(e[1]["params"]["level"], "4");
}

// Whatever becomes of the remote fetch, advertising starts; good values pace the interstitials.
TEST_F(AnalyticsTest, RemoteSettingsStartAdvertisingInEveryCase) {
    struct Case {
        const char* fetch;
        const char* file;  // null: no file
        const char* logged;
        float interval;
    };
    // Only the first row delivers usable values. A value of the wrong type, unreadable JSON, a
    // missing file, a failed fetch and one that never returns all leave the interval at 30.
    const Case cases[] = {
        {"file", R"({"show_interstitial_ads_interval": 45, "in_game_ads_enabled": false})", "Remote data loaded", 45},
        {"file", R"({"show_interstitial_ads_interval": "soon"})", "keeping 30.0", 30},
        {"file", "{broken", "FetchComplete was unsuccessful", 30},
        {"file", nullptr, "Remote data loaded", 30},
        {"fail", nullptr, "FetchComplete was unsuccessful", 30},
        {"never", nullptr, "Retrieval hasn't finished.", 30},
    };
    for (const Case& c : cases) {
        Log::Clear();
        // The previous row's file has to go first, or the row without a file, which follows the
        // broken one, would read "{broken" again.
        std::filesystem::remove(data.Path("remote_settings.json"));
        // The stream is a temporary, closed at the end of this statement, so the whole file is on
        // disk before the platform starts.
        if (c.file) std::ofstream(data.Path("remote_settings.json")) << c.file;
        StartPlatform("fill", false, [&](PlatformConfig& cfg) {
            cfg.remoteFetch = c.fetch;
            // A one-second limit lets the "never" row give up well inside the three seconds waited
            // for below.
            cfg.remoteTimeout = 1;
        });
        scenes.LoadScene(1);
        ASSERT_TRUE(FramesUntil([] { return AdSdkController::_isInitialized; }, 3 * 60)) << c.fetch << " " << (c.file ? c.file : "");
        Frames(10);
        EXPECT_TRUE(Log::Contains(c.logged)) << c.logged;
        // No file yet is the first run's normal case: not a word of it on the console.
        if (c.fetch == std::string("file") && !c.file)
            for (const Log::Line& line : Log::Lines())
                EXPECT_LT(line.level, Log::Level::Warning) << line.text;
        EXPECT_FLOAT_EQ(AdServiceManager::Instance->adsDuration, c.interval);
        // The interval doubles as the mark of the row: 45 occurs only in the row that also
        // switches interstitials off, and each row with 30 leaves them on.
        EXPECT_EQ(AdServiceManager::Instance->isInterstitialAdEnabled, c.interval == 30);
        engine().DestroyImmediate(&AdServiceManager::Instance->gameObject());
        platform.reset();
    }
}

// Tokens and unit identifiers are configuration: a whole start-up with ads and a fight writes neither.
TEST_F(AnalyticsTest, NoTokenOrUnitIdentifierReachesTheLogOrTheFiles) {
    StartPlatform("fill");
    const PlatformConfig& cfg = platform->config();
    // Searching for an empty string finds it at position 0, so an empty token would look like a
    // leak below; this stops the test earlier with the real cause.
    ASSERT_FALSE(cfg.attributionToken.empty());
    scenes.LoadScene(1);
    // Twelve seconds reaches past the nine-second start-up screen, so there is an ad whose revenue
    // can be reported.
    Frames(12 * 60);
    Fight(Team::BlueTeam, 1);
    std::string written;
    for (auto& line : Log::Lines()) written += line.text + "\n";
    written += ReadFile(data.Path("analytics.jsonl"));
    // These two checks show that the collected text really holds attribution and revenue entries;
    // without them the searches below would also pass on an empty text.
    EXPECT_NE(written.find("attribution: started"), std::string::npos);
    EXPECT_NE(written.find("revenue"), std::string::npos) << "revenue was reported";
    for (const std::string& secret : {cfg.attributionToken, cfg.ads.interstitialUnit, cfg.ads.bannerUnit,
                                      cfg.ads.rewardedUnit, cfg.ads.nativeUnit, cfg.ads.testDeviceId})
        EXPECT_EQ(written.find(secret), std::string::npos) << secret;
}

TEST_F(AnalyticsTest, ConsentFormShowsWhileRequiredAndTheAnswerIsKept) {
    for (bool second : {false, true}) {
        StartPlatform("fill", false, [](PlatformConfig& cfg) { cfg.ads.consentRequired = true; });
        scenes.LoadScene(0);
        Frames(60);
        bool showing = engine().FindObjectByName("ConsentForm") != nullptr;
        EXPECT_EQ(showing, !second) << (second ? "answered before: never again" : "a new player is asked");
        if (!second) {
            // A refusal is an answer too: it is stored as 0, and the default of -1 tells it apart
            // from no answer at all. The second pass then finds the stored answer and shows no
            // form.
            EXPECT_TRUE(platform->localConsent()->Answer(false));
            Frames(30);
            EXPECT_EQ(engine().FindObjectByName("ConsentForm"), nullptr) << "answered, the form does not come back";
            EXPECT_EQ(PlayerPrefs::GetInt("consentPersonalized", -1), 0);
        }
        engine().DestroyImmediate(&AdServiceManager::Instance->gameObject());
        platform.reset();
    }
}

// The advertising operations the game offers without calling them yet write their own names and values.
TEST_F(AnalyticsTest, TheOfferedAdvertisingEventAndUserPropertiesCarryTheirNames) {
    StartPlatform("off");
    scenes.LoadScene(1);
    Frames(2);
    ASSERT_TRUE(AnalyticsEvents::instance);
    AnalyticsEvents& a = *AnalyticsEvents::instance;
    a.InterstitialAdsSuccess("battle_end");
    a.LastPlacement("battle_end");
    a.TotalInterstitialAds(7);
    a.TotalRewardedAds(2);
    // Events cannot be used here because it keeps only names beginning with "level". This loop
    // takes each user property and the one named event in file order, so the four calls above must
    // give exactly four entries, with numbers written as text, 7 as "7".
    std::vector<json> written;
    std::ifstream in(data.Path("analytics.jsonl"));
    for (std::string line; std::getline(in, line);) {
        json j = json::parse(line);
        if (j["type"] == "user_property" || j["name"] == "interstitial_ads_success") written.push_back(j);
    }
    ASSERT_EQ(written.size(), 4u);
    EXPECT_EQ(written[0]["params"], (json{{"placement", "battle_end"}}));
    EXPECT_EQ(written[1]["name"], "last_placement");
    EXPECT_EQ(written[1]["value"], "battle_end");
    EXPECT_EQ(written[2]["name"], "total_interstitial_ads");
    EXPECT_EQ(written[2]["value"], "7");
    EXPECT_EQ(written[3]["name"], "total_rewarded_ads");
    EXPECT_EQ(written[3]["value"], "2");
    EXPECT_TRUE(Log::Contains("User property 'total_rewarded_ads' set to '2'."));
}
