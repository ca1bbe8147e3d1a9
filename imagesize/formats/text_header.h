#ifndef TOLVANE_IMAGESIZE_TEXT_HEADER_H
#define TOLVANE_IMAGESIZE_TEXT_HEADER_H

// What the readers of text headers (PNM, Radiance) share: decimal numbers that are read in
// full or not at all, and headers whose comments carry them beyond the head.

#include "imagesize/byte_source.h"
#include "imagesize/image_info.h"

#include <cstddef>
#include <cstdint>

enum class NumberScan {
    kRead,       // a number, and a character after it
    kNotANumber, // no digit where the number should start
    kTooLarge,   // more than the limit
    kCut         // the bytes end inside the number or before it: more of the file may tell
};

// Reads the decimal digits from `position` on into `value` and moves `position` past them.
NumberScan ScanDecimal(ByteView bytes, std::size_t& position, std::uint64_t limit,
                       std::uint64_t& value);

inline bool IsAsciiSpace(std::uint8_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// How far a text header may run: far more than any writer's comments need.
constexpr std::size_t kTextHeaderLimit = 64 * 1024;

// Reads a size from the bytes a text header starts with; sets `cut` instead when they end
// before the header does.
using TextHeaderParser = ImageSizeResult (*)(ByteView bytes, bool& cut);

// Parses the head, and when the header runs beyond it, the file's first kTextHeaderLimit
// bytes. `format` names the format in the reasons.
ImageSizeResult ReadTextHeader(ByteView head, ByteSource& file, TextHeaderParser parse,
                               const char* format);

#endif
