/*
 * Checks how the text of a battle file becomes a BattleRunner::Script and how a script turns back
 * into JSON, without starting a battle. ParseText gets the text, a file name for its messages and
 * the script to fill; an empty string back means success, so good input is asserted against ""
 * before its fields are read. Bad input runs through one table that looks for a fragment in the
 * message.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_keycode.h>

#include "app/BattleRunner.h"

TEST(BattleRunnerTest, ReadsAScript) {
    BattleRunner::Script s;
    ASSERT_EQ(BattleRunner::ParseText(R"({"seed": 7, "seconds": 60, "fight_at": 2.0,
        "place": [{"item": "Ragdoll", "x": -6, "y": 0}, {"item": "Sword", "x": -5}]})", "b.json", s), "");
    EXPECT_EQ(s.seed, 7u);
    EXPECT_FLOAT_EQ(s.seconds, 60);
    // Asserted rather than expected, because the next line dereferences fightAt, which is empty
    // when the script has no fight_at.
    ASSERT_TRUE(s.fightAt);
    EXPECT_FLOAT_EQ(*s.fightAt, 2);
    ASSERT_EQ(s.place.size(), 2u);
    EXPECT_EQ(s.place[1].item, "Sword");
    // The Sword entry leaves out y, so this 0 is the default and not a value from the text.
    EXPECT_FLOAT_EQ(s.place[1].y, 0);

    BattleRunner::Script byName;
    ASSERT_EQ(BattleRunner::ParseText(R"({"layout": "rush-2", "fight_at": 1})", "b.json", byName), "");
    EXPECT_EQ(byName.layout, "rush-2");
    EXPECT_EQ(BattleRunner::ToJson(byName)["layout"], "rush-2") << "written back as read";

    // A new Script, so the fightAt read above cannot stand in for the one missing here.
    BattleRunner::Script never;
    ASSERT_EQ(BattleRunner::ParseText(R"({"place": []})", "b.json", never), "");
    EXPECT_FALSE(never.fightAt) << "no fight_at: Fight is never pressed";
}

// Keys, right clicks and long presses read back as they were written.
TEST(BattleRunnerTest, TapsMayBeKeysRightClicksAndLongPresses) {
    BattleRunner::Script s;
    ASSERT_EQ(BattleRunner::ParseText(R"({"taps": [{"at": 3, "key": "ctrl+z"}, {"at": 3.5, "x": 10, "y": 20,
        "button": "right"}, {"at": 4, "x": 1, "y": 2, "hold": 0.75}, {"at": 5, "ui": "UndoButton"}]})", "b.json", s), "");
    ASSERT_EQ(s.taps.size(), 4u);
    EXPECT_EQ(s.taps[0].key, "ctrl+z");
    EXPECT_TRUE(s.taps[1].right);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(s.taps[1].point, (engine::Vec2{10, 20}));
    EXPECT_FLOAT_EQ(s.taps[2].hold, 0.75f);
    EXPECT_FALSE(s.taps[2].right);
    EXPECT_EQ(s.taps[3].ui, "UndoButton");
    // Key names joined by + become SDL key codes in the order written, a modifier standing for its
    // left-hand key.
    EXPECT_EQ(BattleRunner::KeyCodes("ctrl+shift+z"), (std::vector<int>{SDLK_LCTRL, SDLK_LSHIFT, SDLK_z}));
    BattleRunner::Script back;
    ASSERT_EQ(BattleRunner::ParseText(BattleRunner::ToJson(s).dump(), "b.json", back), "");
    EXPECT_EQ(BattleRunner::ToJson(back), BattleRunner::ToJson(s));
}

// A broken script is one message that names the file and what is wrong.
TEST(BattleRunnerTest, BrokenScriptsNameTheFault) {
    // 18446744073709551616 is 2^64, one more than a uint64 holds, and 1e39 is beyond the float
    // maximum of about 3.4e38. 3e38 would still fit a float, so that row shows x is refused for
    // its range and not only for overflow. In "shots/../../victim.png" the first .. only returns
    // to the battle file's folder and the second leaves it, so a look at the start of the path is
    // not enough.
    struct Case {
        const char* text;
        // Only a fragment, so the wording around it may change; an indexed one such as taps[0]
        // also pins which entry is blamed.
        const char* mustSay;
    } cases[] = {
        {"{", "not valid JSON"},
        {"[]", "expected an object"},
        {R"({"place": 3})", "\"place\""},
        {R"({"place": [{"x": 1}]})", "place[0]"},
        {R"({"place": [{"item": "A", "x": "left"}]})", "place[0]"},
        {R"({"seconds": 0, "place": []})", "\"seconds\""},
        {R"({"seconds": "long", "place": []})", "\"seconds\""},
        {R"({"seed": -1, "place": []})", "\"seed\""},
        {R"({"fight_at": -2, "place": []})", "\"fight_at\""},
        {R"({"fightAt": 2, "place": []})", "unknown field \"fightAt\""},
        {R"({"seed": 18446744073709551616, "place": []})", "\"seed\""},
        {R"({"seed": 1e300, "place": []})", "\"seed\""},
        {R"({"seed": 2.5, "place": []})", "\"seed\""},
        {R"({"scene": 1.5, "place": []})", "\"scene\""},
        {R"({"scene": -1, "place": []})", "\"scene\""},
        {R"({"place": [{"item": "Ragdoll", "x": 1e39}]})", "place[0]: \"x\" 1e+39 is off the battlefield"},
        {R"({"place": [{"item": "Ragdoll", "x": 3e38}]})", "place[0]: \"x\""},
        {R"({"place": [{"item": "Ragdoll", "x": 1, "y": -1e308}]})", "place[0]: \"y\""},
        {R"({"fight_at": 1e39, "place": []})", "\"fight_at\""},
        {R"({"taps": [{"at": 1e39, "x": 1, "y": 1}]})", "taps[0]: \"at\""},
        {R"({"taps": [{"at": 1, "x": 1e39, "y": 1}]})", "taps[0]"},
        {R"({"screenshots": [{"at": -1, "file": "a.png"}]})", "screenshots[0]: \"at\""},
        {R"({"taps": [{"at": 1, "key": "ctrl+nokey"}]})", "taps[0]: \"key\""},
        {R"({"taps": [{"at": 1, "key": "ctrl+"}]})", "taps[0]: \"key\""},
        {R"({"taps": [{"at": 1, "key": 26}]})", "taps[0]: \"key\""},
        {R"({"taps": [{"at": 1, "x": 1, "y": 1, "button": "middle"}]})", "taps[0]: \"button\""},
        {R"({"taps": [{"at": 1, "x": 1, "y": 1, "hold": -1}]})", "taps[0]: \"hold\""},
        {R"({"taps": [{"at": 1, "button": "right"}]})", "taps[0]: needs"},
        {R"({"taps": [{"at": 1, "ui": ""}]})", "taps[0]: \"ui\" must name a UI object"},
        {R"({"taps": [{"at": 1, "ui": "FightButton", "key": "space"}]})", "taps[0]: give one of"},
        {R"({"taps": [{"at": 1, "ui": "FightButton", "x": 1, "y": 2}]})", "taps[0]: give one of"},
        {R"({"taps": [{"at": 1, "key": "space", "x": 1}]})", "taps[0]: give one of"},
        // A shared battle file writes its pictures beside itself and nowhere else.
        {R"({"screenshots": [{"at": 1, "file": "../victim.png"}]})", "screenshots[0]: \"file\" must be a .png name"},
        {R"({"screenshots": [{"at": 1, "file": "shots/../../victim.png"}]})", "screenshots[0]: \"file\""},
        {R"({"screenshots": [{"at": 1, "file": "/home/victim.png"}]})", "screenshots[0]: \"file\""},
        {R"({"screenshots": [{"at": 1, "file": "battle.json"}]})", "screenshots[0]: \"file\""},
        {R"({"screenshots": [{"at": 1, "file": "victim.txt"}]})", "screenshots[0]: \"file\""},
        {R"({"screenshots": [{"at": 1, "file": ".."}]})", "screenshots[0]: \"file\""},
        {R"({"layout": "../prefs"})", "\"layout\" must name a saved layout"},
        {R"({"layout": 3})", "\"layout\""},
        {R"({"layout": "mine", "place": [{"item": "Ragdoll"}]})", "cannot both"},
    };
    for (const Case& c : cases) {
        BattleRunner::Script s;
        std::string err = BattleRunner::ParseText(c.text, "battle.json", s);
        // An accepted script returns "", which fails both checks. Expecting rather than asserting
        // lets the loop go on to the remaining rows, and the streamed text tells which row failed.
        EXPECT_NE(err.find(c.mustSay), std::string::npos) << c.text << " -> '" << err << "'";
        EXPECT_NE(err.find("battle.json"), std::string::npos) << err;
    }
}

// Pictures a battle file asks for land in its own folder or below.
TEST(BattleRunnerTest, ScreenshotsGoBesideTheBattleFile) {
    BattleRunner::Script s;
    ASSERT_EQ(BattleRunner::ParseText(R"({"screenshots": [{"at": 1, "file": "shots/a.PNG"}, {"at": 2, "file": "b.png"}]})",
                                      "b.json", s), "");
    EXPECT_EQ(BattleScript::ShotPath("/home/p/battles/b.json", s.screenshots[0].file), "/home/p/battles/shots/a.PNG");
    // A battle file named without a folder puts nothing in front of the picture's name.
    EXPECT_EQ(BattleScript::ShotPath("b.json", s.screenshots[1].file), "b.png");
}

// The largest seeds are kept whole; nesting past the cap is refused before parsing.
TEST(BattleRunnerTest, SeedsUpToTheLastUint64AndDeepNesting) {
    BattleRunner::Script s;
    // This is 2^64 - 1; read through a double it would round up to 2^64, and the exact comparison
    // below would fail.
    ASSERT_EQ(BattleRunner::ParseText(R"({"seed": 18446744073709551615})", "b.json", s), "");
    EXPECT_EQ(s.seed, 18446744073709551615u);
    // The brackets are balanced, so the depth is what gets refused and not a syntax error. A
    // parser that recurses per level could run out of stack on this.
    std::string deep = "{\"place\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    EXPECT_NE(BattleRunner::ParseText(deep, "b.json", s).find("nested deeper than"), std::string::npos);
}
