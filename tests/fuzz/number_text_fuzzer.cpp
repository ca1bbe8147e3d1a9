// Feeds any bytes to ParseSize, and every value it reads, and the bytes themselves seen as
// a double, to FormatResultText: no input may crash, read or write out of bounds, or break
// the result text's promises.

#include "estimate/number_text.h"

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

void CheckResultText(double value) {
    // Exactly the promised buffer, so that the sanitizer sees any byte written past it.
    char* buffer = new char[kResultTextBufferSize];
    const char* text = FormatResultText(value, buffer);
    Require(text == buffer);
    const std::size_t length = std::strlen(text);
    Require(length >= 2 && length <= static_cast<std::size_t>(kResultTextMaxLength));
    Require(text[0] != ' ' && text[length - 1] != ' ');
    if (std::isfinite(value)) {
        // Ten significant digits: reading the text back lands within half a unit of the
        // tenth digit (a little more for subnormals, which hold fewer digits themselves),
        // or beyond the largest double when that rounds up to "1.797693135e+308".
        const double back = ParseSize(text);
        const double tolerance = std::fabs(value) * 5.0000001e-10 + 5e-324;
        Require(std::isinf(back) ? std::fabs(value) >= 1.7976931345e308
                                 : std::fabs(back - value) <= tolerance);
    }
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
