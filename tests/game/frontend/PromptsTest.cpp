/*
 * Checks what appears over the game: the tutorial, the rating and unlock prompts, the toolbar
 * switch and the pause menu, and also the window settings file. A fixture test starts the platform
 * with an ad mode, loads a scene and steps frames until the objects are ready, then presses
 * buttons through onClick or calls the component. PlayerPrefs carries the tutorial and rating
 * flags from one scene load to the next, so "never again" is tested by loading the scene a second
 * time. The WindowSettings tests need no scene and work on a file in a temporary folder.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/PrefKeys.h"
#include "game/ads/AdServiceManager.h"
#include "game/battle/BattleController.h"
#include "game/battle/SpawnItemController.h"
#include "game/frontend/KeyButtonPlay.h"
#include "engine/platform/WindowSettings.h"
#include "game/frontend/LockToolbar.h"
#include "game/frontend/PauseMenu.h"
#include "game/frontend/Playtutorial.h"
#include "game/frontend/RatePanel.h"
#include "game/frontend/UnlockReward.h"
#include "tests/support/PlatformFixture.h"

using namespace engine;

class PromptsTest : public PlatformFixture {
protected:
    // The recorded addresses belong to UrlOpener and not to the fixture, so they would carry over
    // between tests. The rating test expects exactly one entry.
    void SetUp() override { UrlOpener::ClearRecorded(); }
    Playtutorial* Tutorial() { return engine().FindObjectOfType<Playtutorial>(); }
    // Counts the steps whose own active flag is set, each true adding 1. One means a step is
    // showing, 0 that the tutorial is hidden.
    int ActiveSteps(Playtutorial& t) {
        int n = 0;
        for (auto& s : t.stepOjects) n += s->activeSelf();
        return n;
    }
};

TEST_F(PromptsTest, TheTutorialShowsItsStepsInTurnOncePerInstallation) {
    StartPlatform("off");
    scenes.LoadScene(1);
    Frames(2);
    Playtutorial* t = Tutorial();
    ASSERT_NE(t, nullptr) << "a new installation shows the tutorial";
    ASSERT_EQ(t->stepOjects.size(), 3u);
    for (int step = 0; step < 3; ++step) {
        EXPECT_TRUE(t->stepOjects[static_cast<size_t>(step)]->activeSelf()) << step;
        EXPECT_EQ(ActiveSteps(*t), 1);
        // The flag stays 0 through all three steps and is set by the nextStep that ends the last
        // one, so a tutorial left halfway comes back.
        EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::IsShowTutorial), 0);
        t->nextStep();
    }
    // Gives the finished tutorial a frame to be removed before the search for it.
    Frames(1);
    EXPECT_EQ(Tutorial(), nullptr) << "the third nextStep ends it";
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::IsShowTutorial), 1);
    PlayerPrefs::SetPath(data.Path("prefs.json"));  // a restart reads the file again
    scenes.LoadScene(1);
    Frames(2);
    EXPECT_EQ(Tutorial(), nullptr) << "never again on this installation";

    // Clears the flag so that the component made below has no reason other than its empty step
    // list to go away.
    PlayerPrefs::SetInt(PrefKeys::IsShowTutorial, 0);
    Ref<Playtutorial> empty(Make("Empty")->AddComponent<Playtutorial>());
    Frames(2);
    // The Ref turns false once its object is gone, so it can be tested after the removal, where a
    // plain pointer could not.
    EXPECT_FALSE(empty);
    EXPECT_EQ(Log::Count("Playtutorial: no steps"), 1);
}

// Its hint and pointer step aside while a panel covers the screen, and come back as it closes.
TEST_F(PromptsTest, TheTutorialHidesUnderAnOpenPanel) {
    StartPlatform("off");
    scenes.LoadScene(1);
    Frames(2);
    Playtutorial* t = Tutorial();
    ASSERT_NE(t, nullptr);
    // Moves on to the second step. Were the tutorial to restart when the panel closes, step 0
    // would show and the last check would fail.
    t->nextStep();
    Frames(1);
    for (const char* open : {"SettingsButton", "LayoutSaveButton"}) {
        GameObject* button = engine().FindObjectByName(open);
        ASSERT_NE(button, nullptr) << open;
        button->GetComponent<Button>()->onClick.Invoke();
        Frames(1);
        EXPECT_EQ(ActiveSteps(*t), 0) << open;
        // Each opening button has its own closing button, and the panel must be closed before the
        // next round opens the other one.
        engine().FindObjectByName(std::string(open) == "SettingsButton" ? "SettingsClose" : "LayoutPanelClose")
            ->GetComponent<Button>()->onClick.Invoke();
        Frames(1);
        EXPECT_EQ(ActiveSteps(*t), 1) << open;
        EXPECT_TRUE(t->stepOjects[1]->activeSelf()) << "the step it was on";
    }
}

// The Fight that ends the tutorial does not wait on the disk: the value counts at once, the file has it
// after the next scene change.
TEST_F(PromptsTest, TheTutorialsEndIsWrittenAtTheNextSceneChange) {
    StartPlatform("off");
    scenes.LoadScene(1);
    // Items can be placed from two seconds after the scene starts; three seconds of frames leave
    // some room.
    Frames(3 * 60);
    // One unit on each half of the field, so that both armies have a member when the fight starts.
    SpawnItemController::Instance()->SpawnClick({-5, 0});
    SpawnItemController::Instance()->SpawnClick({5, 0});
    Frames(2);
    const std::string file = PlayerPrefs::Path();
    // Opens the file anew at each call, so it sees what is on disk and not the value in memory. A
    // missing file reads as empty text and gives false. The search depends on the writer's single
    // space after the colon.
    auto stored = [&] {
        std::ifstream in(file);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return text.find("\"IsShowTutorial\": 1") != std::string::npos;
    };
    engine().FindObjectByName("FightButton")->GetComponent<Button>()->onClick.Invoke();
    Frames(2);
    // The battle must have started first; otherwise the unwritten file below would prove nothing.
    ASSERT_TRUE(BattleController::Instance()->isBattle);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::IsShowTutorial), 1);
    EXPECT_FALSE(stored()) << "not written in the frames the battle starts in";
    scenes.LoadScene(0);
    // Checked without stepping a frame, so the write has to be done by the time LoadScene returns.
    EXPECT_TRUE(stored());
}

TEST_F(PromptsTest, TheTutorialPointerPlacesTheSelectedItemAndPressesFight) {
    StartPlatform("off");
    scenes.LoadScene(1);
    Frames(3 * 60);  // the spawner listens from two seconds on
    Playtutorial* t = Tutorial();
    BattleController* battle = BattleController::Instance();
    for (int step = 0; step < 3; ++step) {
        // The pointer is the last child of its step. An inactive one becomes null here, so the
        // assertion below fails before a hidden button is pressed.
        GameObject* pointer = t->stepOjects[static_cast<size_t>(step)]->transform().children().back()->gameObject().activeSelf()
                                  ? &t->stepOjects[static_cast<size_t>(step)]->transform().children().back()->gameObject()
                                  : nullptr;
        ASSERT_NE(pointer, nullptr);
        // Pressing a pointer does the step's action and also moves the tutorial on: the first two
        // place one unit for each team, the third starts the fight.
        pointer->GetComponent<Button>()->onClick.Invoke();
        Frames(2);
    }
    EXPECT_EQ(battle->Members(Team::BlueTeam).size(), 1u);
    EXPECT_EQ(battle->Members(Team::RedTeam).size(), 1u);
    EXPECT_TRUE(battle->isBattle) << "the last pointer pressed FIGHT";
    Frames(1);
    EXPECT_EQ(Tutorial(), nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::IsShowTutorial), 1);
}

// The tutorial teaches the sandbox (both halves, Fight); a player who presses Fight without the pointers
// is done with it, rather than keeping a hint over the battle and its end screen.
TEST_F(PromptsTest, TheTutorialBelongsToTheSandboxAndEndsWithThePlayersOwnFight) {
    StartPlatform("off");
    // The dungeon comes first, while the tutorial flag is still unset, so its absence there is
    // down to the scene and not to an earlier showing.
    scenes.LoadScene(2);
    Frames(2);
    EXPECT_EQ(Tutorial(), nullptr) << "the dungeon's red team is laid out: no step asks to place it";
    scenes.LoadScene(1);
    Frames(3 * 60);
    ASSERT_NE(Tutorial(), nullptr) << "a new installation still meets it in the sandbox";
    SpawnItemController::Instance()->SpawnClick({-5, 0});
    SpawnItemController::Instance()->SpawnClick({5, 0});
    Frames(2);
    ASSERT_EQ(BattleController::Instance()->Members(Team::BlueTeam).size(), 1u);
    // Presses the real Fight button and leaves the pointers alone, so the tutorial has to notice
    // the battle by itself.
    engine().FindObjectByName("FightButton")->GetComponent<Button>()->onClick.Invoke();
    Frames(2);  // the sandbox lays its armies out afresh before the fight starts
    ASSERT_TRUE(BattleController::Instance()->isBattle);
    EXPECT_EQ(Tutorial(), nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::IsShowTutorial), 1);
    scenes.LoadScene(1);
    Frames(2);
    EXPECT_EQ(Tutorial(), nullptr) << "and it does not come back";
}

TEST_F(PromptsTest, RatingPromptWaitsForSevenMinutesAndOpensOnlyTheStorePage) {
    StartPlatform("off");
    scenes.LoadScene(1);
    Frames(2);
    auto* rate = engine().FindObjectOfType<RatePanel>();
    ASSERT_NE(rate, nullptr);
    // The limit itself is not enough: the count must be greater. The two frames below add the
    // little that carries it over.
    rate->deltatime = RatePanel::kPlaySeconds;  // exactly seven minutes is not more
    rate->ShowPanel();
    EXPECT_FALSE(rate->showPanel->activeSelf());
    Frames(2);
    rate->ShowPanel();
    EXPECT_TRUE(rate->showPanel->activeSelf());
    EXPECT_EQ(rate->deltatime, 0) << "the count starts again";
    rate->RateClick();
    ASSERT_EQ(UrlOpener::Recorded().size(), 1u);
    // The address is the configured prefix followed directly by the app id, with nothing in
    // between.
    EXPECT_EQ(UrlOpener::Recorded()[0], platform->config().storePrefix + platform->config().appId);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::rate), 1);
    scenes.LoadScene(1);
    Frames(2);
    // The reload replaces the panel, so the old pointer must not be used. The count of 10000 is
    // far above the limit of 420 seconds, which leaves the stored rating as the reason to stay
    // hidden.
    rate = engine().FindObjectOfType<RatePanel>();
    rate->deltatime = 10000;
    Frames(1);
    rate->ShowPanel();
    EXPECT_FALSE(rate->showPanel->activeSelf()) << "rated: never shown again";
}

TEST_F(PromptsTest, StoreAddressIsBuiltOnlyFromAPlainPrefixAndIdentifier) {
    struct Case {
        const char* prefix;
        const char* id;
        bool usable;
    };
    // StoreAddress answers with an empty string when it refuses. The accepted rows use http or
    // https and an id of letters, digits, dots, hyphens and underscores. The refused ones have
    // another scheme, an empty id, a space or semicolon in the id, or a space in the prefix.
    for (Case c : {Case{"https://store.example.org/details?id=", "org.game.app", true},
                   Case{"http://store.example.org/?id=", "a_b-c.9", true},
                   Case{"file:///etc/", "passwd", false}, Case{"javascript:alert(1)//", "x", false},
                   Case{"https://store.example.org/?id=", "", false}, Case{"https://store.example.org/?id=", "a b", false},
                   Case{"https://store.example.org/?id=", "x;rm -rf", false}, Case{"https://ex ample.org/", "a", false}}) {
        PlatformConfig cfg;
        cfg.storePrefix = c.prefix;
        cfg.appId = c.id;
        EXPECT_EQ(!cfg.StoreAddress().empty(), c.usable) << c.prefix << c.id;
    }
}

TEST_F(PromptsTest, ALockedButtonOpensThroughAWatchedAdOnly) {
    StartPlatform("fill");
    scenes.LoadScene(1);
    Frames(9 * 60 + 30);
    // A full-screen ad may have opened by itself during the wait. It is closed first, so that the
    // one seen later is the rewarded ad.
    if (ads()->showingFullScreen()) {
        ASSERT_TRUE(FramesUntil([&] { return ads()->CloseShown(); }));
    }
    GameObject* go = Make("Locked", &engine().FindObjectByName("Canvas")->transform());
    go->AddComponent<RectTransform>();
    go->AddComponent<Button>();
    auto* key = go->AddComponent<KeyButtonPlay>();
    key->locked = true;
    // Switching the object off and on runs the component's enabling again with locked set. That
    // must leave exactly one overlay as its child.
    go->SetActive(false);
    go->SetActive(true);
    Frames(1);
    ASSERT_TRUE(key->lockedObject);
    EXPECT_EQ(go->transform().children().size(), 1u) << "disabled and enabled again: still one overlay";

    key->UnlockClicked();
    UnlockReward* prompt = UnlockReward::instance.get();
    ASSERT_TRUE(prompt->unlockPanel->activeSelf());
    // First way out: closing the prompt without watching anything must leave the button locked.
    prompt->CloseClick();
    EXPECT_TRUE(Log::Contains("Unlock faild"));
    EXPECT_TRUE(key->locked);

    // The rewarded ad loads in the background, and the unlock needs one ready before it is asked
    // for.
    ASSERT_TRUE(FramesUntil([&] { return AdServiceManager::Instance->rewardedAd != nullptr; }));
    key->UnlockClicked();
    prompt->UnlockClick();
    ASSERT_TRUE(ads()->showingFullScreen());
    // CloseShown is tried each frame until it succeeds, as the ad may not be closable at once. The
    // two frames after it let the reward reach the button.
    ASSERT_TRUE(FramesUntil([&] { return ads()->CloseShown(); }));
    Frames(2);
    EXPECT_FALSE(key->locked);
    EXPECT_FALSE(key->lockedObject);
    EXPECT_TRUE(Log::Contains("Unlock succcess"));
}

// The battle screen's toolbar switch: a press fades the item bar out (its slider at 1), the next one brings it
// back (at 0); the bar stays where it is and the button shows which way it went.
TEST_F(PromptsTest, TheToolbarSwitchFadesTheItemBarOutAndBackIn) {
    StartPlatform("off");
    scenes.LoadScene(1);
    Frames(2);
    GameObject* button = engine().FindObjectByName("ToolbarSwitch");
    ASSERT_NE(button, nullptr);
    auto* toolbar = button->GetComponent<LockToolbar>();
    ASSERT_NE(toolbar, nullptr);
    ASSERT_TRUE(toolbar->toolbar && toolbar->sli);
    EXPECT_EQ(toolbar->toolbar->gameObject().name, "ItemBar");
    // Noted before the first press, so the loop can show that the bar fades without sliding away.
    const Vec2 where = toolbar->toolbar->GetComponent<RectTransform>()->anchoredPosition;
    // The bar's alpha is 1 minus the slider: slider 1 gives 0, slider 0 gives 1. The third row
    // repeats the first, showing that the switch keeps alternating.
    struct Step {
        float slider, alpha;
        const char* sprite;
    } steps[] = {{1, 0, "ui/button_grey"}, {0, 1, "ui/button_on"}, {1, 0, "ui/button_grey"}};
    for (const Step& s : steps) {
        button->GetComponent<Button>()->onClick.Invoke();
        // No frame is stepped after the press, so slider, alpha and picture must all change within
        // the click itself.
        EXPECT_EQ(toolbar->sli->value, s.slider);
        EXPECT_EQ(toolbar->toolbar->alpha, s.alpha);
        EXPECT_EQ(button->GetComponent<Image>()->sprite.name(), s.sprite);
        EXPECT_EQ(toolbar->toolbar->GetComponent<RectTransform>()->anchoredPosition.x, where.x);
    }
}

TEST_F(PromptsTest, PopupsReportTheirAppearance) {
    StartPlatform("off");
    scenes.LoadScene(0);
    Frames(2);
    engine().SendToFirst("SettingPanels", "SettingClick");
    Frames(1);
    std::ifstream in(data.Path("analytics.jsonl"));
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Searches for the exact text, so the order of the fields and the lack of spaces matter. On
    // failure the whole log is printed.
    EXPECT_NE(all.find(R"("name":"ui_appear","params":{"name":"settings","screen_name":"MainMenu"})"), std::string::npos) << all;
}

TEST_F(PromptsTest, EscapePausesTheBattleAndResumesAtItsSpeed) {
    StartPlatform("off");
    scenes.LoadScene(1);
    Frames(2);
    auto* pause = engine().FindObjectOfType<PauseMenu>();
    ASSERT_NE(pause, nullptr);
    // A speed other than 1, so that a resume that merely sets the normal speed is caught.
    Time::timeScale = 2;
    Input::InjectKeyDown(SDLK_ESCAPE);
    Frames(1);
    EXPECT_TRUE(pause->isOpen());
    EXPECT_EQ(Time::timeScale, 0);
    double t = Time::time;
    Frames(30);
    // Exact equality is right for these doubles: at scale 0 each frame adds nothing, so the value
    // does not change at all.
    EXPECT_EQ(Time::time, t) << "the battle stands still";
    Input::InjectKeyDown(SDLK_ESCAPE);
    Frames(1);
    EXPECT_FALSE(pause->isOpen());
    EXPECT_EQ(Time::timeScale, 2) << "double speed stays double speed";
    pause->Open();
    pause->MenuClick();
    // Leaving for the menu has to give the speed back too, or the next scene would start with time
    // stopped.
    EXPECT_EQ(Time::timeScale, 2);
    ASSERT_TRUE(FramesUntil([&] { return engine().activeScene()->buildIndex() == 0; }, 5 * 60)) << "the menu loads";
}

TEST(WindowSettingsTest, SizeAndFullscreenSurviveAndBadFilesGiveTheDefaults) {
    TempDataFolder data;
    std::string file = data.Path("window.json");
    EXPECT_EQ(WindowSettings::Load(file).width, 1280) << "no file yet";
    WindowSettings s;
    // All three values differ from the defaults, so a Load that ignored the file could not pass.
    s.width = 1600;
    s.height = 900;
    s.fullscreen = true;
    ASSERT_TRUE(s.Save(file));
    WindowSettings back = WindowSettings::Load(file);
    EXPECT_EQ(back.width, 1600);
    EXPECT_EQ(back.height, 900);
    EXPECT_TRUE(back.fullscreen);
    // In turn: broken JSON, an array instead of an object, a width too small, a width too large,
    // and a width that is text.
    for (const char* bad : {"{", "[]", R"({"width": 10, "height": 900})", R"({"width": 1e9, "height": 900})",
                            R"({"width": "wide", "height": 900})"}) {
        // The temporary stream is destroyed at the end of this statement, which closes the file
        // before Load reads it.
        std::ofstream(file) << bad;
        WindowSettings d = WindowSettings::Load(file);
        EXPECT_EQ(d.width, 1280) << bad;
        // One bad value discards the whole file: the height of 900 is acceptable in itself, yet
        // the default 720 comes back.
        EXPECT_EQ(d.height, 720) << bad;
        EXPECT_FALSE(d.fullscreen) << bad;
    }
}

// A file written by hand or by an older build may lack the fullscreen switch: the size holds, windowed.
TEST(WindowSettingsTest, AMissingOrOddFullscreenSwitchOpensWindowed) {
    TempDataFolder data;
    std::string file = data.Path("window.json");
    struct Case {
        const char* text;
        bool fullscreen;
    };
    // Only a JSON true gives fullscreen; an absent value, null or the text "yes" counts as false.
    // Unlike a bad width, an odd switch does not throw away the size, so 1024 by 768 holds in all
    // four cases.
    for (Case c : {Case{R"({"width": 1024, "height": 768})", false}, Case{R"({"width": 1024, "height": 768, "fullscreen": null})", false},
                   Case{R"({"width": 1024, "height": 768, "fullscreen": "yes"})", false},
                   Case{R"({"width": 1024, "height": 768, "fullscreen": true})", true}}) {
        std::ofstream(file) << c.text;
        WindowSettings s = WindowSettings::Load(file);
        EXPECT_EQ(s.width, 1024) << c.text;
        EXPECT_EQ(s.height, 768) << c.text;
        EXPECT_EQ(s.fullscreen, c.fullscreen) << c.text;
    }
}
