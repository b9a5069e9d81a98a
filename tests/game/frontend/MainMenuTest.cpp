/*
 * Loads the menu from build index 0, drives it with injected touches or direct calls, and checks
 * widgets, stored preferences and the active scene. The menu reads its preferences as it starts,
 * so tests that need particular values write them before LoadScene. UI finds an object by name,
 * Tap presses the middle of it, and Frames gives the controllers time to react before the checks.
 * Scene changes go through LoadSceneController, which lives on across them; those tests wait for
 * the build index to change or for the loader to stop being busy.
 */
#include <gtest/gtest.h>

#include "app/BattleRunner.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/PrefKeys.h"
#include "game/frontend/LoadSceneController.h"
#include "game/frontend/MainSceneController.h"
#include "game/frontend/MapSelection.h"
#include "game/frontend/ModRow.h"
#include "game/frontend/ModsPanel.h"
#include "game/frontend/SettingPanels.h"
#include "game/mods/ModPacks.h"
#include "game/frontend/levelItem.h"
#include "tests/support/GameFixture.h"
#include "tests/support/TempDataFolder.h"

using namespace engine;

// The real main menu scene, with an empty settings store.
class MainMenuTest : public GameFixture {
protected:
    // Looks in the active scene first, then in the persistent one. Inactive objects count too, so
    // a button on a closed panel is found. The first match wins when several objects share a name,
    // and an object without a RectTransform is not seen.
    GameObject* UI(const std::string& name) {
        for (Scene* s : {engine().activeScene(), engine().persistentScene()})
            for (GameObject* root : engine().RootObjects(s))
                for (auto* rt : root->GetComponentsInChildren<RectTransform>(true))
                    if (rt->gameObject().name == name) return &rt->gameObject();
        return nullptr;
    }
    // The assertion returns from Tap alone, so after a missing object the calling test still runs
    // on with the failure recorded.
    void Tap(const std::string& name) {
        GameObject* go = UI(name);
        ASSERT_NE(go, nullptr) << name;
        UIRect r = go->GetComponent<RectTransform>()->rect();
        // The middle of the rectangle: x 100 with width 40 gives 120.
        Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
        Input::InjectTouch(0, c, TouchPhase::Began);
        // The press and the release fall in different frames, so the input code meets them as two
        // separate phases. The two frames after the release let the click's effects settle.
        Frames(1);
        Input::InjectTouch(0, c, TouchPhase::Ended);
        Frames(2);
    }
    MainSceneController* Menu() { return engine().FindObjectOfType<MainSceneController>(); }
    // Gives -1 without an active scene, which matches no build index, so a check fails instead of
    // following a null pointer.
    int ActiveBuildIndex() { return engine().activeScene() ? engine().activeScene()->buildIndex() : -1; }
    // Runs frames until the loader is idle again (or the limit).
    void FramesUntilIdle(int limit = 600) {
        // Also stops when there is no loader. Reaching the limit is not reported, so the caller
        // has to check busy itself.
        for (int i = 0; i < limit && LoadSceneController::instance && LoadSceneController::instance->busy(); ++i) Frames(1);
    }

    // gtest builds a new fixture object for each test, so this one is not shared between them. As
    // a member it is built after the GameFixture base and destroyed before it.
    TempDataFolder data;
};

// Levels count from 0 and the largest one is itself open: 3 opens levels 0 to 3, which is four.
// The value 99 goes past the list and stops at its 12 buttons.
TEST_F(MainMenuTest, LevelButtonsUnlockUpToTheLargestLevelAndSelectLevelZero) {
    struct Case {
        int largest;
        int unlocked;
    };
    for (Case c : {Case{0, 1}, Case{3, 4}, Case{99, 12}}) {
        PlayerPrefs::SetInt(PrefKeys::largestLevel, c.largest);
        // A leftover choice other than 0, so the last check of the loop proves that the menu
        // overwrote it.
        PlayerPrefs::SetInt(PrefKeys::level, 7);
        scenes.LoadScene(0);
        Frames(2);
        // Each round loads the scene again, so the controller has to be looked up again as well.
        MainSceneController* menu = Menu();
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->levelButtons.size(), 12u);
        int open = 0;
        for (size_t i = 0; i < menu->levelButtons.size(); ++i) {
            auto* item = menu->levelButtons[i]->GetComponent<levelItem>();
            GameObject* lock = item->lockIcon.get();
            float alpha = menu->levelButtons[i]->GetComponent<Image>()->color.a;
            open += item->unlocked();
            EXPECT_EQ(item->thisButton->interactable, item->unlocked()) << i;
            EXPECT_EQ(lock->activeSelf(), !item->unlocked()) << i;
            // Three looks: the selected level is opaque, an open one half faded, a locked one
            // fainter still. With largestLevel 3 that is 1.0 for level 0, 0.5 for levels 1 to 3
            // and 0.2 for the rest.
            EXPECT_FLOAT_EQ(alpha, i == 0 ? 1.0f : (item->unlocked() ? 0.5f : 0.2f)) << "level " << i;
        }
        EXPECT_EQ(open, c.unlocked) << "largestLevel " << c.largest;
        EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::level), 0) << "the menu stores level 0 as the selected level";
    }
}

TEST_F(MainMenuTest, ModesWithoutASceneAreLockedAndPlayNeedsAMode) {
    scenes.LoadScene(0);
    Frames(2);
    MainSceneController* menu = Menu();
    for (size_t i = 0; i < menu->modeChoiseButtons.size(); ++i) {
        bool open = MainSceneController::ModeAvailable(static_cast<int>(i));
        // Mode i plays scene i + 1, because scene 0 is the menu. With four scenes, modes 0 to 2
        // are open and mode 3 is not.
        EXPECT_EQ(open, static_cast<int>(i) + 1 < scenes.sceneCountInBuildSettings());
        EXPECT_EQ(menu->modeChoiseButtons[i]->button()->interactable, open) << i;
        // The lock is taken to be the tab's last child, so a child added after it in the scene
        // would break this check.
        EXPECT_EQ(UI(menu->modeChoiseButtons[i]->gameObject().name)->transform().children().back()->gameObject().activeSelf(),
                  !open) << "lock of tab " << i;
    }
    EXPECT_FALSE(MainSceneController::ModeAvailable(scenes.sceneCountInBuildSettings() - 1)) << "past the last scene";

    menu->Play();
    EXPECT_TRUE(Log::Contains("Selected Level"));
    // A load spends its first second before the scene change begins, so a short wait here would
    // pass even if Play had started one.
    Frames(120);
    EXPECT_EQ(ActiveBuildIndex(), 0) << "Play before a mode loads nothing";

    menu->select(scenes.sceneCountInBuildSettings());  // a mode with no scene
    // -1 means that no mode is chosen; a refused mode leaves it that way.
    EXPECT_EQ(menu->selectedMode(), -1);
    Tap("SandboxTab");
    EXPECT_EQ(menu->selectedMode(), 0);
    EXPECT_TRUE(menu->agePanelActive()) << "the age panel comes with the first mode choice";
    Tap("AgeOkButton");
    EXPECT_FALSE(menu->agePanelActive());
    // Mode 0 shows its own menu and keeps the other mode's menu hidden.
    EXPECT_TRUE(UI("SandboxMenu")->activeSelf());
    EXPECT_FALSE(UI("DungeonMenu")->activeSelf());
}

TEST_F(MainMenuTest, MapPickerStoresTheChoiceAndOpeningItResetsToTheFirstMap) {
    // Starts from map 2, so that finding 0 after the picker opens shows a real reset.
    PlayerPrefs::SetInt(PrefKeys::currentMap, 2);
    scenes.LoadScene(0);
    Frames(2);
    Menu()->select(0);
    Frames(1);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::currentMap), 0) << "opening the picker chooses map 0";
    auto* picker = engine().FindObjectOfType<MapSelection>();
    picker->Select(2);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::currentMap), 2);
    EXPECT_EQ(picker->selections[2]->GetComponent<Image>()->color, picker->selectedColor);
    EXPECT_EQ(picker->selections[0]->GetComponent<Image>()->color, picker->nonSelect);
    // The picker has maps 0 to 2, so 3 is the first index past the end. The earlier choice must
    // survive the refusal.
    picker->Select(3);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::currentMap), 2) << "a map that does not exist is refused";
}

// The chosen map and the chosen level each carry the gold frame, and only they do; a tap on a locked level
// chooses nothing and says how it opens.
TEST_F(MainMenuTest, TheChosenMapAndLevelAreFramedAndALockedLevelAnswersATap) {
    // Opens levels 0 to 2, which makes Level2 the last one that can be chosen and leaves Level5
    // locked.
    PlayerPrefs::SetInt(PrefKeys::largestLevel, 2);
    scenes.LoadScene(0);
    Frames(2);
    Tap("SandboxTab");
    Tap("AgeOkButton");
    auto* picker = engine().FindObjectOfType<MapSelection>();
    ASSERT_EQ(picker->chosenMarks.size(), picker->selections.size());
    for (int chosen : {0, 1, 2}) {
        Tap(chosen == 0 ? "MapMeadow" : chosen == 1 ? "MapDesert" : "MapSnow");
        EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::currentMap), chosen);
        // activeInHierarchy also needs the parents to be active, so this checks that the frame can
        // be seen, not just that its own flag is set.
        for (size_t i = 0; i < picker->chosenMarks.size(); ++i)
            EXPECT_EQ(picker->chosenMarks[i]->activeInHierarchy(), static_cast<int>(i) == chosen) << chosen << " " << i;
    }

    Tap("DungeonTab");
    MainSceneController* menu = Menu();
    // Returns the indices of the levels whose frame is visible. On the way it checks that each
    // frame's own flag agrees with what its item says about being selected.
    auto framed = [&] {
        std::vector<int> out;
        for (size_t i = 0; i < menu->levelButtons.size(); ++i) {
            auto* item = menu->levelButtons[i]->GetComponent<levelItem>();
            EXPECT_EQ(item->chosenMark->activeSelf(), item->selected()) << i;
            if (item->chosenMark->activeInHierarchy()) out.push_back(static_cast<int>(i));
        }
        return out;
    };
    // Level 0 is framed before any tap, since the menu selects it as it starts.
    EXPECT_EQ(framed(), std::vector<int>{0});
    Tap("Level2");
    EXPECT_EQ(framed(), std::vector<int>{2});
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::level), 2);

    Tap("Level5");  // locked: largestLevel is 2
    EXPECT_EQ(framed(), std::vector<int>{2}) << "a locked level is not chosen";
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::level), 2);
    GameObject* message = UI("Message");
    ASSERT_NE(message, nullptr);
    // The object names count from 0 and the text counts from 1: Level5 is called level 6, and it
    // opens by winning level 5, the button named Level4.
    EXPECT_EQ(message->transform().children().front()->gameObject().GetComponent<Text>()->text,
              "Level 6 is locked: win level 5 to open it");
    // Gives the message time to fade in. Asking for more than half opacity keeps the check
    // independent of the exact course of the fade.
    Frames(20);
    EXPECT_GT(message->GetComponent<CanvasGroup>()->alpha, 0.5f) << "the message shows";
}

// The advertising banner along the top never touches the title art.
TEST_F(MainMenuTest, TheBannerKeepsClearOfTheTitle) {
    scenes.LoadScene(0);
    Frames(2);
    // The banner is put up by hand from its template, so the check needs no advertisement to
    // arrive.
    ASSERT_NE(Instantiate(Resources::Load<Template>("system/AdBanner")), nullptr);
    Frames(1);
    UIRect title = UI("Title")->GetComponent<RectTransform>()->rect();
    UIRect banner = UI("BannerStrip")->GetComponent<RectTransform>()->rect();
    // y grows downwards, so the title's top must lie at least 4 units below the banner's bottom
    // edge: a banner from 0 to 50 needs the title at 54 or more.
    EXPECT_GE(title.y, banner.y + banner.h + 4) << "title top " << title.y << ", banner bottom " << banner.y + banner.h;
}

TEST_F(MainMenuTest, OneLoadAtATimeFromTheCallOnThenTheNewSceneWithFullProgress) {
    scenes.LoadScene(0);
    Frames(1);
    // Kept as a plain pointer so that the end of the test can tell whether the same loader is
    // still in charge.
    LoadSceneController* loader = LoadSceneController::instance.get();
    ASSERT_NE(loader, nullptr);
    loader->LoadSceneAsynce(1);
    Frames(10);  // well inside the first second, before the load itself has started
    loader->LoadSceneAsynce(0);
    EXPECT_TRUE(Log::Contains("a load is already running"));
    float last = -1;
    bool fell = false;
    for (int i = 0; i < 200 && ActiveBuildIndex() != 1; ++i) {
        Frames(1);
        float v = loader->loadingSli->value;
        // Once set, fell stays set, so one backward step anywhere in the load is caught. Starting
        // last at -1 keeps the first reading from counting as a fall.
        fell = fell || v < last;
        last = v;
    }
    ASSERT_EQ(ActiveBuildIndex(), 1);
    EXPECT_FALSE(fell) << "the progress bar never goes back";
    Frames(1);
    EXPECT_FLOAT_EQ(loader->loadingSli->value, 1.0f);
    EXPECT_FALSE(loader->loadingPanel->activeSelf()) << "the loading screen leaves with the load";
    EXPECT_TRUE(loader->busy()) << "for a second after the load, further calls are refused";
    FramesUntilIdle();
    EXPECT_FALSE(loader->busy());
    // Waits on after the loader is idle, in case the refused call had been queued and would run
    // late. A return to scene 0 ends the loop early and fails the next check.
    for (int i = 0; i < 200 && ActiveBuildIndex() == 1; ++i) Frames(1);
    EXPECT_EQ(ActiveBuildIndex(), 1) << "the refused call never ran";
    EXPECT_EQ(LoadSceneController::instance.get(), loader) << "the sandbox's copy removed itself";
    EXPECT_EQ(engine().FindObjectsOfType<LoadSceneController>().size(), 1u);
}

TEST_F(MainMenuTest, SoundSwitchSetsTheMixerAndTheButtonFollows) {
    // Built before the scene loads and alive until the test ends, because the lambda below reads
    // the mixer through AudioSystem::Get.
    AudioSystem audio(true);
    scenes.LoadScene(0);
    Frames(2);
    auto* settings = engine().FindObjectOfType<SettingPanels>();
    ASSERT_NE(settings, nullptr);
    auto level = [] {
        // Starts at a value that neither check expects, so a lookup that leaves it untouched fails
        // both.
        float db = 1;
        AudioSystem::Get().mixer().GetFloat("Sound", db);
        return db;
    };
    Tap("SettingsButton");
    EXPECT_EQ(settings->soundButton->sprite.get(), settings->soundOn.get());
    Tap("SoundButton");
    // The level is in decibels: 0 leaves the sound as it is, while -80 scales it to a
    // ten-thousandth.
    EXPECT_FLOAT_EQ(level(), -80);
    EXPECT_EQ(settings->soundButton->sprite.get(), settings->soundOff.get());
    // Closing and reopening shows that the panel takes its picture from the current sound state
    // and not from a default.
    Tap("SettingsClose");
    Tap("SettingsButton");
    EXPECT_EQ(settings->soundButton->sprite.get(), settings->soundOff.get()) << "reopened while off";
    Tap("SoundButton");
    EXPECT_FLOAT_EQ(level(), 0);
    EXPECT_EQ(settings->soundButton->sprite.get(), settings->soundOn.get());
}

// The scripted way in: tabs, the age panel, a map and Play reach the sandbox; its settings lead back.
TEST_F(MainMenuTest, ScriptedTapsGoFromTheMenuToTheSandboxAndBack) {
    BattleRunner::Script script;
    // Parse and PlaceAll return an error text, and an empty one means success; comparing with ""
    // prints the reason on failure.
    ASSERT_EQ(BattleRunner::Parse(std::string(BATTLE_TEST_DATA) + "/battles/menu_to_sandbox.json", script), "");
    // The test checks state, not pictures, so the script's screenshots are dropped before the
    // runner gets it.
    script.screenshots.clear();
    scenes.LoadScene(script.scene);
    BattleRunner runner(script);
    ASSERT_EQ(runner.PlaceAll(), "");
    bool reachedSandbox = false;
    while (runner.AfterFrame()) {
        Frames(1);
        // Remembered as it happens, because the script ends back in the menu and the final scene
        // would not show the visit.
        reachedSandbox = reachedSandbox || ActiveBuildIndex() == 1;
    }
    EXPECT_TRUE(reachedSandbox);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::currentMap), 1) << "the desert was chosen";
    EXPECT_LT(LoadSceneController::instance->lastLoadSeconds(), 2.0) << "sanitizer build; the release figure is logged";
    EXPECT_EQ(runner.Summary()["scene"], 0) << "the settings' exit went back to the menu";
}

// The mods screen from the settings panel: four packs a page, each row what became of its pack, and a switch
// that is stored at once.
TEST_F(MainMenuTest, ModsScreenPagesThePacksAndStoresTheSwitches) {
    // Five packs at four a page make two pages, the second with a single row. Between them they
    // cover the loaded, switched off and skipped states.
    std::vector<ModPacks::Pack> packs;
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        ModPacks::Pack p;
        p.name = p.title = name;
        p.root = "/nowhere/" + p.name;
        packs.push_back(p);
    }
    packs[0].items = {"Viking", "Scythe"};
    packs[1].state = ModPacks::State::SwitchedOff;
    packs[4].state = ModPacks::State::Skipped;
    // The problem text starts with the pack's root folder. The row cuts that part off, so
    // "/nowhere/e/items/X.json" is shown as "items/X.json".
    packs[4].problem = "/nowhere/e/items/X.json: weaponSprite: no sprites asset named \"x\"";
    ModPacks::Set(packs);
    ModPacks::SetSwitchedOn("b", false);  // as the start that found it off
    scenes.LoadScene(0);
    Frames(2);
    auto* mods = engine().FindObjectOfType<ModsPanel>();
    ASSERT_NE(mods, nullptr);
    Tap("SettingsButton");
    Tap("ModsButton");
    ASSERT_TRUE(mods->panel->activeInHierarchy());
    ASSERT_EQ(mods->rows.size(), 4u);
    EXPECT_EQ(mods->pageText->text, "1 / 2");
    EXPECT_FALSE(mods->previousButton->activeSelf());
    ASSERT_TRUE(mods->nextButton->activeSelf());
    auto* first = mods->rows[0]->GetComponent<ModRow>();
    EXPECT_EQ(first->stateText->text, "Loaded: 2 items, 0 levels");
    EXPECT_EQ(mods->rows[1]->GetComponent<ModRow>()->stateText->text, "Switched off");
    // A row's switch: off at once in the store, on the row, and for the next start.
    Tap("Switch");
    // The rows' switches share a name and UI returns the first, so the tap reached pack a. That
    // pack remains loaded for this run, which is why its row keeps the counts and adds a note.
    EXPECT_FALSE(ModPacks::SwitchedOn("a"));
    EXPECT_EQ(first->switchLabel->text, "OFF");
    EXPECT_EQ(first->stateText->text, "Loaded: 2 items, 0 levels (off from the next start)");
    Tap("ModsNext");
    ASSERT_EQ(mods->rows.size(), 1u);
    // Fetched again after the page change; the row pointer from the first page is not used from
    // here on.
    auto* last = mods->rows[0]->GetComponent<ModRow>();
    EXPECT_EQ(last->packName(), "e");
    EXPECT_EQ(last->stateText->text, "Skipped: items/X.json: weaponSprite: no sprites asset named \"x\"");
    EXPECT_TRUE(mods->previousButton->activeSelf());
    EXPECT_FALSE(mods->nextButton->activeSelf());
    Tap("ModsClose");
    EXPECT_FALSE(mods->panel->activeInHierarchy());
    // The pack list is static and would outlive this test, so it is emptied for the tests that
    // follow.
    ModPacks::Set({});
}
