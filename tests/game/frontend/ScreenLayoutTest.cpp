#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/render/CanvasSize.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/battle/EndScreenController.h"
#include "tests/support/GameFixture.h"
#include "tests/support/TempDataFolder.h"

using namespace engine;

// Every screen a player meets, on a fresh data folder (so the first-game tutorial shows), with the
// advertising banner drawn over it as the local advertising service draws it.
class ScreenLayoutTest : public GameFixture {
protected:
    struct Screen {
        std::string name;
        std::vector<GameObject*> buttons;  // active, interactable, outside scrolling lists
    };

    GameObject* UI(const std::string& name) {
        for (Scene* s : {engine().activeScene(), engine().persistentScene()})
            for (GameObject* root : engine().RootObjects(s))
                for (auto* rt : root->GetComponentsInChildren<RectTransform>())
                    if (rt->gameObject().name == name) return &rt->gameObject();
        return nullptr;
    }
    static UIRect RectOf(GameObject& go) { return go.GetComponent<RectTransform>()->rect(); }
    void Tap(const std::string& name) {
        GameObject* go = UI(name);
        ASSERT_NE(go, nullptr) << name;
        UIRect r = RectOf(*go);
        Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
        Input::InjectTouch(0, c, TouchPhase::Began);
        Frames(1);
        Input::InjectTouch(0, c, TouchPhase::Ended);
        Frames(2);
    }
    void ShowBanner() {
        ASSERT_NE(Instantiate(Resources::Load<Template>("system/AdBanner")), nullptr);
        Frames(1);
    }
    static bool InsideOf(const GameObject& go, const GameObject& ancestor) {
        for (const Transform* t = &go.transform(); t; t = t->parent())
            if (&t->gameObject() == &ancestor) return true;
        return false;
    }
    // A list that scrolls shows part of its buttons by design; those are its own concern.
    static bool InScrollList(const GameObject& go) {
        for (const Transform* t = go.transform().parent(); t; t = t->parent())
            if (t->gameObject().GetComponent<ScrollRect>()) return true;
        return false;
    }
    // Once panels have finished opening (their scale tweens), what is drawn is what is hit-tested.
    Screen Collect(const std::string& name) {
        Frames(40);
        Screen s{name, {}};
        for (Scene* scene : {engine().activeScene(), engine().persistentScene()})
            for (GameObject* root : engine().RootObjects(scene))
                for (auto* b : root->GetComponentsInChildren<Button>())
                    if (b->interactable && b->enabled() && !InScrollList(b->gameObject())) s.buttons.push_back(&b->gameObject());
        return s;
    }
    // Each button lies on the canvas and is the topmost tap target at its centre, its corners and the
    // middles of its edges (a few pixels in).
    static void ExpectAllTappable(const Screen& s) {
        EXPECT_GE(s.buttons.size(), 3u) << s.name;
        for (GameObject* b : s.buttons) {
            UIRect r = RectOf(*b);
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= CanvasSize::kWidth && r.y + r.h <= CanvasSize::kHeight)
                << s.name << ": " << b->name << " is cut off at " << r.x << "," << r.y << " " << r.w << "x" << r.h;
            const float in = 4;
            for (float fx : {0.0f, 0.5f, 1.0f})
                for (float fy : {0.0f, 0.5f, 1.0f}) {
                    Vec2 p{r.x + in + fx * (r.w - 2 * in), r.y + in + fy * (r.h - 2 * in)};
                    auto hits = EventSystem::RaycastAll(p);
                    if (hits.empty()) {
                        ADD_FAILURE() << s.name << ": " << b->name << " takes no tap at " << p.x << "," << p.y
                                      << " (rect " << r.x << "," << r.y << " " << r.w << "x" << r.h << ")";
                        continue;
                    }
                    EXPECT_TRUE(InsideOf(*hits.front().gameObject, *b))
                        << s.name << ": " << b->name << " is covered at " << p.x << "," << p.y << " by "
                        << hits.front().gameObject->name;
                }
        }
    }

    TempDataFolder data;
};

TEST_F(ScreenLayoutTest, EveryButtonStaysTappableWithTheBannerShown) {
    scenes.LoadScene(0);
    Frames(3);
    ShowBanner();
    ExpectAllTappable(Collect("menu"));
    Tap("SandboxTab");
    Tap("AgeOkButton");
    ExpectAllTappable(Collect("menu, sandbox maps"));
    Tap("DungeonTab");
    ExpectAllTappable(Collect("menu, dungeon levels"));
    Tap("EndlessTab");
    ExpectAllTappable(Collect("menu, endless war"));

    for (int scene : {1, 2, 3}) {
        scenes.LoadScene(scene);
        Frames(3);
        ShowBanner();
        ExpectAllTappable(Collect("scene " + std::to_string(scene)));
        Tap("PauseButton");
        ASSERT_TRUE(Time::paused) << "scene " << scene;
        ExpectAllTappable(Collect("scene " + std::to_string(scene) + " paused"));
        Tap("PauseButton");
        EXPECT_FALSE(Time::paused) << "scene " << scene;
    }
}

// The F3 figures sit where they hide no control and no counter, on the menu and on every battle screen.
TEST_F(ScreenLayoutTest, TheProfileOverlayCoversNoControl) {
    const Engine& world = engine();
    auto expectClear = [&](const std::string& screen) {
        std::vector<GameObject*> shown = Collect(screen).buttons;
        const UIRect overlay = Renderer::OverlayRect(world);
        for (const char* name : {"BlueCounter", "RedCounter", "CoinCounter", "BlueCoins", "RedCoins", "Title"})
            if (GameObject* go = UI(name)) shown.push_back(go);
        for (GameObject* go : shown) {
            UIRect b = RectOf(*go);
            bool apart = overlay.x + overlay.w <= b.x || b.x + b.w <= overlay.x || overlay.y + overlay.h <= b.y ||
                         b.y + b.h <= overlay.y;
            EXPECT_TRUE(apart) << screen << ": the overlay covers " << go->name;
        }
    };
    scenes.LoadScene(0);
    Frames(3);
    expectClear("menu");
    for (const char* tab : {"SandboxTab", "DungeonTab", "EndlessTab"}) {
        Tap(tab);
        if (UI("AgeOkButton")) Tap("AgeOkButton");
        expectClear(std::string("menu, ") + tab);
    }
    for (int scene : {1, 2, 3}) {
        scenes.LoadScene(scene);
        Frames(3);
        expectClear("scene " + std::to_string(scene));
    }
}

// What stays on screen for a while (the top rows, the level title, the paused banner, the tutorial's hint,
// the end screen) never overlaps, nor does the message toast hide behind the hint: a first game, paused
// or ended with its tutorial still showing, reads as it should.
TEST_F(ScreenLayoutTest, PausedBannerTutorialHintEndScreenAndTopRowsKeepApart) {
    auto expectApart = [&](const std::vector<GameObject*>& shown) {
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j) {
                if (InsideOf(*shown[i], *shown[j]) || InsideOf(*shown[j], *shown[i])) continue;
                UIRect a = RectOf(*shown[i]), b = RectOf(*shown[j]);
                bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
                EXPECT_TRUE(apart) << shown[i]->name << " overlaps " << shown[j]->name;
            }
    };
    for (int scene : {1, 2, 3}) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        scenes.LoadScene(scene);
        Frames(3);
        Tap("PauseButton");
        ASSERT_TRUE(Time::paused);
        std::vector<GameObject*> shown = Collect("").buttons;
        for (const char* name : {"PausedBanner", "Hint", "Message", "LevelTitle", "BlueCounter", "RedCounter", "CoinCounter",
                                 "BlueCoins", "RedCoins", "BlueTowerHealth", "RedTowerHealth"})
            if (GameObject* go = UI(name)) shown.push_back(go);
        ASSERT_NE(UI("PausedBanner"), nullptr);
        GameObject* hint = UI("Hint");
        if (scene == 1) {
            ASSERT_NE(hint, nullptr) << "the first game shows its tutorial";
        }
        expectApart(shown);
        Tap("PauseButton");

        // The end screen over the same screen: its banner, buttons and report against the hint and the top.
        GameObject* end = nullptr;  // hidden until a battle ends, so UI() does not see it
        for (GameObject* root : engine().RootObjects(engine().activeScene()))
            for (auto* rt : root->GetComponentsInChildren<RectTransform>(true))
                if (rt->gameObject().name == "EndScreen") end = &rt->gameObject();
        ASSERT_NE(end, nullptr);
        end->SetActive(true);
        Frames(1);
        std::vector<GameObject*> ended;
        for (const char* name : {"BlueBanner", "ReplayButton", "RematchButton", "NextButton", "Report"})
            if (GameObject* go = UI(name)) ended.push_back(go);
        ASSERT_GE(ended.size(), 3u);
        float left = CanvasSize::kWidth, right = 0;
        for (const char* name : {"ReplayButton", "RematchButton", "NextButton"})
            if (GameObject* go = UI(name)) {
                left = std::min(left, RectOf(*go).x);
                right = std::max(right, RectOf(*go).x + RectOf(*go).w);
            }
        EXPECT_NEAR((left + right) / 2, CanvasSize::kWidth / 2, 1) << "the end screen's buttons sit centred";
        if (hint) ended.push_back(hint);
        for (const char* name : {"PauseButton", "BlueCounter", "RedCounter"}) ended.push_back(UI(name));
        expectApart(ended);
    }
}

// The end screen covers every mode's screen: nothing the mode adds to the battle canvas (purses, the
// front-line bar, tower health, the level title) draws over its banner, buttons or report, and endless war,
// which has no next level, offers none.
TEST_F(ScreenLayoutTest, TheEndScreenDrawsOverWhatEachModeAdds) {
    for (int scene : {1, 2, 3}) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        scenes.LoadScene(scene);
        Frames(3);
        auto* end = engine().FindObjectOfType<EndScreenController>();
        ASSERT_NE(end, nullptr);
        for (Team winner : {Team::RedTeam, Team::BlueTeam}) {
            end->ShowEndSreen(winner);
            Frames(2);
            if (scene == 3) EXPECT_EQ(UI("NextButton"), nullptr) << "a war has no next level";
            std::vector<GameObject*> parts;
            for (const char* name : {"BlueBanner", "RedBanner", "ReplayButton", "RematchButton", "NextButton", "Report"})
                if (GameObject* go = UI(name)) parts.push_back(go);
            ASSERT_GE(parts.size(), 3u);
            GameObject* screen = parts.front()->transform().parent() ? &parts.front()->transform().parent()->gameObject() : nullptr;
            ASSERT_NE(screen, nullptr);
            bool endDrawn = false;
            for (const Canvas* canvas : Canvas::InDrawingOrder())
                canvas->ForEachGraphic([&](const Canvas::Visit& v) {
                    GameObject& go = v.graphic.gameObject();
                    if (InsideOf(go, *screen)) {
                        endDrawn = true;
                        return;
                    }
                    if (!endDrawn || v.placement.alpha <= 0 || v.graphic.color.a <= 0) return;
                    const UIRect& a = v.placement.rect;
                    for (GameObject* part : parts) {
                        UIRect b = RectOf(*part);
                        bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
                        EXPECT_TRUE(apart) << go.name << " draws over the end screen's " << part->name;
                    }
                });
            EXPECT_TRUE(endDrawn);
            end->ClosePanel();
            Frames(1);
        }
    }
}
