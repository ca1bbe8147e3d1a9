#include "report/budgets/size_limit.h"

#include "estimate/number_text.h"

#include <cmath>
#include <limits>
#include <string>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view text, std::string_view lowerCase) {
    if (text.size() != lowerCase.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (Lower(text[i]) != lowerCase[i])
            return false;
    }
    return true;
}

// Kilobytes per unit; nothing for an unknown unit.
std::optional<double> KilobytesPerUnit(std::string_view unit) {
    if (unit.empty() || EqualsIgnoringCase(unit, "kb") || EqualsIgnoringCase(unit, "kib"))
        return 1.0;
    if (EqualsIgnoringCase(unit, "mb") || EqualsIgnoringCase(unit, "mib"))
        return 1024.0;
    if (EqualsIgnoringCase(unit, "gb") || EqualsIgnoringCase(unit, "gib"))
        return 1024.0 * 1024.0;
    return std::nullopt;
}

// The length of the decimal number at the start of the text: digits, then optionally a
// point and at least one more digit. 0 when the text does not start with one.
std::size_t DecimalLength(std::string_view text) {
    std::size_t end = 0;
    while (end < text.size() && IsDigit(text[end]))
        ++end;
    if (end == 0)
        return 0;
    if (end + 1 < text.size() && text[end] == '.' && IsDigit(text[end + 1])) {
        end += 2;
        while (end < text.size() && IsDigit(text[end]))
            ++end;
    }
    return end;
}

} // namespace

std::optional<double> ParseSizeLimit(std::string_view text) {
    const std::size_t numberLength = DecimalLength(text);
    if (numberLength == 0)
        return std::nullopt;
    std::string_view unit = text.substr(numberLength);
    // One space may stand before a unit (48 MiB), never alone at the end.
    if (unit.size() > 1 && unit.front() == ' ')
        unit.remove_prefix(1);
    const std::optional<double> perUnit = KilobytesPerUnit(unit);
    if (!perUnit)
        return std::nullopt;
    // The core's correctly rounded reading; a power of two then scales it exactly.
    const double kilobytes =
        ParseSize(std::string(text.substr(0, numberLength)).c_str()) * *perUnit;
    if (!std::isfinite(kilobytes))
        return std::nullopt;
    return kilobytes;
}

std::string SizeAsWritten(std::string_view text) {
    std::string written(text);
    if (DecimalLength(text) == text.size())
        written += " KB";
    return written;
}

std::optional<std::uint64_t> ParsePixelCount(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        if (!IsDigit(c))
            return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}
