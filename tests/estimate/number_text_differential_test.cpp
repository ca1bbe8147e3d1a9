// Randomized differential tests of both conversions against exact big-integer
// arithmetic: an independent, slow and obviously correct path. Fixed seeds keep failures
// reproducible; the generators aim at the rounding boundaries where faults hide.

#include "estimate/memory_estimate.h"
#include "estimate/double_bits.h"
#include "estimate/number_text.h"
#include "big_unsigned.h"
#include "exact_decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <regex>
#include <string>

namespace {

constexpr int kCasesPerGenerator = 50000;

using double_bits::BitsOf;
using double_bits::FromBits;

// ---------------------------------------------------------------------------------------
// The result text, against the rules applied literally to the exact expansion.

void ExpectFormatsLikeReference(double value) {
    char buffer[32];
    std::memset(buffer, '#', sizeof buffer);
    const std::string text = FormatResultText(value, buffer);
    ASSERT_LE(text.size(), 17u) << text;
    ASSERT_EQ(buffer[18], '#') << "wrote past the buffer for " << value;
    const std::string roundedUp = ReferenceText(value, false);
    if (text != roundedUp) {
        // An expansion ending exactly at its 18th digit with a 5 may round either way.
        ASSERT_EQ(text, ReferenceText(value, true))
            << "value bits 0x" << std::hex << BitsOf(value) << ", expected " << roundedUp;
    }
}

TEST(FormatResultTextDifferential, AgreesWithExactDecimalExpansion) {
    std::mt19937_64 random(0x70C41E5u);
    std::uniform_int_distribution<std::uint64_t> anyBits;
    std::uniform_int_distribution<int> powerOfTen(-325, 309);
    std::uniform_int_distribution<std::uint64_t> tenDigits(1000000000, 9999999999);
    std::uniform_int_distribution<int> size(1, 8192);
    std::uniform_int_distribution<int> steps(-3, 3);
    const float kinds[] = {kTextureKindFactor, kSpriteKindFactor, kNewModelKindFactor};

    for (int i = 0; i < kCasesPerGenerator; ++i) {
        // Any finite double, both signs, subnormals included.
        const double any = FromBits(anyBits(random));
        if (std::isfinite(any))
            ExpectFormatsLikeReference(any);

        // Estimates of typical and fractional sizes.
        g_kindFactor = kinds[i % 3];
        const double x = size(random) / (i % 2 == 0 ? 1.0 : 7.0);
        ExpectFormatsLikeReference(EstimateKilobytes(x, size(random)));

        // A few steps either side of a second-rounding halfway point d.ddddddddd5 x 10^q.
        const std::string halfway =
            std::to_string(tenDigits(random)) + "5e" + std::to_string(powerOfTen(random) - 10);
        double nearHalfway = ParseSize(halfway.c_str());
        for (int step = steps(random); step != 0; step += step < 0 ? 1 : -1)
            nearHalfway = std::nextafter(nearHalfway, step < 0 ? 0.0 : HUGE_VAL);
        if (std::isfinite(nearHalfway))
            ExpectFormatsLikeReference(nearHalfway);

        // Around powers of ten, where the form and the exponent change.
        const std::string power = "1e" + std::to_string(powerOfTen(random));
        double nearPower = ParseSize(power.c_str());
        for (int step = steps(random); step != 0; step += step < 0 ? 1 : -1)
            nearPower = std::nextafter(nearPower, step < 0 ? 0.0 : HUGE_VAL);
        if (std::isfinite(nearPower))
            ExpectFormatsLikeReference(-nearPower);
    }
    g_kindFactor = kNoKindFactor;
}

// ---------------------------------------------------------------------------------------
// Reference for reading sizes: checks that a result is the correctly rounded double.

// -1, 0 or 1 as digits x 10^decimalExponent is below, at or above scaled x 2^binaryExponent.
int CompareExact(const std::string& digits, int decimalExponent, BigUnsigned scaled,
                 int binaryExponent) {
    BigUnsigned decimal = BigUnsigned::FromDecimal(digits);
    if (decimalExponent >= 0)
        decimal.MultiplyByPowerOfTen(decimalExponent);
    else
        scaled.MultiplyByPowerOfTen(-decimalExponent);
    if (binaryExponent >= 0)
        scaled.MultiplyByPowerOfTwo(binaryExponent);
    else
        decimal.MultiplyByPowerOfTwo(-binaryExponent);
    return decimal.Compare(scaled);
}

// Whether result is digits x 10^exponent, with that sign, rounded to the nearest double
// with ties to even.
::testing::AssertionResult IsCorrectlyRounded(const std::string& digits, int exponent,
                                              bool negative, double result) {
    if (std::signbit(result) != negative)
        return ::testing::AssertionFailure() << "wrong sign";
    const double magnitude = std::fabs(result);
    if (digits.find_first_not_of('0') == std::string::npos) {
        return magnitude == 0.0 ? ::testing::AssertionSuccess()
                                : ::testing::AssertionFailure() << "zero digits, non-zero value";
    }
    if (magnitude == 0.0) {
        // At most half the smallest subnormal, 2^-1075 (the tie goes to even zero).
        return CompareExact(digits, exponent, BigUnsigned(1), -1075) <= 0
                   ? ::testing::AssertionSuccess()
                   : ::testing::AssertionFailure() << "read as zero";
    }
    if (std::isinf(magnitude)) {
        // At least halfway between the largest double and 2^1024: (2^54 - 1) x 2^970.
        return CompareExact(digits, exponent, BigUnsigned((std::uint64_t{1} << 54) - 1), 970) >= 0
                   ? ::testing::AssertionSuccess()
                   : ::testing::AssertionFailure() << "read as infinity";
    }
    const BinaryValue binary = Decompose(magnitude);
    const bool evenMantissa = binary.mantissa % 2 == 0;
    const bool lowerGapIsHalf =
        binary.mantissa == (std::uint64_t{1} << 52) && binary.exponent > -1074;
    const int below = lowerGapIsHalf
                          ? CompareExact(digits, exponent, BigUnsigned(4 * binary.mantissa - 1),
                                         binary.exponent - 2)
                          : CompareExact(digits, exponent, BigUnsigned(2 * binary.mantissa - 1),
                                         binary.exponent - 1);
    const int above =
        CompareExact(digits, exponent, BigUnsigned(2 * binary.mantissa + 1), binary.exponent - 1);
    const bool inside =
        (below > 0 || (below == 0 && evenMantissa)) && (above < 0 || (above == 0 && evenMantissa));
    return inside ? ::testing::AssertionSuccess()
                  : ::testing::AssertionFailure()
                        << "not the nearest double (bits 0x" << std::hex << BitsOf(result) << ")";
}

// Writes DIGITS x 10^exponent as a size text the way a user might: blanks, a sign, a
// point somewhere, leading zeros, an exponent letter and a tail that ends the number.
std::string DecorateAsText(const std::string& digits, int exponent, bool negative,
                           std::mt19937_64& random) {
    static const char* const kBlanks[] = {"", "", " ", "\t", "  \r\n"};
    static const char* const kTails[] = {"", "", "px", " x", ",5", "e", "d+", "E-x"};
    static const char kLetters[] = {'e', 'E', 'd', 'D'};
    std::uniform_int_distribution<std::size_t> pick(0, 1000);

    std::string text = kBlanks[pick(random) % 5];
    if (negative)
        text += '-';
    else if (pick(random) % 3 == 0)
        text += '+';
    if (pick(random) % 4 == 0)
        text += "000";
    // The point goes after `point` digits; the written exponent makes up for it.
    const std::size_t point = pick(random) % (digits.size() + 1);
    text += digits.substr(0, point);
    if (point < digits.size() || pick(random) % 2 == 0)
        text += "." + digits.substr(point);
    const long written = exponent + static_cast<long>(digits.size() - point);
    if (written != 0 || pick(random) % 2 == 0) {
        text += kLetters[pick(random) % 4];
        text += written < 0 ? "-" : (pick(random) % 2 == 0 ? "+" : "");
        if (pick(random) % 4 == 0)
            text += "00";
        text += std::to_string(written < 0 ? -written : written);
    }
    return text + kTails[pick(random) % 8];
}

std::string RandomDigits(std::size_t count, std::mt19937_64& random) {
    std::uniform_int_distribution<int> digit(0, 9);
    std::string digits;
    for (std::size_t i = 0; i < count; ++i)
        digits += static_cast<char>('0' + digit(random));
    if (digits[0] == '0')
        digits[0] = '1';
    return digits;
}

// The digits of value - 10^-k for the last digit's place k: just below the value, with one
// more digit so that the difference is tiny.
std::string JustBelow(std::string digits) {
    digits += '0';
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '0') {
            --digits[i];
            break;
        }
        digits[i] = '9';
    }
    return digits;
}

void ExpectReadsCorrectly(const std::string& digits, int exponent, bool negative,
                          std::mt19937_64& random) {
    const std::string text = DecorateAsText(digits, exponent, negative, random);
    ASSERT_TRUE(IsCorrectlyRounded(digits, exponent, negative, ParseSize(text.c_str())))
        << "text \"" << text << "\"";
}

TEST(ParseSizeDifferential, RoundsTypicalAndLongMantissasCorrectly) {
    std::mt19937_64 random(0x51A3u);
    std::uniform_int_distribution<int> shortLength(1, 19);
    std::uniform_int_distribution<int> longLength(20, 1000);
    std::uniform_int_distribution<int> smallExponent(-30, 30);
    std::uniform_int_distribution<int> anyExponent(-1400, 330);
    for (int i = 0; i < kCasesPerGenerator; ++i) {
        const bool negative = i % 5 == 0;
        ExpectReadsCorrectly(RandomDigits(static_cast<std::size_t>(shortLength(random)), random),
                             smallExponent(random), negative, random);
        const std::string digits = RandomDigits(
            static_cast<std::size_t>(i % 8 == 0 ? longLength(random) : shortLength(random)),
            random);
        ExpectReadsCorrectly(digits, anyExponent(random) - static_cast<int>(digits.size()) + 1,
                             negative, random);
    }
}

TEST(ParseSizeDifferential, RoundsHalfwayPointsToEven) {
    std::mt19937_64 random(0xBA1Fu);
    std::uniform_int_distribution<std::uint64_t> anyBits(0, 0x7FEFFFFFFFFFFFFFu);
    for (int i = 0; i < kCasesPerGenerator / 2; ++i) {
        // The exact midpoint between a random double and the next one up, and texts just
        // above and just below it: the hardest inputs a reader can get.
        const BinaryValue binary = Decompose(FromBits(anyBits(random)));
        const DecimalValue midpoint = ExactDecimal(2 * binary.mantissa + 1, binary.exponent - 1);
        ExpectReadsCorrectly(midpoint.digits, midpoint.exponent, false, random);
        ExpectReadsCorrectly(midpoint.digits + "1", midpoint.exponent - 1, false, random);
        ExpectReadsCorrectly(JustBelow(midpoint.digits), midpoint.exponent - 1, true, random);
    }
}

// The grammar, written once more as a regular expression: blanks, a sign, a mantissa with
// an optional point, and an exponent that counts only with a digit after its letter.
const std::regex kSizeGrammar(R"(^[ \t\n\v\f\r]*([+-]?)([0-9]*)(?:\.([0-9]*))?)"
                              R"((?:[eEdD]([+-]?[0-9]+))?)");

TEST(ParseSizeDifferential, ReadsRandomTextsByTheGrammar) {
    std::mt19937_64 random(0x6A77u);
    static const char kAlphabet[] = "0123456789000+-..eEdD \t\n,x";
    std::uniform_int_distribution<std::size_t> length(0, 24);
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kAlphabet - 2);
    std::uniform_int_distribution<int> anyByte(1, 255);
    for (int i = 0; i < kCasesPerGenerator; ++i) {
        std::string text;
        for (std::size_t n = length(random); n > 0; --n)
            text += i % 16 == 0 ? static_cast<char>(anyByte(random)) : kAlphabet[pick(random)];
        const double value = ParseSize(text.c_str());

        std::smatch match;
        ASSERT_TRUE(std::regex_search(text, match, kSizeGrammar));
        const std::string integer = match[2], fraction = match[3], exponentText = match[4];
        if (integer.empty() && fraction.empty()) {
            ASSERT_EQ(BitsOf(value), BitsOf(0.0)) << '"' << text << '"';
            continue;
        }
        const bool negative = match[1] == "-";
        const std::string digits = integer + fraction;
        // Exponents far outside the double range decide by themselves; the texts are short.
        const std::size_t exponentDigits = exponentText.find_first_not_of("+-0");
        const std::string exponentValue =
            exponentDigits == std::string::npos ? "0" : exponentText.substr(exponentDigits);
        if (digits.find_first_not_of('0') == std::string::npos) {
            ASSERT_EQ(BitsOf(value), BitsOf(negative ? -0.0 : 0.0)) << '"' << text << '"';
            continue;
        }
        if (exponentValue.size() > 4) {
            const double expected = exponentText[0] == '-' ? 0.0 : HUGE_VAL;
            ASSERT_EQ(BitsOf(value), BitsOf(negative ? -expected : expected)) << '"' << text << '"';
            continue;
        }
        const int exponent = (exponentText[0] == '-' ? -1 : 1) * std::stoi(exponentValue) -
                             static_cast<int>(fraction.size());
        ASSERT_TRUE(IsCorrectlyRounded(digits, exponent, negative, value)) << '"' << text << '"';
    }
}

} // namespace
