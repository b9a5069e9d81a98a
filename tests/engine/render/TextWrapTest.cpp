#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/TextWrap.h"

using engine::WrapWords;

namespace {
// Ten pixels a character: widths are easy to reason about.
float Measure(const std::string& s) { return 10.0f * static_cast<float>(s.size()); }
}  // namespace

TEST(TextWrap, BreaksAtSpacesIntoLinesThatFit) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        {"Saved layout1 (2 items)", 300, {"Saved layout1 (2 items)"}},
        {"Saved layout1 (2 items)", 140, {"Saved layout1", "(2 items)"}},
        {"Saved abcdefghijklmnopqrstuvwx (2 items)", 200, {"Saved", "abcdefghijklmnopqrstuvwx", "(2 items)"}},
        {"one  two   three", 90, {"one two", "three"}},  // runs of spaces count as one
        {"unbroken", 30, {"unbroken"}},                  // a word too wide keeps a line of its own
        {"   ", 100, {"   "}},
    };
    for (const Case& c : cases) EXPECT_EQ(WrapWords(c.text, c.width, Measure), c.lines) << c.text << " @ " << c.width;
}

TEST(TextWrap, EveryLineButAnOverlongWordFits) {
    const std::string text = "Put at least one fighter on each side before you press FIGHT";
    for (float width : {60.0f, 120.0f, 250.0f, 400.0f})
        for (const std::string& line : WrapWords(text, width, Measure)) {
            if (line.find(' ') != std::string::npos) {
                EXPECT_LE(Measure(line), width) << line;
            }
        }
}
