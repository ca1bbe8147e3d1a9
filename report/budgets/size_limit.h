#ifndef TOLVANE_REPORT_SIZE_LIMIT_H
#define TOLVANE_REPORT_SIZE_LIMIT_H

// The limits typed on the command line: sizes of memory and counts of pixels.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A SIZE: a decimal number (digits, optionally a point and more digits) followed by an
// optional unit KB, MB, GB, KiB, MiB or GiB in any case, after at most one space, each a power of
// 1024 bytes; a bare number is in kilobytes. Answers kilobytes, correctly rounded; nothing for any
// other text or a size beyond the range of a double.
std::optional<double> ParseSizeLimit(std::string_view text);

// A SIZE as the verdicts repeat it: as typed, with " KB" after a bare number.
std::string SizeAsWritten(std::string_view text);

// A count of pixels: decimal digits only.
std::optional<std::uint64_t> ParsePixelCount(std::string_view text);

// What a SIZE may look like, for messages.
constexpr const char* kSizeSyntax =
    "a number of kilobytes, or a number with a unit KB, MB, GB, KiB, MiB or GiB";

#endif
