#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Portable.h"

// The program's own float trigonometry (engine/core/PortableMath.cpp) replaces the C library's.
extern "C" float sinf(float);
extern "C" float cosf(float);
extern "C" float atanf(float);
extern "C" float atan2f(float, float);
extern "C" void sincosf(float, float*, float*);

namespace {

uint32_t Bits(float f) { return engine::BitCast<uint32_t>(f); }

// How many floats lie between a and b.
int64_t UlpsApart(float a, float b) {
    auto key = [](float f) {
        int32_t i = engine::BitCast<int32_t>(f);
        return i < 0 ? static_cast<int64_t>(INT32_MIN) - i : static_cast<int64_t>(i);
    };
    return std::llabs(key(a) - key(b));
}

}  // namespace

// Every build (desktop and browser) must give these exact bits: they are what makes a battle file play
// the same on both. A change of the series, of the reduction or a fused multiply-add shows here.
TEST(PortableMath, SameBitsOnEveryBuild) {
    uint64_t h = 14695981039346656037ull;
    auto add = [&h](float f) {
        uint32_t u = Bits(f);
        for (int i = 0; i < 4; ++i) {
            h ^= (u >> (8 * i)) & 0xffu;
            h *= 1099511628211ull;
        }
    };
    for (int i = -5000; i < 5000; ++i) {
        float x = i * 0.0137f, y = (i % 97) * 0.21f - 10.0f;
        add(sinf(x));
        add(cosf(x));
        add(atanf(x));
        add(atan2f(y, x));
    }
    EXPECT_EQ(h, 0x94200119f69ba337ull);
}

// Against the C library's double functions rounded to float: within one float step everywhere, and the
// same float nearly always (they differ only where the true value is a hair from a rounding boundary).
TEST(PortableMath, AgreesWithTheDoubleFunctionsRounded) {
    int differ = 0, n = 0;
    for (int i = -200000; i <= 200000; i += 3) {
        float x = i * 0.000731f * (i % 11 == 0 ? 300.0f : 1.0f);
        float y = (i % 1013) * 0.0173f - 8.0f;
        const float got[] = {sinf(x), cosf(x), atanf(x), atan2f(y, x)};
        const float want[] = {static_cast<float>(std::sin(static_cast<double>(x))),
                              static_cast<float>(std::cos(static_cast<double>(x))),
                              static_cast<float>(std::atan(static_cast<double>(x))),
                              static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)))};
        for (int k = 0; k < 4; ++k) {
            ++n;
            ASSERT_LE(UlpsApart(got[k], want[k]), 1) << "function " << k << " at x = " << x << ", y = " << y;
            differ += got[k] != want[k];
        }
    }
    EXPECT_LE(differ, n / 100000) << differ << " of " << n;
}

// sincosf shares one reduction between the two; it must give the very bits of sinf and cosf, in every
// quadrant, at the quadrant boundaries, far out where the angle is folded, and for the values that are no
// angle at all.
TEST(PortableMath, SinCosIsSinfAndCosf) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<float> xs = {0.0f, -0.0f, 1e-30f, -1e-30f, 1.0e5f, -1.0e5f, 1.0001e5f, -3.0e6f, 1.0e20f, 3.0e38f,
                             inf, -inf, nan};
    for (int k = -12; k <= 12; ++k)
        for (float nudge : {-1e-6f, 0.0f, 1e-6f}) xs.push_back(static_cast<float>(k * 0.78539816339744831) + nudge);
    for (int i = -20000; i < 20000; ++i) xs.push_back(i * 0.00931f);
    for (float x : xs) {
        float s = 0, c = 0;
        sincosf(x, &s, &c);
        if (std::isnan(x) || std::isinf(x)) {
            EXPECT_TRUE(std::isnan(s) && std::isnan(c)) << x;
            continue;
        }
        ASSERT_EQ(Bits(s), Bits(sinf(x))) << "sin at x = " << x;
        ASSERT_EQ(Bits(c), Bits(cosf(x))) << "cos at x = " << x;
    }
}

TEST(PortableMath, EdgeValues) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const double kPi = 3.14159265358979323846;
    const float pi = static_cast<float>(kPi), halfPi = static_cast<float>(kPi / 2);
    const float threeQuarters = static_cast<float>(3 * kPi / 4);
    EXPECT_EQ(Bits(sinf(0.0f)), Bits(0.0f));
    EXPECT_EQ(Bits(sinf(-0.0f)), Bits(-0.0f));
    EXPECT_EQ(cosf(0.0f), 1.0f);
    EXPECT_TRUE(std::isnan(sinf(inf)) && std::isnan(cosf(-inf)) && std::isnan(sinf(nan)) && std::isnan(cosf(nan)));
    EXPECT_EQ(atanf(inf), halfPi);
    EXPECT_EQ(atanf(-inf), -halfPi);
    EXPECT_TRUE(std::isnan(atanf(nan)) && std::isnan(atan2f(nan, 1.0f)) && std::isnan(atan2f(1.0f, nan)));
    struct Case {
        float y, x, want;
    } cases[] = {
        {0.0f, 1.0f, 0.0f},   {-0.0f, 1.0f, -0.0f}, {0.0f, -1.0f, pi},     {-0.0f, -1.0f, -pi},
        {0.0f, -0.0f, pi},    {-0.0f, -0.0f, -pi},  {0.0f, 0.0f, 0.0f},    {1.0f, 0.0f, halfPi},
        {-1.0f, 0.0f, -halfPi}, {1.0f, inf, 0.0f},  {1.0f, -inf, pi},      {inf, 1.0f, halfPi},
        {inf, inf, pi / 4},   {-inf, -inf, -threeQuarters}, {1.0f, 1.0f, pi / 4}, {-1.0f, -1.0f, -threeQuarters},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Bits(atan2f(c.y, c.x)), Bits(c.want)) << "atan2f(" << c.y << ", " << c.x << ")";
    // Far beyond one turn the reduction folds the angle first; results stay in range.
    for (float big : {1.0e5f, -3.0e6f, 1.0e20f, 3.0e38f}) {
        EXPECT_LE(std::fabs(sinf(big)), 1.0f);
        EXPECT_LE(std::fabs(cosf(big)), 1.0f);
    }
}

TEST(ParseDouble, WholeTextInPlainNotation) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"1.5", true, 1.5},     {"-2", true, -2},     {".25", true, 0.25},  {"1e3", true, 1000},
        {"0.02", true, 0.02},   {"", false, 0},       {"+1", false, 0},     {" 1", false, 0},
        {"1 ", false, 0},       {"1.5x", false, 0},   {"0x10", false, 0},   {"1e999", false, 0},
        {"abc", false, 0},      {"nan", false, 0},    {"-", false, 0},      {"3600", true, 3600},
    };
    for (const Case& c : cases) {
        double v = -7;
        EXPECT_EQ(engine::ParseDouble(c.text, v), c.ok) << '"' << c.text << '"';
        if (c.ok) {
            EXPECT_EQ(v, c.value) << '"' << c.text << '"';
        } else {
            EXPECT_EQ(v, -7) << "a refused text leaves the value: \"" << c.text << '"';
        }
    }
}
