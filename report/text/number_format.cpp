#include "report/text/number_format.h"

#include "estimate/number_text.h"

#include <charconv>
#include <cmath>

std::string ShortestDecimal(double value) {
    // "-0" reads back as the integer 0 in many JSON readers; "-0.0" keeps its sign.
    if (value == 0 && std::signbit(value))
        return "-0.0";
    char buffer[32];
    const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, written.ptr);
}

std::string ShownText(double kilobytes) {
    char buffer[kResultTextBufferSize];
    return FormatResultText(kilobytes, buffer);
}

std::string ReadableSize(double kilobytes) {
    if (!std::isfinite(kilobytes))
        return ShownText(kilobytes);
    static const char* const kUnits[] = {"KiB", "MiB", "GiB", "TiB", "PiB", "EiB"};
    const double bytes = kilobytes * 1024.0;
    if (std::fabs(bytes) < 1023.5) {
        char buffer[32];
        const std::to_chars_result written = std::to_chars(
            buffer, buffer + sizeof buffer, std::round(bytes), std::chars_format::fixed, 0);
        return std::string(buffer, written.ptr) + " B";
    }
    double amount = kilobytes;
    std::size_t unit = 0;
    // Rounded to one decimal, 1023.96 KiB would read 1024.0 KiB: it moves up a unit.
    while (std::fabs(amount) >= 1023.95 && unit + 1 < sizeof kUnits / sizeof kUnits[0]) {
        amount /= 1024.0;
        ++unit;
    }
    char buffer[64];
    const std::to_chars_result written =
        std::to_chars(buffer, buffer + sizeof buffer, amount, std::chars_format::fixed, 1);
    return std::string(buffer, written.ptr) + " " + kUnits[unit];
}
