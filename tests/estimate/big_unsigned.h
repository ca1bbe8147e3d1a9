/*
 * Holds a non-negative integer as a vector of 32-bit limbs that grows as carries run off its top.
 * Values enter from a 64-bit integer or a digit string, are scaled in place by small factors and
 * powers, and leave through comparison or decimal text. The operations keep the top limb non-zero,
 * with zero as the empty vector, and both Compare and IsZero depend on that form.
 */
#ifndef TOLVANE_TESTS_BIG_UNSIGNED_H
#define TOLVANE_TESTS_BIG_UNSIGNED_H

// Exact unsigned integers of any size, just enough to check decimal <-> double
// conversions independently of the code under test: plain schoolbook arithmetic.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

class BigUnsigned {
public:
    explicit BigUnsigned(std::uint64_t value = 0) {
        for (; value != 0; value >>= 32)
            m_limbs.push_back(static_cast<std::uint32_t>(value));
    }

    // Builds the value from the left: "42" becomes 0 x 10 + 4, then 4 x 10 + 2. Expects digits
    // only; an empty string gives zero.
    static BigUnsigned FromDecimal(const std::string& digits) {
        BigUnsigned result;
        for (char digit : digits) {
            result.MultiplyBy(10);
            result.Add(static_cast<std::uint32_t>(digit - '0'));
        }
        return result;
    }

    bool IsZero() const { return m_limbs.empty(); }

    BigUnsigned& MultiplyBy(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : m_limbs) {
            // Cannot overflow: the largest product plus the largest carry, (2^32 - 1)^2 + (2^32 -
            // 1), is below 2^64. The carry left at the end therefore fits one new limb.
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0)
            m_limbs.push_back(static_cast<std::uint32_t>(carry));
        // Needed for a factor of 0, which leaves zero limbs behind.
        Trim();
        return *this;
    }

    BigUnsigned& Add(std::uint32_t addend) {
        std::uint64_t carry = addend;
        for (std::size_t i = 0; carry != 0; ++i) {
            if (i == m_limbs.size())
                m_limbs.push_back(0);
            const std::uint64_t sum = std::uint64_t{m_limbs[i]} + carry;
            m_limbs[i] = static_cast<std::uint32_t>(sum);
            carry = sum >> 32;
        }
        return *this;
    }

    BigUnsigned& MultiplyByPowerOfTwo(int exponent) {
        // Steps of 31 because 2^31 is the largest power of two a 32-bit factor holds. An exponent
        // of 40 multiplies by 2^31, then 2^9. The exponent must not be negative.
        for (; exponent >= 31; exponent -= 31)
            MultiplyBy(std::uint32_t{1} << 31);
        return MultiplyBy(std::uint32_t{1} << exponent);
    }

    BigUnsigned& MultiplyByPowerOfFive(int exponent) {
        // The largest power of five that fits in 32 bits.
        constexpr std::uint32_t kFiveToThe13 = 1220703125;
        for (; exponent >= 13; exponent -= 13)
            MultiplyBy(kFiveToThe13);
        for (; exponent > 0; --exponent)
            MultiplyBy(5);
        return *this;
    }

    BigUnsigned& MultiplyByPowerOfTen(int exponent) {
        MultiplyByPowerOfTwo(exponent);
        return MultiplyByPowerOfFive(exponent);
    }

    // -1, 0 or 1 as this is less than, equal to or greater than other.
    int Compare(const BigUnsigned& other) const {
        // With no leading zero limbs, the longer number is the larger.
        if (m_limbs.size() != other.m_limbs.size())
            return m_limbs.size() < other.m_limbs.size() ? -1 : 1;
        for (std::size_t i = m_limbs.size(); i-- > 0;) {
            if (m_limbs[i] != other.m_limbs[i])
                return m_limbs[i] < other.m_limbs[i] ? -1 : 1;
        }
        return 0;
    }

    std::string ToDecimal() const {
        if (IsZero())
            return "0";
        std::vector<std::uint32_t> limbs = m_limbs;
        std::string reversed;
        while (!limbs.empty()) {
            // Divide by 10^9 and emit the remainder's nine digits.
            std::uint64_t remainder = 0;
            for (std::size_t i = limbs.size(); i-- > 0;) {
                const std::uint64_t current = (remainder << 32) | limbs[i];
                // The remainder carried in is below 10^9, so the quotient is below 2^32 and the
                // cast loses nothing.
                limbs[i] = static_cast<std::uint32_t>(current / 1000000000);
                remainder = current % 1000000000;
            }
            while (!limbs.empty() && limbs.back() == 0)
                limbs.pop_back();
            for (int i = 0; i < 9; ++i, remainder /= 10)
                reversed.push_back(static_cast<char>('0' + remainder % 10));
        }
        // The last group is padded to nine digits too: 42 is emitted as 240000000 and loses seven
        // zeros here before being reversed.
        while (reversed.size() > 1 && reversed.back() == '0')
            reversed.pop_back();
        return std::string(reversed.rbegin(), reversed.rend());
    }

private:
    void Trim() {
        while (!m_limbs.empty() && m_limbs.back() == 0)
            m_limbs.pop_back();
    }

    std::vector<std::uint32_t> m_limbs; // least significant first, base 2^32
};

#endif
