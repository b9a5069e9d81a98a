/*
 * Parses settings documents against a table of defaults and checks what is accepted, replaced or
 * refused. A bad value costs just its own key, which falls back to the default and adds a problem,
 * while the parse still succeeds. A document that cannot be read as an object fails as a whole and
 * leaves the defaults in place.
 */
#include <gtest/gtest.h>

#include "engine/platform/RemoteSettingsParser.h"

using engine::RemoteSettingsParse;
using nlohmann::json;

namespace {
// An entry holds the default, an optional lower and upper bound, and a limit on text length. With
// a limit of 8, "hello" is taken and "far too long", at 12 characters, is not.
engine::RemoteDefaults Defaults() {
    return {{"interval", {json(30.0), 0.0, 3600.0, 256}},
            {"enabled", {json(true), std::nullopt, std::nullopt, 256}},
            {"count", {json(3), 0.0, 10.0, 256}},
            {"greeting", {json("hi"), std::nullopt, std::nullopt, 8}}};
}
}  // namespace

TEST(RemoteSettingsParserTest, EachKeyMustHaveItsDefaultsKindAndRange) {
    struct Case {
        const char* text;
        const char* key;
        json expected;
        bool problem;
    };
    const Case cases[] = {
        {R"({"interval": 45})", "interval", 45, false},           // a whole number is a number
        {R"({"interval": 12.5})", "interval", 12.5, false},
        {R"({"interval": "45"})", "interval", 30.0, true},        // wrong kind
        {R"({"interval": -1})", "interval", 30.0, true},          // below the range
        {R"({"interval": 1e308})", "interval", 30.0, true},       // above it
        {R"({"enabled": false})", "enabled", false, false},
        {R"({"enabled": 0})", "enabled", true, true},             // a number is not a boolean
        {R"({"count": 2.5})", "count", 3, true},                  // a whole number stays whole
        {R"({"count": 11})", "count", 3, true},
        {R"({"greeting": "hello"})", "greeting", "hello", false},
        {R"({"greeting": "far too long"})", "greeting", "hi", true},
        {R"({"greeting": null})", "greeting", "hi", true},
        {R"({"greeting": ["a"]})", "greeting", "hi", true},
    };
    for (const Case& c : cases) {
        RemoteSettingsParse r = RemoteSettingsParse::Parse(c.text, Defaults());
        EXPECT_TRUE(r.ok) << c.text;
        // The JSON library compares numbers by value, so 30 and 30.0 count as equal here.
        EXPECT_EQ(r.values.at(c.key), c.expected) << c.text;
        EXPECT_EQ(r.problems.size(), c.problem ? 1u : 0u) << c.text;
        EXPECT_EQ(r.values.size(), Defaults().size()) << "every key has a value";
    }
}

TEST(RemoteSettingsParserTest, BrokenDocumentsFailAndKeepEveryDefault) {
    std::string huge(1 << 20, 'x');
    // A million levels deep would exhaust the parser's stack; more than 8 MiB is never read.
    std::string deep = "{\"greeting\": " + std::string(1000000, '[') + std::string(1000000, ']') + "}";
    std::string large = "{\"greeting\": \"hi\"" + std::string(9 << 20, ' ') + "}";
    // Some of these are valid JSON but not objects, such as the list and the plain string. The one
    // built from a quote and the huge text is never closed.
    for (std::string text : {std::string(""), std::string("{"), std::string("[1,2]"), std::string("\"x\""),
                             std::string("{\"interval\": 40,}"), "\"" + huge, deep, large}) {
        RemoteSettingsParse r = RemoteSettingsParse::Parse(text, Defaults());
        EXPECT_FALSE(r.ok) << text.substr(0, 20);
        EXPECT_EQ(r.values.at("interval"), json(30.0));
        EXPECT_EQ(r.problems.size(), 1u);
    }
    // At about 1 MiB this is under the size limit and gets parsed. The long greeting makes one
    // problem, and the two unknown keys share a second.
    RemoteSettingsParse big = RemoteSettingsParse::Parse("{\"greeting\": \"" + huge + "\", \"x\": 1, \"y\": 2}", Defaults());
    EXPECT_TRUE(big.ok);
    EXPECT_EQ(big.values.at("greeting"), "hi");
    ASSERT_EQ(big.problems.size(), 2u);
    EXPECT_LT(big.problems[0].size(), 200u) << "a problem line never carries the value itself";
    EXPECT_EQ(big.problems[1], "2 unknown key(s) ignored");
}
