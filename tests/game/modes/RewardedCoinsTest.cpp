#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/data/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/PrefKeys.h"
#include "game/ads/AdServiceManager.h"
#include "game/battle/BattleController.h"
#include "game/battle/SpawnItemController.h"
#include "game/frontend/UnlockReward.h"
#include "game/modes/dungeon/DungeonLevel.h"
#include "game/modes/dungeon/LevelManager.h"
#include "game/modes/dungeon/ToastMessage.h"
#include "tests/support/PlatformFixture.h"

using namespace engine;
using nlohmann::json;

// A mode's battle scene with the local advertising service, past the start-up screen and its app-open ad.
class RewardedCoinsTest : public PlatformFixture {
protected:
    void Open(int scene, const std::string& adsMode) {
        StartPlatform(adsMode);
        scenes.LoadScene(scene);
        Frames(9 * 60 + 30);
        if (ads()->showingFullScreen()) CloseAd();
        // No income ticks while the advertisement plays: only the reward may change the purse.
        BattleController::Instance()->isBattle = false;
    }
    void CloseAd() {
        ASSERT_TRUE(FramesUntil([&] { return ads()->CloseShown(); }, 5 * 60)) << "the close button comes after the countdown";
        Frames(2);
    }
    int Coins() { return SpawnItemController::Instance()->currentCoin(); }
    // The button as a player's tap reaches it: through its click event.
    void Press(const std::string& name) {
        GameObject* b = engine().FindObjectByName(name);
        ASSERT_NE(b, nullptr) << name;
        b->GetComponent<Button>()->onClick.Invoke();
        Frames(1);  // a finger's next tap comes in a later frame, once what it opened has started
    }
    UnlockReward* Prompt() { return UnlockReward::instance.get(); }
    // The user properties written to the analytics log, in order.
    std::vector<std::pair<std::string, std::string>> UserProperties() {
        std::vector<std::pair<std::string, std::string>> out;
        std::ifstream in(data.Path("analytics.jsonl"));
        for (std::string line; std::getline(in, line);) {
            json j = json::parse(line);
            if (j["type"] == "user_property") out.emplace_back(j["name"], j["value"]);
        }
        return out;
    }
};

struct RewardCase {
    int scene;
    const char* ads;
    int levelReward;  // the dungeon level's own rewardCoin; 0 leaves the scene as it is
    const char* message;
    int gained;  // coins a press of WATCH brings
};

class RewardedCoinsCases : public RewardedCoinsTest, public testing::WithParamInterface<RewardCase> {};

// Closing the prompt pays nothing; WATCH pays the mode's reward once when an ad fills, nothing when none can show.
TEST_P(RewardedCoinsCases, TheAddCoinButtonPaysOnlyForAWatchedAdvertisement) {
    const RewardCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Open(c.scene, c.ads));
    if (c.levelReward) {
        ASSERT_NE(LevelManager::Instance->currentDungeonLevel(), nullptr);
        LevelManager::Instance->currentDungeonLevel()->rewardCoin = c.levelReward;
    }
    ASSERT_NE(Prompt(), nullptr);
    int before = Coins();

    Press("AddCoinButton");
    EXPECT_TRUE(Prompt()->unlockPanel->activeSelf());
    EXPECT_EQ(Prompt()->message->text, c.message);
    Press("UnlockClose");
    Frames(2);
    EXPECT_EQ(Coins(), before) << "declined";
    EXPECT_FALSE(Prompt()->unlockPanel->activeSelf());

    Press("AddCoinButton");
    Press("UnlockWatch");
    if (std::string(c.ads) == "fill") {
        ASSERT_TRUE(ads()->showingFullScreen());
        EXPECT_EQ(Coins(), before) << "nothing before the advertisement closes";
        CloseAd();
    }
    Frames(2);
    EXPECT_EQ(Coins(), before + c.gained);
    EXPECT_EQ(ads()->counts().rewarded, c.gained ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, RewardedCoinsCases,
                         testing::Values(RewardCase{2, "fill", 1500, "Watch video to add 1500 coin?", 1500},
                                         RewardCase{3, "fill", 0, "Watch video to add 1000 coin?", 1000},
                                         RewardCase{3, "fail", 0, "Watch video to add 1000 coin?", 0}),
                         [](const auto& info) {
                             return std::string(info.param.scene == 2 ? "Dungeon" : "EndlessWar") + "_" + info.param.ads;
                         });

// The advertisement outlives the scene that asked for it: its answer then finds no purse and pays nothing.
TEST_F(RewardedCoinsTest, AnAnswerAfterTheSceneHasGoneIsDropped) {
    ASSERT_NO_FATAL_FAILURE(Open(3, "fill"));
    Press("AddCoinButton");
    Press("UnlockWatch");
    ASSERT_TRUE(ads()->showingFullScreen());
    scenes.LoadScene(2);  // a purse that counts coins, of another scene
    Frames(2);
    int dungeonCoins = Coins();
    CloseAd();
    EXPECT_EQ(Coins(), dungeonCoins);
    EXPECT_FALSE(Log::Contains("rewarded coins: +"));
}

// The dungeon reports the level being played and the highest one reached as the player's properties.
TEST_F(RewardedCoinsTest, TheDungeonReportsItsLevelsToAnalytics) {
    StartPlatform("off");
    PlayerPrefs::SetInt(PrefKeys::level, 2);
    scenes.LoadScene(2);
    Frames(3 * 60);
    LevelManager::Instance->NextLevel();
    Frames(3 * 60);
    using P = std::pair<std::string, std::string>;
    std::vector<P> expected{{"level_max", "2"}, {"current_level", "3"}, {"level_max", "3"}};
    auto props = UserProperties();
    auto at = props.begin();
    for (const P& e : expected) {
        at = std::find(at, props.end(), e);
        ASSERT_NE(at, props.end()) << e.first << " " << e.second << " in order";
    }
}

// The sandbox's coin button offers the item bar's reward straight away: a watched advertisement shows "+1000$"
// though the sandbox keeps no purse, one that cannot show brings nothing. The modes with a purse have their own
// add-coin button instead.
class SandboxCoinButton : public RewardedCoinsTest, public testing::WithParamInterface<std::string> {};

TEST_P(SandboxCoinButton, RunsTheItemBarsReward) {
    const bool fills = GetParam() == "fill";
    ASSERT_NO_FATAL_FAILURE(Open(1, GetParam()));
    const int before = Coins();
    ASSERT_NE(ToastMessage::Instance.get(), nullptr);
    ToastMessage::Instance->txt->text = "";
    Press("AddGoldButton");
    if (fills) {
        ASSERT_TRUE(ads()->showingFullScreen()) << "the rewarded advertisement plays at once";
        CloseAd();
    }
    Frames(2);
    EXPECT_EQ(ToastMessage::Instance->txt->text, fills ? "+1000$" : "No video available right now")
        << "a reward grants nothing when its video cannot play, and says so";
    EXPECT_EQ(Coins(), before) << "the sandbox counts no coins";
    EXPECT_EQ(ads()->counts().rewarded, fills ? 1 : 0);
    for (int scene : {2, 3}) {
        scenes.LoadScene(scene);
        Frames(2);
        EXPECT_EQ(engine().FindObjectByName("AddGoldButton"), nullptr) << "scene " << scene;
        EXPECT_NE(engine().FindObjectByName("AddCoinButton"), nullptr) << "scene " << scene;
    }
}

INSTANTIATE_TEST_SUITE_P(Ads, SandboxCoinButton, testing::Values("fill", "fail"));
