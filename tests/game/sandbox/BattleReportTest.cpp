#include <gtest/gtest.h>

#include "app/BattleRunner.h"
#include "engine/ui/Text.h"
#include "game/actor/DummyActorController.h"
#include "game/battle/BattleController.h"
#include "game/battle/DamageSource.h"
#include "game/battle/EndScreenController.h"
#include "game/body/BodyPath.h"
#include "game/sandbox/BattleReport.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/GameFixture.h"

using namespace engine;

// Stand-in fighters, each with one part, and strikes the test deals by hand.
class BattleReportTest : public EngineFixture {
protected:
    void SetUp() override {
        battle = Make("Battle")->AddComponent<BattleController>();
        report = Make("Report")->AddComponent<BattleReport>();
        GameObject* canvas = Make("Canvas");
        screen = canvas->AddComponent<EndScreenController>();
        GameObject* panel = Make("EndScreen", &canvas->transform());
        screen->showerPanel = panel;
        // The position of a line fixes its content: 0 the battle time, 1 the blue team, 2 the red
        // team, 3 the most damage, 4 the kills.
        for (int i = 0; i < 5; ++i) report->lines.emplace_back(Make("Line", &panel->transform())->AddComponent<Text>());
        // The panel starts hidden, as it does in play until the battle is over.
        panel->SetActive(false);
    }
    // The team is set before addMember, which is given only the fighter. The order of these calls
    // is also the order of "fighters" in the JSON, so Unit(r, 2) is the third fighter made.
    DummyActorController* Fighter(Team team, const std::string& item) {
        auto* f = Make(item)->AddComponent<DummyActorController>();
        f->SetTeam(team);
        auto* part = Make("Part", &f->transform())->AddComponent<BodyPath>();
        part->controller = f;
        battle->addMember(f);
        report->Follow(f, item);
        return f;
    }
    static void Strike(ActorController* from, ActorController* to, int lost) {
        // Report is told only the struck part and the amount; the attacker comes from the scope,
        // which must still be open at that call and closes when this function returns.
        DamageSource::Scope scope(from);
        DamageSource::Report(to->gameObject().GetComponentsInChildren<BodyPath>().front(), lost);
    }
    static const nlohmann::json& Unit(const nlohmann::json& r, size_t i) { return r["fighters"][i]; }

    BattleController* battle = nullptr;
    BattleReport* report = nullptr;
    EndScreenController* screen = nullptr;
};

// Three strikes must leave no trace: 40 before Fight, 10 on an ally and 99 after the end. What
// remains is 30 from the Knight, 20 and 50 from the Farmer, and 15 from the Ragdoll.
TEST_F(BattleReportTest, CountsTheFightFromFightToTheEndScreen) {
    auto* knight = Fighter(Team::BlueTeam, "Knight");
    auto* farmer = Fighter(Team::BlueTeam, "Farmer");
    auto* brute = Fighter(Team::RedTeam, "Brute");
    auto* ragdoll = Fighter(Team::RedTeam, "Ragdoll");
    Frames(1);
    Strike(knight, brute, 40);  // before Fight: placing, not fighting
    battle->StartFight();
    Frames(30);
    Strike(knight, brute, 30);
    Strike(farmer, brute, 20);  // the last to hurt it takes the kill
    Strike(farmer, ragdoll, 50);
    Strike(knight, farmer, 10);  // friendly: not dealt to the enemy
    Strike(ragdoll, knight, 15);
    // Strikes here don't remove anyone; a fighter is lost when its object is destroyed, and the
    // kill goes to whoever struck it last.
    Destroy(&brute->gameObject());
    Frames(30);
    Destroy(&ragdoll->gameObject());
    Frames(2);  // red is empty: the win opens the end screen
    ASSERT_TRUE(report->over());
    Strike(knight, farmer, 99);  // after the end nothing counts
    Frames(60);

    nlohmann::json r = report->ToJson();
    // 30 + 30 + 2 frames pass between Fight and the win. The 60 frames run afterwards would nearly
    // double the figure if the clock kept going.
    EXPECT_NEAR(r["duration"].get<double>(), 62 * kFrame, 2.5 * kFrame) << "from Fight to the win, frozen there";
    // 30 + 20 + 50 makes 100, without the Knight's 10 on the Farmer.
    EXPECT_EQ(r["teams"]["BlueTeam"], (nlohmann::json{{"placed", 2}, {"lost", 0}, {"damage_dealt", 100}}));
    EXPECT_EQ(r["teams"]["RedTeam"], (nlohmann::json{{"placed", 2}, {"lost", 2}, {"damage_dealt", 15}}));
    EXPECT_EQ(r["top_damage"], (nlohmann::json{{"item", "Farmer"}, {"team", "BlueTeam"}, {"damage_dealt", 70}}));
    // The Knight took more from the Brute than the Farmer did, 30 against 20, yet gets no share of
    // the kill.
    EXPECT_EQ(Unit(r, 0)["kills"], 0);
    EXPECT_EQ(Unit(r, 1)["kills"], 2) << r.dump();
    // A destroyed fighter keeps its place and name in the list, so the report can't depend on the
    // object still existing.
    EXPECT_EQ(Unit(r, 2)["item"], "Brute");
    EXPECT_EQ(Unit(r, 2)["lost"], true);

    std::vector<std::string> shown;
    for (auto& line : report->lines) shown.push_back(line->text);
    EXPECT_EQ(shown[1], "Blue: 2 placed, 0 lost, 100 damage dealt");
    EXPECT_EQ(shown[2], "Red: 2 placed, 2 lost, 15 damage dealt");
    EXPECT_EQ(shown[3], "Most damage: Farmer (blue), 70");
    EXPECT_EQ(shown[4], "Kills: Farmer (blue) 2");
}

// The screen names items as the item bar does; the summary keeps the records' names for scripts.
TEST_F(BattleReportTest, TheScreenShowsItemNamesAsTheBarDoes) {
    // Three kinds of name are shortened for the screen: MedievelCannon becomes Cannon, Knight0
    // loses its number and DragonRed its colour.
    auto* cannon = Fighter(Team::BlueTeam, "MedievelCannon");
    auto* ragdoll = Fighter(Team::BlueTeam, "Ragdoll");
    auto* knight = Fighter(Team::RedTeam, "Knight0");    // a level's fighter, named after its record
    auto* dragon = Fighter(Team::RedTeam, "DragonRed");  // the computer's pet, named after its red template
    battle->StartFight();
    Frames(2);
    Strike(cannon, knight, 60);
    Strike(dragon, cannon, 50);
    Strike(knight, ragdoll, 20);
    // Removing both blue fighters ends the battle with a red win. The Dragon was the last to
    // strike the Cannon, and the Knight the last to strike the Ragdoll, so each has one kill.
    Destroy(&cannon->gameObject());
    Destroy(&ragdoll->gameObject());
    Frames(3);
    ASSERT_TRUE(report->over());
    // The top place goes to a single fighter, even one that was lost: the Cannon's 60 beats the
    // Dragon's 50.
    EXPECT_EQ(report->lines[3]->text, "Most damage: Cannon (blue), 60");
    EXPECT_EQ(report->lines[4]->text, "Kills: Knight (red) 1, Dragon (red) 1");
    nlohmann::json r = report->ToJson();
    EXPECT_EQ(r["top_damage"]["item"], "MedievelCannon") << "the summary keeps the names scripts look up";
    EXPECT_EQ(Unit(r, 2)["item"], "Knight0");
}

// Only the armies standing at Fight count; a reset empties the report and the screen.
TEST_F(BattleReportTest, CountsTheArmyAtFightAndForgetsItOnReset) {
    auto* blue = Fighter(Team::BlueTeam, "Knight");
    Fighter(Team::RedTeam, "Brute");
    auto* removed = Fighter(Team::RedTeam, "Farmer");
    Frames(1);
    Destroy(&removed->gameObject());  // taken off the field before the battle
    // The removal has to be complete before StartFight, or the Farmer would still be standing when
    // the armies are counted.
    Frames(1);
    battle->StartFight();
    Frames(1);
    Fighter(Team::BlueTeam, "Sentry");  // joins during the fight
    Frames(1);
    nlohmann::json r = report->ToJson();
    EXPECT_EQ(r["teams"]["RedTeam"]["placed"], 1);
    EXPECT_EQ(r["teams"]["RedTeam"]["lost"], 0);
    // A fighter followed after Fight is added to its team, so the Knight and the Sentry make 2.
    EXPECT_EQ(r["teams"]["BlueTeam"]["placed"], 2);
    // Nobody has struck yet, so there is no top fighter and the entry is null rather than a zero.
    EXPECT_EQ(r["top_damage"], nullptr);
    EXPECT_FALSE(report->over());
    EXPECT_EQ(report->lines[0]->text, "") << "the report shows once the battle is over";
    (void)blue;
    battle->ButtonReset();
    Frames(1);
    r = report->ToJson();
    // After a reset there is no battle to time, so the duration is null, and the fighters of the
    // old battle are gone from the list.
    EXPECT_EQ(r["duration"], nullptr);
    EXPECT_TRUE(r["fighters"].empty());
}

// The battle screen as shipped: a real fight, the report beside the runner's own counts.
class BattleReportSceneTest : public GameFixture {};

// Either side may win, so the expectations are written in terms of winner and loser. They count on
// one fighter a side: one loss for the loser, one kill for the winner.
TEST_F(BattleReportSceneTest, AgreesWithTheFightersCountsAndShowsOnTheEndScreen) {
    BattleRunner::Script script;
    script.seconds = 40;
    script.fightAt = 1;
    script.place = {{"Knight", -2, 0}, {"Sword", -1.5f, 0}, {"Ragdoll", 2, 0}};
    scenes.LoadScene(1);
    BattleRunner runner(script);
    ASSERT_EQ(runner.PlaceAll(), "");
    while (runner.AfterFrame()) Frames(1);
    nlohmann::json summary = runner.Summary();
    // The winner is null when the 40 seconds run out undecided, and the checks below would then
    // have no teams to compare.
    ASSERT_NE(summary["winner"], nullptr) << summary.dump();
    const nlohmann::json& r = summary["report"];
    std::string winner = summary["winner"], loser = winner == "BlueTeam" ? "RedTeam" : "BlueTeam";
    EXPECT_EQ(r["teams"][loser]["lost"], 1) << r.dump();
    EXPECT_EQ(r["teams"][winner]["lost"], 0);
    // Adds up the damage the runner counted for the winning side, a second source to hold against
    // the report's team total.
    int dealt = 0;
    for (const auto& f : summary["fighters"])
        if (f["team"] == winner) dealt += f["damage_dealt"].get<int>();
    EXPECT_EQ(r["teams"][winner]["damage_dealt"], dealt) << "nobody hurts their own side here";
    EXPECT_EQ(r["top_damage"]["team"], winner);
    for (const auto& f : r["fighters"]) EXPECT_EQ(f["kills"], f["team"] == winner ? 1 : 0) << r.dump();
    EXPECT_EQ(r["fighters"][0]["item"], "Knight");
    // The runner's clock starts with the script and the report's at Fight, one second later, hence
    // the minus 1. The tolerance of 0.05 is three frames.
    EXPECT_NEAR(r["duration"].get<double>(), summary["ended_at"].get<double>() - 1, 0.05);
    auto* shown = engine().FindObjectOfType<BattleReport>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->lines.size(), 5u);
    EXPECT_NE(shown->lines[0]->text.find("Battle time"), std::string::npos);
}
