#include <gtest/gtest.h>

#include "engine/core/Log.h"

using engine::Log;

// Detail lines are kept for whoever reads the log back, and printed only when verbose.
TEST(LogTest, DetailLinesArePrintedOnlyWhenVerbose) {
    Log::Clear();
    for (bool verbose : {false, true}) {
        Log::SetVerbose(verbose);
        testing::internal::CaptureStderr();
        Log::Detail("placed Knight");
        Log::Warning("a broken file");
        std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_EQ(printed.find("placed Knight") != std::string::npos, verbose) << printed;
        EXPECT_NE(printed.find("warning: a broken file"), std::string::npos) << "warnings always print";
    }
    Log::SetVerbose(false);
    EXPECT_EQ(Log::Count("placed Knight"), 2) << "kept either way";
    Log::Clear();
}
