// The exact texts the result field shows, and the exact values size texts mean.

#include "estimate/double_bits.h"
#include "estimate/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace {

using namespace double_bits;

// The text is copied into the returned string before the local buffer goes out of scope, so
// callers can keep it and compare it by content.
std::string Format(double value) {
    char buffer[kResultTextBufferSize];
    return FormatResultText(value, buffer);
}

const double kInfinity = std::numeric_limits<double>::infinity();

struct FormatCase {
    double value;
    const char* text;
};

// A fixed text ends in a bare point when no fraction is left, as in "187.", but drops the point
// once ten digits stand before it, as in "1234567890". Trailing zeros of the fraction are cut in
// both forms, and the exponent is padded to three digits.
TEST(FormatResultText, WritesTenSignificantDigitsInTheirForm) {
    // The rows at the edges of the fixed form belong together. 9999999999.7 is below 10^10, so it
    // stays fixed and its carry gives the eleven digits "10000000000", while 10000000000 itself is
    // written "1.e+010". Likewise 0.099999999996 is below 0.1 and becomes "1.e-001", not "0.1".
    const FormatCase cases[] = {
        // estimates of typical sizes
        {187, "187."},
        {23.375, "23.375"},
        {0.0028533935546875, "2.853393555e-003"},
        {748, "748."},
        {2244, "2244."},
        {0.0599212646484375, "5.992126465e-002"},
        {128, "128."},
        {16, "16."},
        {0.001953125, "1.953125e-003"},
        {512, "512."},
        {1536, "1536."},
        {0.041015625, "4.1015625e-002"},
        {182.72000122070312, "182.7200012"},
        {22.84000015258789, "22.84000015"},
        {0.0027880859561264515, "2.788085956e-003"},
        {730.8800048828125, "730.8800049"},
        {2192.6400146484375, "2192.640015"},
        {0.05854980507865548, "5.854980508e-002"},
        // zeros lose their sign
        {0.0, "0."},
        {-0.0, "0."},
        // fixed form from 0.1 up to 10^10
        {0.5, "0.5"},
        {0.1, "0.1"},
        {0.6666666666666666, "0.6666666667"},
        {0.1234567890123, "0.123456789"},
        {100, "100."},
        {123456789, "123456789."},
        {1000000000, "1000000000"},
        {1234567890, "1234567890"},
        {9999999999.4, "9999999999"},
        {9999999999.7, "10000000000"},
        {999999999.96, "1000000000."},
        {0.99999999996, "1."},
        {9.99999999996, "10."},
        // exponential form below 0.1 and from 10^10; the form is chosen before the carry
        {0.05, "5.e-002"},
        {0.0001, "1.e-004"},
        {0.00012345, "1.2345e-004"},
        {10000000000, "1.e+010"},
        {12345678901, "1.23456789e+010"},
        {0.099999999996, "1.e-001"},
        {1e-300, "1.e-300"},
        {1e100, "1.e+100"},
        // two roundings: 17 digits first, then 10
        {3.3374467305, "3.337446731"},
        {2006.4438275, "2006.443828"},
        // just above a tenth-digit halfway point: the tenth digit rounds up
        {1.0000000005, "1.000000001"},
        {100000.00005, "100000.0001"},
        {1.0000000225e-300, "1.000000023e-300"},
        {-1.0000000005e307, "-1.000000001e+307"},
        // signs and the ends of the range
        {-3.5, "-3.5"},
        {-0.05, "-5.e-002"},
        {4.9406564584124654e-324, "4.940656458e-324"},
        {1.7976931348623157e308, "1.797693135e+308"},
        {-1.7976931348623157e308, "-1.797693135e+308"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(Format(c.value), c.text) << "value " << c.value;
}

// "-1.#IND" belongs to one exact pattern: clearing its sign or setting one more fraction bit
// already turns the text into a QNAN one. For the other NaNs the quiet bit decides between QNAN
// and SNAN, and the sign bit decides whether a minus is written.
TEST(FormatResultText, NamesInfinitiesAndNaNsByTheirBits) {
    const struct {
        // Kept as an integer so that each row fixes the sign, the quiet bit and the payload of its
        // NaN, which a double literal could not express.
        std::uint64_t bits;
        const char* text;
    } cases[] = {
        {kPositiveInfinity, "1.#INF"},
        {kNegativeInfinity, "-1.#INF"},
        {kDefaultNaN, "-1.#IND"},                   // of an invalid operation
        {kDefaultNaN & ~kSignBit, "1.#QNAN"},       // positive: not the default NaN
        {kDefaultNaN | 1, "-1.#QNAN"},              // a payload beyond the quiet bit
        {kExponentBits | kFractionBits, "1.#QNAN"}, // every fraction bit
        {kExponentBits | 1, "1.#SNAN"},             // quiet bit clear
        {kNegativeInfinity | (kFractionBits & ~kQuietBit), "-1.#SNAN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(FromBits(c.bits)), c.text) << std::hex << c.bits;
    // The same two texts again, this time from the infinities of the standard library instead of
    // from assembled bits.
    EXPECT_EQ(Format(kInfinity), "1.#INF");
    EXPECT_EQ(Format(-kInfinity), "-1.#INF");
}

// The other tests build their inputs and compare their results through these constants, so they
// are checked here against the compiler's own doubles.
TEST(DoubleBits, NameTheIeeeEncodings) {
    EXPECT_EQ(BitsOf(kInfinity), kPositiveInfinity);
    EXPECT_EQ(BitsOf(-kInfinity), kNegativeInfinity);
    EXPECT_EQ(BitsOf(-0.0), kSignBit);
    // Taking 1 from the exponent mask borrows from its lowest bit and sets all 52 fraction bits:
    // 0x7FF0000000000000 becomes 0x7FEFFFFFFFFFFFFF, the largest finite double.
    EXPECT_EQ(BitsOf(std::numeric_limits<double>::max()), kExponentBits - 1);
    // Only the quiet bit is checked, because the sign and the payload of the library's NaN are
    // left to the implementation.
    EXPECT_NE(BitsOf(std::numeric_limits<double>::quiet_NaN()) & kQuietBit, 0u);
    // Thirteen leading ones: the sign, the eleven exponent bits and the quiet bit.
    EXPECT_EQ(kDefaultNaN, 0xFFF8000000000000u);
}

// The values are negative and pick out long texts, carries in both forms and a NaN name, since a
// sign or a carry can each add a character.
TEST(FormatResultText, FillsNoMoreThanItsBufferAndReturnsIt) {
    const double values[] = {-1.7976931348623157e308, -4.9406564584124654e-324, -9999999999.7,
                             -0.099999999996,
                             FromBits(kNegativeInfinity | (kFractionBits & ~kQuietBit))};
    for (double value : values) {
        // The eight extra bytes lie behind the size promised to FormatResultText and serve as a
        // guard zone.
        char buffer[kResultTextBufferSize + 8];
        // Without this fill the guard bytes would be indeterminate and the loop below would have
        // nothing to compare them with.
        std::memset(buffer, '#', sizeof buffer);
        // This compares addresses, not characters: the call has to hand back the very buffer it
        // was given.
        EXPECT_EQ(FormatResultText(value, buffer), buffer);
        EXPECT_LE(std::strlen(buffer), static_cast<std::size_t>(kResultTextMaxLength));
        for (std::size_t i = kResultTextBufferSize; i < sizeof buffer; ++i)
            EXPECT_EQ(buffer[i], '#') << "wrote past the buffer for " << value;
    }
    // "-1.797693135e+308" is a sign, ten digits with their point, and five characters of exponent:
    // 1 + 11 + 5 = 17.
    EXPECT_EQ(Format(-1.7976931348623157e308).size(), 17u);
}

struct ParseCase {
    const char* text;
    double value;
};

// Reading stops at the first character that cannot continue the number, and what was read up to
// there counts. An exponent letter without digits after it belongs to the tail, so "1e+" is 1, and
// "0x1A" is the 0 before the x. The letter d marks an exponent just as e does.
TEST(ParseSize, ReadsTheLongestNumberPrefix) {
    // 9007199254740993 is 2^53 + 1, midway between the doubles 9007199254740992 and
    // 9007199254740994, and goes to the first, whose last fraction bit is 0. A single non-zero
    // digit far behind the point lifts it above the midpoint and gives 9007199254740994.
    const ParseCase cases[] = {
        // blanks, signs, points, exponents and tails
        {"256", 256},
        {"  256", 256},
        {"\t256", 256},
        {"\n\v\f\r 256", 256},
        {"256px", 256},
        {"+256", 256},
        {"256.", 256},
        {"000256", 256},
        {"2.56e2", 256},
        {"2.56E+2", 256},
        {"2.56d2", 256},
        {"2.56D2", 256},
        {"25600e-2", 256},
        {"2.56e002", 256},
        {"-7", -7},
        {".5", 0.5},
        {"+.5", 0.5},
        {"0.5", 0.5},
        {"5e-1", 0.5},
        {"-.5", -0.5},
        {"1.5.3", 1.5},
        {"1e", 1},
        {"1e+", 1},
        {"1ee5", 1},
        {"1ex", 1},
        {"1,5", 1},
        {"1d-", 1},
        {"12+3", 12},
        {"12-3", 12},
        {"0x1A", 0},
        {"5.e1", 50},
        {"1e5e5", 100000},
        // exact halfway cases go to the even neighbour
        {"9007199254740993", 9007199254740992.0},
        {"9007199254740995", 9007199254740996.0},
        {"18014398509481987", 18014398509481988.0},
        // every digit counts
        {"9007199254740993.00000000000000000000000000000000000000001", 9007199254740994.0},
        {"0.100000000000000012490009027033011079765856266021728515625", 0.1},
        {"0.100000000000000012490009027033011079765856266021728515625000000001",
         0.10000000000000002},
        // the ends of the range
        {"1.7976931348623158e308", 1.7976931348623157e308},
        {"1.7976931348623159e308", kInfinity},
        {"1e400", kInfinity},
        {"1e99999999999", kInfinity},
        {"1e999999999999999999999999999999", kInfinity},
        {"-1e400", -kInfinity},
        {"3e-324", 4.9406564584124654e-324},
        {"8e-324", 9.8813129168249309e-324},
        {"2.4703282292062328e-324", 4.9406564584124654e-324},
        {"2.2250738585072011e-308", 2.2250738585072009e-308},
        {"0.000000000000000000000000000000000000001e39", 1},
        {"100000000000000000000000000000000000000000e-41", 1},
    };
    // Bits are compared because == takes -0.0 and 0.0 as equal.
    for (const ParseCase& c : cases)
        EXPECT_EQ(BitsOf(ParseSize(c.text)), BitsOf(c.value)) << '"' << c.text << '"';
}

// A sign counts only when a number follows it: "-" and "-.e1" give positive zero, unlike "-0",
// which keeps its sign.
TEST(ParseSize, ReadsTextWithoutANumberAsPositiveZero) {
    // The literal "\xA0" is closed before "5" because a hex escape takes in every hex digit that
    // follows it.
    const char* const texts[] = {"",
                                 "   ",
                                 "+",
                                 "-",
                                 ".",
                                 "+-7",
                                 "- 5",
                                 "abc",
                                 "inf",
                                 "nan",
                                 "e5",
                                 ".e3",
                                 "\xA0"
                                 "5",
                                 "+.",
                                 "-.e1",
                                 "\xEF\xBC\x95"};
    // With a plain == a negative zero for "-" would pass unnoticed.
    for (const char* text : texts)
        EXPECT_EQ(BitsOf(ParseSize(text)), BitsOf(0.0)) << '"' << text << '"';
    // A null pointer is accepted and reads like an empty text.
    EXPECT_EQ(BitsOf(ParseSize(nullptr)), BitsOf(0.0));
}

// Numbers too small for a double also end as zeros with their sign. The limit is half the smallest
// subnormal, about 2.47032822920623272e-324: the text ending in 327e-324 lies below it and gives
// zero, while the one ending in 328e-324 in the table of ReadsTheLongestNumberPrefix gives the
// smallest subnormal.
TEST(ParseSize, KeepsTheSignOfZeros) {
    const ParseCase cases[] = {
        {"-0", -0.0},
        {"0e999999", 0.0},
        {"-0.000e5", -0.0},
        {"1e-400", 0.0},
        {"1e-99999999999", 0.0},
        {"2e-324", 0.0},
        {"-1e-400", -0.0},
        {"2.4703282292062327e-324", 0.0},
        // just below half the smallest subnormal
        {"-2.4703282292062327208828439643411068618252990130716238221279284125033775"
         "3635e-324",
         -0.0},
    };
    for (const ParseCase& c : cases)
        EXPECT_EQ(BitsOf(ParseSize(c.text)), BitsOf(c.value)) << '"' << c.text << '"';
}

TEST(ParseSize, ReadsHugeTextsWithoutLosingDigitsOrWrapping) {
    // A mantissa far longer than any buffer, whose last digit decides the rounding.
    std::string halfway = "9007199254740993" + std::string(100000, '0');
    // The exponent takes back the 100000 zeros, which leaves exactly 2^53 + 1, and the tie goes to
    // the even neighbour.
    EXPECT_EQ(ParseSize((halfway + "e-100000").c_str()), 9007199254740992.0);
    // The added 1 is one more digit, so the exponent is one lower. The value is now a trace above
    // the midpoint and rounds up; a reader that cut the mantissa short would still see a tie.
    EXPECT_EQ(ParseSize((halfway + "1e-100001").c_str()), 9007199254740994.0);
    // Digit counts and exponents that cancel out.
    const std::string zeros(5000, '0');
    // 25 stands 5002 places behind the point, and 5001 of them are taken back: 2.5.
    EXPECT_EQ(ParseSize(("0." + zeros + "25e5001").c_str()), 2.5);
    EXPECT_EQ(ParseSize(("25" + zeros + "e-5000").c_str()), 25.0);
    // An exponent whose digits would wrap a 64-bit counter.
    EXPECT_EQ(ParseSize("1e18446744073709551617"), kInfinity);
    // The exponent is 2^64 + 1, which would wrap to 1 in an unsigned 64-bit counter and give 0.1
    // here and 10 in the line above.
    EXPECT_EQ(ParseSize("1e-18446744073709551617"), 0.0);
}

} // namespace
