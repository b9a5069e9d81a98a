// The float trigonometry the simulation uses (the game's own code and Box2D's), computed the same way on
// every build: the C libraries' sinf, cosf, atan2f and atanf differ in the last bit for about one argument
// in a hundred (glibc against the browser build's musl), which is enough to make a battle play out
// differently. These definitions take the place of the C library's in the program, so every caller, Box2D
// included, gets them. They use only + - * / and sqrt, which IEEE 754 rounds the same everywhere, in
// double precision, and round once to float at the end: the results are the correctly rounded ones but for
// the rare argument whose true value lies within 2^-29 of a float rounding boundary.
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kHalfPi = kPi / 2;
// pi/2 in three parts whose leading part has its low 21 bits clear, so k * part is exact for |k| < 2^20.
constexpr double kHalfPi1 = 1.57079632673412561417e+00;
constexpr double kHalfPi2 = 6.07710050630396597660e-11;
constexpr double kHalfPi3 = 2.02226624871116645580e-21;
// Beyond this the reduction below loses exactness; such angles are folded into one turn first.
constexpr double kReduceLimit = 1.0e5;

// 1/n!, each the double the compiler computes for it.
constexpr double InvFactorial(int n) {
    double f = 1;
    for (int i = 2; i <= n; ++i) f *= i;
    return 1.0 / f;
}

// The sign of the series' term in x^n: + - + - ... for n = 0, 2, 4, ... and for n = 1, 3, 5, ...
constexpr double Alternate(int n) { return (n / 2) % 2 == 0 ? 1.0 : -1.0; }

// The series' coefficients, made once by the compiler: sin and cos take (-1)^(n/2) / n!, atan (-1)^(n/2) / n.
struct Coefficients {
    double factorial[21] = {};
    double odd[44] = {};
    constexpr Coefficients() {
        for (int n = 0; n <= 20; ++n) factorial[n] = Alternate(n) * InvFactorial(n);
        for (int n = 1; n <= 43; n += 2) odd[n] = Alternate(n) / n;
    }
};
constexpr Coefficients kSeries;

// sin r for |r| <= pi/4: r + r * (sum of the terms in r^2 .. r^18 over r); the first term left out is
// below 1e-19 there. Horner's rule from the smallest term.
double SinKernel(double r) {
    if (r == 0) return r;  // keeps the sign of a zero, which the sum would lose
    double r2 = r * r, acc = 0;
    for (int n = 19; n >= 3; n -= 2) acc = r2 * (kSeries.factorial[n] + acc);
    return r + r * acc;
}

// cos r for |r| <= pi/4: the series to r^20.
double CosKernel(double r) {
    double r2 = r * r, acc = 0;
    for (int n = 20; n >= 2; n -= 2) acc = r2 * (kSeries.factorial[n] + acc);
    return 1.0 + acc;
}

// The nearest whole number of quarter turns in x, as floor(x / (pi/2) + 0.5). A product with the inverse is
// cheaper than the quotient and within 4e-11 of it here (|x| <= 1e5): its floor is the quotient's unless it
// lies that close to a whole number, and then the quotient decides.
double QuarterTurns(double x) {
    constexpr double kInvHalfPi = 1 / kHalfPi;
    constexpr double kMargin = 1e-9;
    double y = x * kInvHalfPi + 0.5, k = std::floor(y);
    if (y - k > kMargin && y - k < 1 - kMargin) return k;
    return std::floor(x / kHalfPi + 0.5);
}

// SinKernel(r) and CosKernel(r) at once: the two sums side by side in one pair of doubles, each lane doing
// exactly the operations of its own kernel (a pair's product and sum are rounded lane by lane), so the same
// bits in about half the instructions.
using Pair = double __attribute__((vector_size(16)));
struct PairedCoefficients {
    double lane[9][2] = {};
    constexpr PairedCoefficients() {
        for (int i = 0; i < 9; ++i) {
            lane[i][0] = kSeries.factorial[19 - 2 * i];  // sin: r^19 .. r^3
            lane[i][1] = kSeries.factorial[20 - 2 * i];  // cos: r^20 .. r^4
        }
    }
};
constexpr PairedCoefficients kPaired;

void SinCosKernels(double r, double& sinR, double& cosR) {
    double r2 = r * r;
    Pair r2s = {r2, r2}, acc = {0, 0};
    for (int i = 0; i < 9; ++i) {
        Pair c = {kPaired.lane[i][0], kPaired.lane[i][1]};
        acc = r2s * (c + acc);
    }
    sinR = r == 0 ? r : r + r * acc[0];
    cosR = 1.0 + r2 * (kSeries.factorial[2] + acc[1]);
}

// x = k * pi/2 + r with |r| <= pi/4 (about); returns k mod 4.
int Reduce(double x, double& r) {
    if (std::fabs(x) > kReduceLimit) x = std::fmod(x, 4 * kHalfPi1 + 4 * kHalfPi2);  // fmod is exact
    double k = QuarterTurns(x);
    r = ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
    return static_cast<int>(static_cast<int64_t>(k) & 3);
}

double Sin(double x) {
    double r;
    switch (Reduce(x, r)) {
        case 0: return SinKernel(r);
        case 1: return CosKernel(r);
        case 2: return -SinKernel(r);
        default: return -CosKernel(r);
    }
}

double Cos(double x) {
    double r;
    switch (Reduce(x, r)) {
        case 0: return CosKernel(r);
        case 1: return -SinKernel(r);
        case 2: return -CosKernel(r);
        default: return SinKernel(r);
    }
}

// atan t for |t| <= 2 - sqrt(3) (tan 15 degrees): the series to t^43, whose next term is below 1e-26.
double AtanKernel(double t) {
    double t2 = t * t, acc = 0;
    for (int n = 43; n >= 3; n -= 2) acc = t2 * (kSeries.odd[n] + acc);
    return t + t * acc;
}

// atan x for x >= 0.
double AtanPositive(double x) {
    constexpr double kTan15 = 0.26794919243112270;  // 2 - sqrt(3)
    constexpr double kSqrt3 = 1.73205080756887729;
    bool inverted = x > 1;
    if (inverted) x = 1 / x;
    double a;
    if (x > kTan15)
        a = kPi / 6 + AtanKernel((x * kSqrt3 - 1) / (x + kSqrt3));  // atan x = 30 degrees + atan of the rest
    else
        a = AtanKernel(x);
    return inverted ? kHalfPi - a : a;
}

double Atan(double x) {
    if (std::isnan(x)) return x;
    if (std::isinf(x)) return std::copysign(kHalfPi, x);
    return std::copysign(AtanPositive(std::fabs(x)), x);
}

double Atan2(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return x + y;
    if (y == 0) return std::signbit(x) ? std::copysign(kPi, y) : y;
    if (x == 0) return std::copysign(kHalfPi, y);
    if (std::isinf(x) && std::isinf(y)) return std::copysign(std::signbit(x) ? 3 * kPi / 4 : kPi / 4, y);
    if (std::isinf(x)) return std::signbit(x) ? std::copysign(kPi, y) : std::copysign(0.0, y);
    if (std::isinf(y)) return std::copysign(kHalfPi, y);
    // Float arguments: the quotient is well inside double's range.
    double a = AtanPositive(std::fabs(y) / std::fabs(x));
    if (std::signbit(x)) a = kPi - a;
    return std::copysign(a, y);
}

float Finite(float x, double (*f)(double)) {
    if (std::isnan(x)) return x;
    if (std::isinf(x)) return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(f(x));
}

}  // namespace

extern "C" {
float sinf(float x) { return Finite(x, Sin); }
float cosf(float x) { return Finite(x, Cos); }
float atanf(float x) { return static_cast<float>(Atan(x)); }
float atan2f(float y, float x) { return static_cast<float>(Atan2(y, x)); }
// GCC turns a sinf and a cosf of one angle into this (Box2D's rotations, built so): one reduction for both,
// the same values as the two calls.
void sincosf(float x, float* s, float* c) {
    if (!std::isfinite(x)) {
        *s = sinf(x);
        *c = cosf(x);
        return;
    }
    double r;
    int quadrant = Reduce(x, r);
    double sr, cr;
    SinCosKernels(r, sr, cr);
    switch (quadrant) {
        case 0: *s = static_cast<float>(sr), *c = static_cast<float>(cr); break;
        case 1: *s = static_cast<float>(cr), *c = static_cast<float>(-sr); break;
        case 2: *s = static_cast<float>(-sr), *c = static_cast<float>(-cr); break;
        default: *s = static_cast<float>(-cr), *c = static_cast<float>(sr); break;
    }
}
}
