#ifndef TOLVANE_ESTIMATE_DOUBLE_BITS_H
#define TOLVANE_ESTIMATE_DOUBLE_BITS_H

// The parts of an IEEE double's 64-bit encoding, and the encodings the program relies on:
// infinities and NaNs are told apart, and made, by their bits.

#include <cstdint>
#include <cstring>

namespace double_bits {

constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;
// All eleven exponent bits set: an infinity or a NaN.
constexpr std::uint64_t kExponentBits = std::uint64_t{0x7FF} << 52;
constexpr std::uint64_t kFractionBits = (std::uint64_t{1} << 52) - 1;
// The fraction's leading bit: set in a quiet NaN, clear in a signalling one.
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 51;

constexpr std::uint64_t kPositiveInfinity = kExponentBits;
constexpr std::uint64_t kNegativeInfinity = kSignBit | kExponentBits;
// The NaN that x86 arithmetic produces for an invalid operation such as infinity times
// zero: sign set, only the quiet bit of the fraction set.
constexpr std::uint64_t kDefaultNaN = kSignBit | kExponentBits | kQuietBit;

inline std::uint64_t BitsOf(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

inline double FromBits(std::uint64_t bits) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace double_bits

#endif
