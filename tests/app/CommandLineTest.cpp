/*
 * Checks CommandLine::Parse, which takes the arguments as a list of strings, fills the object's
 * fields and returns "" or an error message. The first test parses good lists and reads the fields
 * back; the second walks a table of bad lists and looks in the message for the option at fault.
 * Each parse gets a new CommandLine, so no option carries over from one list to the next.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

TEST(CommandLineTest, GoodArgumentsFillTheOptions) {
    CommandLine cmd;
    ASSERT_EQ(cmd.Parse({"--headless", "--scene", "1", "--seed", "18446744073709551615", "--frames", "120",
                         "--screenshot", "out.png"}),
              "");
    EXPECT_TRUE(cmd.headless);
    EXPECT_EQ(cmd.scene, 1);
    EXPECT_EQ(cmd.seed, 18446744073709551615ull);
    EXPECT_EQ(cmd.frames, 120);
    EXPECT_EQ(cmd.screenshot, "out.png");
    EXPECT_FALSE(cmd.profile);
    EXPECT_FALSE(cmd.cap);
    CommandLine stress;
    ASSERT_EQ(stress.Parse({"--battle", "b.json", "--profile", "--cap", "150"}), "");
    EXPECT_TRUE(stress.profile);
    EXPECT_EQ(stress.cap, 150);
    EXPECT_FALSE(stress.verbose) << "quiet unless asked";
    CommandLine chatty;
    ASSERT_EQ(chatty.Parse({"--verbose", "--offline"}), "");
    EXPECT_TRUE(chatty.verbose);
    EXPECT_TRUE(chatty.offline);
    EXPECT_NE(CommandLine::Usage().find("--verbose"), std::string::npos);
    CommandLine modded;
    ASSERT_EQ(modded.Parse({"--mods", "off", "--mod", "a", "--mod", "b/"}), "");
    EXPECT_TRUE(modded.modsOff);
    // Repeated --mod options add up in the order given, "b/" keeps its slash, and --mods off does
    // not empty the list.
    EXPECT_EQ(modded.mods, (std::vector<std::string>{"a", "b/"}));
    CommandLine plain;
    ASSERT_EQ(plain.Parse({"--mods", "on"}), "");
    EXPECT_FALSE(plain.modsOff);
}

// A wrong value is one message that names the option.
TEST(CommandLineTest, WrongValuesNameTheirOption) {
    // "12x" and "1e3" begin with digits, so a conversion that stops at the first odd character
    // would take them as 12 and 1. 99999999999999999999 is too large even for a uint64. Some rows
    // hold good values in a bad combination, such as --runs without --battle.
    struct Case {
        std::vector<std::string> args;
        std::string mustName;
    } cases[] = {
        {{"--frames", "abc"}, "--frames"}, {{"--frames", "0"}, "--frames"},  {{"--frames", "12x"}, "--frames"},
        {{"--frames"}, "--frames"},        {{"--scene", "-1"}, "--scene"},   {{"--scene", ""}, "--scene"},
        {{"--seed", "-5"}, "--seed"},      {{"--seed", "1e3"}, "--seed"},    {{"--battle"}, "--battle"},
        {{"--screenshot", ""}, "--screenshot"}, {{"--fast"}, "--fast"},
        {{"--frames", "99999999999999999999"}, "--frames"},
        {{"--cap", "0"}, "--cap"},         {{"--cap", "ten"}, "--cap"},      {{"--cap", "1001"}, "--cap"},
        {{"--cap"}, "--cap"},
        {{"--battle", "b.json", "--runs", "0"}, "--runs"}, {{"--battle", "b.json", "--runs", "100001"}, "--runs"},
        {{"--battle", "b.json", "--runs", "ten"}, "--runs"}, {{"--runs", "5"}, "--runs"},
        {{"--battle", "b.json", "--runs", "4", "--run-timeout", "0"}, "--run-timeout"},
        {{"--battle", "b.json", "--runs", "4", "--run-timeout", "soon"}, "--run-timeout"},
        {{"--battle", "b.json", "--run-timeout", "60"}, "--run-timeout needs --runs"},
        // What the runs cannot pass on is refused rather than dropped.
        {{"--battle", "b.json", "--runs", "4", "--screenshot", "a.png"}, "--runs cannot pass on --screenshot"},
        {{"--battle", "b.json", "--runs", "4", "--hash-every", "1"}, "--runs cannot pass on --hash-every"},
        {{"--battle", "b.json", "--runs", "4", "--profile"}, "--runs cannot pass on --profile"},
        {{"--battle", "b.json", "--runs", "4", "--frames", "60"}, "--runs cannot pass on --frames"},
        {{"--mods", "sometimes"}, "--mods"}, {{"--mods"}, "--mods"}, {{"--mod", ""}, "--mod"}, {{"--mod"}, "--mod"},
        {{"--check-content", "--mod", "a", "--mod", "b"}, "--check-content checks one pack"},
    };
    for (const Case& c : cases) {
        CommandLine cmd;
        std::string err = cmd.Parse(c.args);
        // args[0] is just the first argument, which is --battle in many rows, so the message is
        // printed as well to tell them apart.
        EXPECT_NE(err.find(c.mustName), std::string::npos) << "args " << c.args[0] << ": '" << err << "'";
        // An empty message would pass here, but the check above already fails for it.
        EXPECT_EQ(err.find('\n'), std::string::npos);
    }
}
