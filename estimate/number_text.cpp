#include "estimate/number_text.h"

#include "estimate/double_bits.h"

#include <cassert>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace {

// ---------------------------------------------------------------------------------------
// Reading sizes

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsExponentLetter(char c) {
    return c == 'e' || c == 'E' || c == 'd' || c == 'D';
}

// Any halfway point between two doubles has at most 767 significant decimal digits, so
// keeping 800 digits and standing for the rest by one non-zero digit after them rounds
// exactly as the whole mantissa would.
constexpr std::ptrdiff_t kKeptDigits = 800;

// Exponents are read with saturation at this magnitude: far beyond any that matters, and
// far from wrapping around when digit counts are added to it.
constexpr std::int64_t kExponentLimit = 1000000000000000; // 10^15

// A number as the grammar finds it in the text.
struct DecimalNumber {
    bool negative = false;
    const char* mantissaBegin = nullptr; // digits, with at most one '.' among them
    const char* mantissaEnd = nullptr;
    const char* point = nullptr; // the '.', or mantissaEnd when there is none
    std::int64_t exponent = 0;   // the written exponent, saturated
};

// Finds the longest prefix of the text that is a number. Returns false when the text
// holds no mantissa digit.
bool ScanNumber(const char* p, DecimalNumber& number) {
    while (IsBlank(*p))
        ++p;
    if (*p == '+' || *p == '-') {
        number.negative = *p == '-';
        ++p;
    }
    number.mantissaBegin = p;
    while (IsDigit(*p))
        ++p;
    bool hasDigits = p != number.mantissaBegin;
    number.point = p;
    if (*p == '.') {
        const char* fraction = ++p;
        while (IsDigit(*p))
            ++p;
        hasDigits = hasDigits || p != fraction;
    }
    number.mantissaEnd = p;
    if (!hasDigits)
        return false;

    // The exponent belongs to the number only if a digit follows the letter and its sign.
    if (IsExponentLetter(*p)) {
        const char* q = p + 1;
        const bool negativeExponent = *q == '-';
        if (*q == '+' || *q == '-')
            ++q;
        if (IsDigit(*q)) {
            std::int64_t exponent = 0;
            for (; IsDigit(*q); ++q) {
                if (exponent < kExponentLimit)
                    exponent = exponent * 10 + (*q - '0');
            }
            number.exponent = negativeExponent ? -exponent : exponent;
        }
    }
    return true;
}

double SignedZero(bool negative) {
    return negative ? -0.0 : 0.0;
}

double SignedInfinity(bool negative) {
    return double_bits::FromBits(negative ? double_bits::kNegativeInfinity
                                          : double_bits::kPositiveInfinity);
}

// Clinger's fast path. An integer up to 2^53 and a power of ten up to 10^22 are both held
// exactly by a double (10^22 = 2^22 x 5^22, and 5^22 < 2^53 < 5^23), and their product or
// quotient lies far from overflow and from the subnormals, so one IEEE multiplication or
// division, itself correctly rounded, gives the correctly rounded value of the decimal. At
// most 19 digits are gathered, so that the integer cannot wrap 64 bits (10^19 < 2^64).
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::int64_t kLargestExactPowerOfTen = 22;
constexpr std::uint64_t kLargestExactInteger = std::uint64_t{1} << 53;
constexpr int kMaxFastDigits = 19;
// The longest exponent to_chars writes for a 64-bit integer: "-9223372036854775808".
constexpr std::size_t kLongestExponentText = 20;

// The standard library's correctly rounded reading of "DIGITSeEXPONENT"; the digits may
// hold a point. Out of range, the value lies in [10^(power-1), 10^power) and overflowed
// when power is positive, underflowed otherwise.
double ReadScientific(const char* digits, std::ptrdiff_t length, std::int64_t exponent,
                      std::int64_t power, char* buffer, std::size_t size) {
    assert(length >= 0 && static_cast<std::size_t>(length) + 1 + kLongestExponentText <= size);
    std::memcpy(buffer, digits, static_cast<std::size_t>(length));
    char* end = buffer + length;
    *end++ = 'e';
    const std::to_chars_result exponentEnd = std::to_chars(end, buffer + size, exponent);
    assert(exponentEnd.ec == std::errc{});
    end = exponentEnd.ptr;
    double magnitude = 0.0;
    const std::from_chars_result read =
        std::from_chars(buffer, end, magnitude, std::chars_format::scientific);
    if (read.ec == std::errc::result_out_of_range) // implementations differ in what they store
        return power > 0 ? SignedInfinity(false) : 0.0;
    return magnitude;
}

double ToDouble(const DecimalNumber& number) {
    // The first significant digit.
    const char* first = number.mantissaBegin;
    while (first != number.mantissaEnd && (*first == '0' || *first == '.'))
        ++first;
    if (first == number.mantissaEnd)
        return SignedZero(number.negative);

    // The value lies in [10^(power-1), 10^power).
    const std::int64_t digitsBeforePoint =
        first < number.point ? number.point - first : -(first - number.point - 1);
    const std::int64_t power = digitsBeforePoint + number.exponent;
    if (power > 310)
        return SignedInfinity(number.negative);
    if (power < -323) // below 10^-324, less than half the smallest subnormal
        return SignedZero(number.negative);

    // Fast path: an integer of at most 53 bits times or over an exact power of ten is one
    // correctly rounded operation.
    std::uint64_t integer = 0;
    int count = 0;
    const char* p = first;
    for (; p != number.mantissaEnd && count <= kMaxFastDigits; ++p) {
        if (*p != '.') {
            integer = integer * 10 + static_cast<std::uint64_t>(*p - '0');
            ++count;
        }
    }
    const std::int64_t scale = power - count;
    if (p == number.mantissaEnd && count <= kMaxFastDigits && integer <= kLargestExactInteger &&
        scale >= -kLargestExactPowerOfTen && scale <= kLargestExactPowerOfTen) {
        const double whole = static_cast<double>(integer);
        const double signedWhole = number.negative ? -whole : whole;
        return scale >= 0 ? signedWhole * kExactPowersOfTen[scale]
                          : signedWhole / kExactPowersOfTen[-scale];
    }

    // The kept digits, one more character (the point, or the digit that stands for the
    // dropped ones), the letter and the exponent.
    char buffer[kKeptDigits + 1 + 1 + kLongestExponentText];
    double magnitude;
    const std::ptrdiff_t length = number.mantissaEnd - first;
    if (length <= kKeptDigits) {
        // The mantissa from its first significant digit as written, point included; when
        // the point came before that digit, the digits read as an integer.
        const std::int64_t exponent =
            first < number.point ? number.exponent
                                 : number.exponent - (number.mantissaEnd - number.point - 1);
        magnitude = ReadScientific(first, length, exponent, power, buffer, sizeof buffer);
    } else {
        // An enormous mantissa: its first digits, and one non-zero digit for the rest.
        char digits[kKeptDigits + 1];
        std::ptrdiff_t kept = 0;
        bool droppedNonZero = false;
        for (const char* q = first; q != number.mantissaEnd; ++q) {
            if (*q == '.')
                continue;
            if (kept < kKeptDigits)
                digits[kept++] = *q;
            else if (*q != '0')
                droppedNonZero = true;
        }
        if (droppedNonZero) {
            assert(kept < static_cast<std::ptrdiff_t>(sizeof digits));
            digits[kept++] = '1';
        }
        magnitude = ReadScientific(digits, kept, power - kept, power, buffer, sizeof buffer);
    }
    return number.negative ? -magnitude : magnitude;
}

// ---------------------------------------------------------------------------------------
// Writing results

constexpr int kSignificantDigits = 10;
constexpr int kFirstRoundingDigits = 17;
constexpr int kLargestFixedExponent = 10; // values below 10^10 are written in fixed form

char* Append(char* out, const char* text) {
    while (*text)
        *out++ = *text++;
    return out;
}

// "1.#INF", "1.#IND", "1.#QNAN" or "1.#SNAN", signed.
char* WriteNonFinite(std::uint64_t bits, char* out) {
    using double_bits::kFractionBits;
    using double_bits::kQuietBit;
    using double_bits::kSignBit;
    const bool negative = (bits & kSignBit) != 0;
    const std::uint64_t fraction = bits & kFractionBits;
    if (negative)
        *out++ = '-';
    if (fraction == 0)
        return Append(out, "1.#INF");
    if (negative && fraction == kQuietBit)
        return Append(out, "1.#IND");
    return Append(out, (fraction & kQuietBit) != 0 ? "1.#QNAN" : "1.#SNAN");
}

// The magnitude's first seventeen significant digits, rounded on its exact decimal
// expansion, and its decimal exponent P: magnitude ~ 0.DIGITS x 10^P.
int FirstRounding(double magnitude, char digits[kFirstRoundingDigits]) {
    // "d.dddddddddddddddde+XXX": 17 digits, a point, the letter, the sign and up to 3 digits.
    char text[32];
    const std::to_chars_result written =
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific,
                      kFirstRoundingDigits - 1);
    assert(written.ec == std::errc{} && text[1] == '.' && text[kFirstRoundingDigits + 1] == 'e');
    digits[0] = text[0];
    std::memcpy(digits + 1, text + 2, kFirstRoundingDigits - 1);
    const char* exponentText = text + kFirstRoundingDigits + 2; // after "d." digits and 'e'
    assert(written.ptr - exponentText >= 3);                    // a sign and at least two digits
    const bool negativeExponent = *exponentText == '-';
    int exponent = 0;
    for (const char* p = exponentText + 1; p != written.ptr; ++p)
        exponent = exponent * 10 + (*p - '0');
    return (negativeExponent ? -exponent : exponent) + 1;
}

// Rounds the seventeen digits to ten, half up. Returns the number of digits kept: 10, or
// 11 when the carry ran out of the first digit and the digits became "10000000000".
int SecondRounding(const char firstDigits[kFirstRoundingDigits], char digits[11]) {
    std::memcpy(digits, firstDigits, kSignificantDigits);
    if (firstDigits[kSignificantDigits] < '5')
        return kSignificantDigits;
    for (int i = kSignificantDigits - 1; i >= 0; --i) {
        if (digits[i] != '9') {
            ++digits[i];
            return kSignificantDigits;
        }
        digits[i] = '0';
    }
    digits[0] = '1';
    digits[kSignificantDigits] = '0';
    return kSignificantDigits + 1;
}

// Drops the zeros that end the fraction [begin, end); the point before it stays.
char* StripTrailingZeros(char* begin, char* end) {
    while (end != begin && end[-1] == '0')
        --end;
    return end;
}

char* WriteFinite(double magnitude, char* out) {
    char firstDigits[kFirstRoundingDigits];
    int exponent = FirstRounding(magnitude, firstDigits);
    const int formExponent = exponent; // the form is chosen before the second rounding
    char digits[kSignificantDigits + 1];
    const int count = SecondRounding(firstDigits, digits);
    assert(count == kSignificantDigits || count == kSignificantDigits + 1);
    if (count > kSignificantDigits)
        ++exponent;

    if (formExponent >= 0 && formExponent <= kLargestFixedExponent) {
        // The integer part is made of kept digits, never more.
        assert(exponent <= count);
        if (exponent == 0)
            *out++ = '0';
        for (int i = 0; i < exponent; ++i)
            *out++ = digits[i];
        if (formExponent == kLargestFixedExponent)
            return out;
        *out++ = '.';
        char* fraction = out;
        for (int i = exponent; i < count; ++i)
            *out++ = digits[i];
        return StripTrailingZeros(fraction, out);
    }

    *out++ = digits[0];
    *out++ = '.';
    char* fraction = out;
    for (int i = 1; i < kSignificantDigits; ++i)
        *out++ = digits[i];
    out = StripTrailingZeros(fraction, out);
    const int shown = exponent - 1;
    const int shownMagnitude = shown < 0 ? -shown : shown;
    assert(shownMagnitude <= 999); // three exponent digits, as kResultTextMaxLength counts
    *out++ = 'e';
    *out++ = shown < 0 ? '-' : '+';
    *out++ = static_cast<char>('0' + shownMagnitude / 100);
    *out++ = static_cast<char>('0' + shownMagnitude / 10 % 10);
    *out++ = static_cast<char>('0' + shownMagnitude % 10);
    return out;
}

} // namespace

double ParseSize(const char* text) {
    DecimalNumber number;
    if (text == nullptr || !ScanNumber(text, number))
        return 0.0;
    return ToDouble(number);
}

char* FormatResultText(double value, char* buffer) {
    const std::uint64_t bits = double_bits::BitsOf(value);
    char* out = buffer;
    if ((bits & double_bits::kExponentBits) == double_bits::kExponentBits) {
        out = WriteNonFinite(bits, out);
    } else if (value == 0.0) {
        out = Append(out, "0.");
    } else {
        if (value < 0.0)
            *out++ = '-';
        out = WriteFinite(value < 0.0 ? -value : value, out);
    }
    assert(out - buffer <= kResultTextMaxLength);
    *out = '\0';
    return buffer;
}
