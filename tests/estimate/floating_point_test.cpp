// Probes that fail when the build evaluates doubles other than as IEEE double arithmetic
// as written: x87 extended precision, fused multiply-add contraction or fast-math.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace {

// Kept out of line so that the compiler evaluates them at run time, as the product does.
[[gnu::noinline]] double ProductPlusProduct(double a, double b, double c, double d) {
    return a * b + c * d;
}

[[gnu::noinline]] double SumMinusFirst(double a, double b) {
    return (a + b) - a;
}

TEST(FloatingPoint, EvaluatesDoublesAsWritten) {
    EXPECT_EQ(FLT_EVAL_METHOD, 0) << "doubles must not be evaluated in extended precision";

    // With contraction, a*b + c*d becomes fma(a, b, c*d) and keeps the low bits of a*b.
    const double a = 1.0 + std::ldexp(1.0, -30);
    EXPECT_EQ(ProductPlusProduct(a, a, -1.0, 1.0), std::ldexp(1.0, -29));

    // Extended precision or reassociation would keep the small addend.
    EXPECT_EQ(SumMinusFirst(1e16, 1.0), 0.0);
    EXPECT_EQ(SumMinusFirst(1.0, std::ldexp(1.0, -60)), 0.0);

    // Fast-math would assume no NaN and no signed zeros.
    volatile double zero = 0.0;
    EXPECT_TRUE(std::isnan(zero / zero));
    EXPECT_TRUE(std::signbit(-zero));
}

} // namespace
