// Feeds any bytes to ParseSize, and every value it reads, and the bytes themselves seen as
// a double, to FormatResultText: no input may crash, read or write out of bounds, or give
// a text other than the one the rules give for the value's exact decimal expansion.

#include "estimate/double_bits.h"
#include "estimate/number_text.h"
#include "reference_text.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Aborts (which the fuzzer reports with the input) when a promise is broken.
void Require(bool holds) {
    if (!holds)
        std::abort();
}

// The text an infinity or a NaN is named by, from its sign and its fraction bits.
std::string NonFiniteText(double value) {
    const std::uint64_t bits = double_bits::BitsOf(value);
    const std::uint64_t fraction = bits & double_bits::kFractionBits;
    const char* name = "1.#SNAN";
    if (fraction == 0)
        name = "1.#INF";
    else if (bits == double_bits::kDefaultNaN)
        name = "1.#IND";
    else if ((fraction & double_bits::kQuietBit) != 0)
        name = "1.#QNAN";
    return std::string(std::signbit(value) ? "-" : "") + name;
}

void CheckResultText(double value) {
    // Exactly the promised buffer, so that the sanitizer sees any byte written past it.
    char* buffer = new char[kResultTextBufferSize];
    Require(FormatResultText(value, buffer) == buffer);
    const std::string text = buffer;
    Require(text.size() <= static_cast<std::size_t>(kResultTextMaxLength));
    Require(std::isfinite(value) ? IsReferenceText(value, text) : text == NonFiniteText(value));
    delete[] buffer;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size); // adds the final NUL
    CheckResultText(ParseSize(text.c_str()));
    if (size >= sizeof(double)) {
        double bits;
        std::memcpy(&bits, data, sizeof bits);
        CheckResultText(bits);
    }
    return 0;
}
