#ifndef TOLVANE_TESTS_EXACT_DECIMAL_H
#define TOLVANE_TESTS_EXACT_DECIMAL_H

// A double's exact decimal expansion, and the result text the formatting rules give for it
// when applied literally to that expansion: the reference both the differential test and the
// fuzzer hold FormatResultText to.

#include "estimate/double_bits.h"
#include "big_unsigned.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

// A positive finite double as mantissa x 2^exponent.
struct BinaryValue {
    std::uint64_t mantissa;
    int exponent;
};

inline BinaryValue Decompose(double value) {
    const std::uint64_t bits = double_bits::BitsOf(value);
    const int biased = static_cast<int>((bits & double_bits::kExponentBits) >> 52);
    const std::uint64_t fraction = bits & double_bits::kFractionBits;
    if (biased == 0)
        return {fraction, -1074};
    return {fraction | (std::uint64_t{1} << 52), biased - 1075};
}

// A positive decimal as DIGITS x 10^exponent.
struct DecimalValue {
    std::string digits;
    int exponent;
};

// mantissa x 2^exponent written exactly in decimal.
inline DecimalValue ExactDecimal(std::uint64_t mantissa, int exponent) {
    BigUnsigned value(mantissa);
    if (exponent >= 0)
        return {value.MultiplyByPowerOfTwo(exponent).ToDecimal(), 0};
    // m / 2^n = m x 5^n / 10^n
    return {value.MultiplyByPowerOfFive(-exponent).ToDecimal(), exponent};
}

// Adds one to the last digit of a digit string; returns true when the carry ran out.
inline bool IncrementDigits(std::string& digits) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
    digits.pop_back();
    return true;
}

// The text for a finite value. An expansion that ends exactly with a 5 as its 18th digit is
// a tie of the first rounding, which either direction may take.
inline std::string ReferenceText(double value, bool roundExactTiesDown) {
    if (value == 0.0)
        return "0.";
    const bool negative = value < 0.0;
    const BinaryValue binary = Decompose(std::fabs(value));
    const DecimalValue exact = ExactDecimal(binary.mantissa, binary.exponent);
    int power = static_cast<int>(exact.digits.size()) + exact.exponent; // 0.DIGITS x 10^power

    std::string seventeen = exact.digits.substr(0, 17);
    seventeen.resize(17, '0');
    if (exact.digits.size() > 17 && exact.digits[17] >= '5') {
        const bool exactTie =
            exact.digits.find_first_not_of('0', 18) == std::string::npos && exact.digits[17] == '5';
        if (!(exactTie && roundExactTiesDown) && IncrementDigits(seventeen)) {
            seventeen = "1" + std::string(16, '0');
            ++power;
        }
    }
    const int formPower = power;
    const bool fixedForm = formPower >= 0 && formPower <= 10;

    std::string ten = seventeen.substr(0, 10);
    if (seventeen[10] >= '5' && IncrementDigits(ten)) {
        ten = "1" + std::string(10, '0');
        ++power;
    }

    std::string text;
    if (fixedForm) {
        text = power == 0 ? "0" : ten.substr(0, static_cast<std::size_t>(power));
        if (formPower < 10)
            text += "." + ten.substr(static_cast<std::size_t>(power));
    } else {
        const int shown = power - 1;
        const std::string magnitude = std::to_string(std::abs(shown));
        text = ten.substr(0, 1) + "." + ten.substr(1, 9) + "e" + (shown < 0 ? "-" : "+") +
               std::string(3 - magnitude.size(), '0') + magnitude;
    }
    const std::size_t point = text.find('.');
    if (point != std::string::npos) {
        const std::size_t e = text.find('e');
        const std::size_t end = e == std::string::npos ? text.size() : e;
        std::size_t keep = end;
        while (keep > point + 1 && text[keep - 1] == '0')
            --keep;
        text.erase(keep, end - keep);
    }
    return negative ? "-" + text : text;
}

#endif
