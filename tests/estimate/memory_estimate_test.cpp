// The estimate for each kind, and the road from two size texts to the result text.

#include "estimate/double_bits.h"
#include "estimate/memory_estimate.h"
#include "estimate/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

// Copies the bytes so that floats can be compared by encoding, which tells apart values that print
// alike.
std::uint32_t BitsOf(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The chosen kind lives in the global g_kindFactor, so it is reset before and after each test;
// otherwise one test's choice would leak into the next.
class MemoryEstimate : public ::testing::Test {
protected:
    void SetUp() override { g_kindFactor = kNoKindFactor; }
    void TearDown() override { g_kindFactor = kNoKindFactor; }

    // What the result field shows for two typed sizes and the chosen kind.
    static std::string ResultText(const char* x, const char* y) {
        char buffer[kResultTextBufferSize];
        // The std::string result is built before the local buffer goes out of scope.
        return FormatResultText(EstimateKilobytes(ParseSize(x), ParseSize(y)), buffer);
    }
};

TEST_F(MemoryEstimate, KindFactorsHaveTheirExactBits) {
    EXPECT_EQ(BitsOf(kTextureKindFactor), 0x3F800000u);
    EXPECT_EQ(BitsOf(kSpriteKindFactor), 0x40000000u);
    EXPECT_EQ(BitsOf(kOldModelKindFactor), 0x40000000u);
    EXPECT_EQ(BitsOf(kNewModelKindFactor), 0x4036B852u);
    // 2.855 has no exact float form. The widened value shows up in the estimates: 256 x 256 gives
    // 65536 x 2.8550000190734863 / 1024 = 182.72000122070312, not 182.72.
    EXPECT_EQ(static_cast<double>(kNewModelKindFactor), 2.8550000190734863);
    EXPECT_EQ(BitsOf(kNoKindFactor), 0u);
    EXPECT_EQ(BitsOf(g_kindFactor), 0u) << "no kind is chosen at start";
}

// Each row checks the number exactly and then its text. Sprite 128 x 64 is 8192 x 2 / 1024 = 16,
// shown as "16." with its point kept. Texts carry at most ten significant digits, so
// 182.72000122070312 shows as 182.7200012, and the non-zero estimates below 0.1 appear in exponent
// form with three exponent digits.
TEST_F(MemoryEstimate, ShowsTheEstimateOfEachKind) {
    const struct {
        float kind;
        const char* x;
        const char* y;
        double estimate;
        const char* text;
    } cases[] = {
        {kTextureKindFactor, "256", "256", 187, "187."},
        {kTextureKindFactor, "128", "64", 23.375, "23.375"},
        {kTextureKindFactor, "1", "1", 0.0028533935546875, "2.853393555e-003"},
        {kTextureKindFactor, "512", "512", 748, "748."},
        {kTextureKindFactor, "1024", "768", 2244, "2244."},
        {kTextureKindFactor, "3", "7", 0.0599212646484375, "5.992126465e-002"},
        {kSpriteKindFactor, "256", "256", 128, "128."},
        {kSpriteKindFactor, "128", "64", 16, "16."},
        {kSpriteKindFactor, "1", "1", 0.001953125, "1.953125e-003"},
        {kOldModelKindFactor, "512", "512", 512, "512."},
        {kOldModelKindFactor, "1024", "768", 1536, "1536."},
        {kOldModelKindFactor, "3", "7", 0.041015625, "4.1015625e-002"},
        {kNewModelKindFactor, "256", "256", 182.72000122070312, "182.7200012"},
        {kNewModelKindFactor, "128", "64", 22.84000015258789, "22.84000015"},
        {kNewModelKindFactor, "1", "1", 0.0027880859561264515, "2.788085956e-003"},
        {kNewModelKindFactor, "512", "512", 730.8800048828125, "730.8800049"},
        {kNewModelKindFactor, "1024", "768", 2192.6400146484375, "2192.640015"},
        {kNewModelKindFactor, "3", "7", 0.05854980507865548, "5.854980508e-002"},
        // no number reads as 0, and no kind chosen gives 0 for any finite size
        {kTextureKindFactor, "0", "0", 0, "0."},
        {kSpriteKindFactor, "abc", "256", 0, "0."},
        {kNewModelKindFactor, "", "", 0, "0."},
        {kNoKindFactor, "256", "256", 0, "0."},
        {kNoKindFactor, "1e100", "-1e100", 0, "0."},
        // signs multiply through
        {kSpriteKindFactor, "-256", "256", -128, "-128."},
        {kSpriteKindFactor, "-256", "-256", 128, "128."},
        {kTextureKindFactor, "256", "-256", -187, "-187."},
    };
    for (const auto& c : cases) {
        // Must come before both calls below, as each of them takes the kind from the global.
        g_kindFactor = c.kind;
        const double estimate = EstimateKilobytes(ParseSize(c.x), ParseSize(c.y));
        EXPECT_EQ(estimate, c.estimate) << c.x << " x " << c.y << ", factor " << c.kind;
        EXPECT_EQ(ResultText(c.x, c.y), c.text) << c.x << " x " << c.y << ", factor " << c.kind;
    }
}

// Two routes lead to infinity: 1e300 x 1e300 overflows in the product, while 1e400 is beyond the
// largest double, about 1.8e308, and already reads as infinity. Infinity times zero is NaN,
// whether the zero is a size or the factor, and shows as "-1.#IND".
TEST_F(MemoryEstimate, OverflowAndInvalidProductsHaveTheirTexts) {
    g_kindFactor = kSpriteKindFactor;
    EXPECT_EQ(ResultText("1e300", "1e300"), "1.#INF");
    EXPECT_EQ(ResultText("-1e300", "1e300"), "-1.#INF");
    EXPECT_EQ(ResultText("1e400", "0"), "-1.#IND");
    g_kindFactor = kTextureKindFactor;
    EXPECT_EQ(ResultText("1e400", "-1e400"), "-1.#INF");
    EXPECT_EQ(ResultText("0", "-1e999"), "-1.#IND");
    g_kindFactor = kNoKindFactor;
    EXPECT_EQ(ResultText("1e400", "1"), "-1.#IND") << "infinity times a zero factor";
}

TEST_F(MemoryEstimate, NaNEstimatesAreAlwaysTheDefaultNaN) {
    // Whatever NaN comes in, the estimate is the one encoding that reads "-1.#IND".
    const double quiet = std::numeric_limits<double>::quiet_NaN();
    // NaN never equals itself, so the check compares bits. Both signs go in because the sign bit
    // is part of the encoding and must not pass through to the result.
    for (float kind : {kTextureKindFactor, kSpriteKindFactor, kNewModelKindFactor}) {
        g_kindFactor = kind;
        for (double x : {quiet, -quiet})
            EXPECT_EQ(double_bits::BitsOf(EstimateKilobytes(x, 1.0)), double_bits::kDefaultNaN);
    }
}

// The sizes are picked so that the two ways of computing differ in the last bits, where
// neighbouring doubles are about 3.6e-12 apart. The comparison must stay exact; a tolerance would
// hide the difference.
TEST_F(MemoryEstimate, TextureUsesTwoSeparatelyRoundedTerms) {
    g_kindFactor = kTextureKindFactor;
    // One product with 2.921875 would give 22924.49840746392 here.
    EXPECT_EQ(EstimateKilobytes(2226.935970274007, 3607.7001617039127), 22924.498407463925);
}

// Each assignment replaces the factor rather than combining with it, so the same sizes give 187 or
// about 182.72 according to the last one.
TEST_F(MemoryEstimate, TheLastKindClickedDecides) {
    g_kindFactor = kNewModelKindFactor;
    g_kindFactor = kTextureKindFactor;
    EXPECT_EQ(ResultText("256", "256"), "187.");
    g_kindFactor = kSpriteKindFactor;
    g_kindFactor = kNewModelKindFactor;
    EXPECT_EQ(ResultText("256", "256"), "182.7200012");
}

// The two factors have identical bits, so the estimates must match exactly and not just closely.
// The fixed seed repeats the same 10000 pairs on each run, negative sizes included.
TEST_F(MemoryEstimate, SpriteAndOldModelAgreeForEverySize) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> size(-1e6, 1e6);
    for (int i = 0; i < 10000; ++i) {
        const double x = size(random), y = size(random);
        g_kindFactor = kSpriteKindFactor;
        const double sprite = EstimateKilobytes(x, y);
        g_kindFactor = kOldModelKindFactor;
        ASSERT_EQ(EstimateKilobytes(x, y), sprite) << x << " x " << y;
    }
}

TEST_F(MemoryEstimate, FactorArgumentGivesTheDialogsEstimateWithoutTouchingTheGlobal) {
    const float kinds[] = {kNoKindFactor, kTextureKindFactor, kSpriteKindFactor,
                           kNewModelKindFactor};
    const double sizes[] = {0.0, 1.0, 4.0, 256.0, 513.0, 0.1, -7.5, 1e300};
    for (const float kind : kinds) {
        for (const double x : sizes) {
            for (const double y : sizes) {
                g_kindFactor = kind;
                const double fromDialog = EstimateKilobytes(x, y);
                // Cleared before the call with an explicit factor: if that overload read the
                // global, it would work with a zero factor and differ from the dialog's estimate
                // for non-zero kinds and sizes.
                g_kindFactor = kNoKindFactor;
                const double fromArgument = EstimateKilobytes(x, y, kind);
                // Comparing bytes tells -0.0 from 0.0, which == treats as equal, and accepts two
                // NaNs of the same encoding, which == never does.
                ASSERT_EQ(std::memcmp(&fromDialog, &fromArgument, sizeof fromDialog), 0)
                    << kind << ": " << x << " x " << y;
                // Shows that the overload did not store its argument in the global either.
                ASSERT_EQ(g_kindFactor, kNoKindFactor);
            }
        }
    }
}

} // namespace
