#include "report/text/display_width.h"

#include "report/text/utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace {

struct WidthRange {
    char32_t first;
    char32_t last;
    std::uint8_t width;
};

// Sorted and apart; every code point outside them takes one column.
constexpr WidthRange kRanges[] = {
#include "report/text/display_width_ranges.inc"
};

char32_t DecodeValid(std::string_view sequence) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(sequence[i]); };
    switch (sequence.size()) {
    case 2:
        return (char32_t{byte(0)} & 0x1F) << 6 | (byte(1) & 0x3F);
    case 3:
        return (char32_t{byte(0)} & 0x0F) << 12 | (char32_t{byte(1)} & 0x3F) << 6 |
               (byte(2) & 0x3F);
    default:
        return (char32_t{byte(0)} & 0x07) << 18 | (char32_t{byte(1)} & 0x3F) << 12 |
               (char32_t{byte(2)} & 0x3F) << 6 | (byte(3) & 0x3F);
    }
}

// True when the eight bytes are all printable ASCII, one column each. No byte is 0x80 or
// more, so that the sums below carry into no other byte.
bool AllPrintableAscii(std::uint64_t eight) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHigh = kOnes << 7;
    return (eight & kHigh) == 0 && ((eight + kOnes * 0x60) & kHigh) == kHigh // none below 0x20
           && ((eight + kOnes) & kHigh) == 0;                                // none is 0x7F
}

} // namespace

int CodePointWidth(char32_t codePoint) {
    const WidthRange* after = std::upper_bound(
        std::begin(kRanges), std::end(kRanges), codePoint,
        [](char32_t point, const WidthRange& range) { return point < range.first; });
    if (after == std::begin(kRanges))
        return 1;
    const WidthRange& range = *(after - 1);
    return codePoint <= range.last ? range.width : 1;
}

std::size_t DisplayWidth(std::string_view text) {
    std::size_t width = 0;
    for (std::size_t at = 0; at < text.size();) {
        // Most names are ASCII, which is measured eight bytes at a time.
        std::uint64_t eight;
        if (text.size() - at >= sizeof eight) {
            std::memcpy(&eight, text.data() + at, sizeof eight);
            if (AllPrintableAscii(eight)) {
                width += sizeof eight;
                at += sizeof eight;
                continue;
            }
        }
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead < 0x80) {
            width += lead >= 0x20 && lead != 0x7F ? 1 : 0;
            ++at;
            continue;
        }
        const std::size_t length = Utf8SequenceLength(text, at);
        width +=
            length == 1
                ? 1
                : static_cast<std::size_t>(CodePointWidth(DecodeValid(text.substr(at, length))));
        at += length;
    }
    return width;
}
