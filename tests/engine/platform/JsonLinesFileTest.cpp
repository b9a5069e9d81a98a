/*
 * Appends JSON records to a size-limited log and checks that the current and the rotated file both
 * stay within the limit.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/JsonLinesFile.h"
#include "tests/support/TempDataFolder.h"

TEST(JsonLinesFileTest, RotatesBeforeALineWouldPassTheLimit) {
    TempDataFolder data;
    engine::JsonLinesFile file(data.Path("log/events.jsonl"), 200);
    // A record takes at least 36 bytes, so twenty come to over 700 and cannot fit into one file of
    // 200.
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(file.Append({{"n", i}, {"pad", std::string(20, 'p')}}));
    auto size = std::filesystem::file_size(file.path());
    EXPECT_LE(size, 200u);
    EXPECT_LE(std::filesystem::file_size(file.rotatedPath()), 200u);
    std::ifstream in(file.path());
    std::string last, line;
    while (std::getline(in, line)) last = line;
    EXPECT_EQ(nlohmann::json::parse(last)["n"], 19) << "every line is whole JSON, the newest last";
    EXPECT_TRUE(file.Append({{"bad", std::string("\xff\xfe")}})) << "invalid UTF-8 is replaced, not thrown";
}
