// The PNM family: "P1".."P6" (bitmap, greymap and pixmap, as text or binary), then the
// width, the height and, but for bitmaps, the maximum value, as decimal numbers separated by
// whitespace and "#" comments. "P7" (PAM) states them on lines instead, up to "ENDHDR".

#include "imagesize/formats/format_readers.h"
#include "imagesize/formats/text_header.h"

#include <cassert>
#include <cstring>
#include <string>

namespace {

// Both limits lie far below the ceiling that ScanDecimal asserts, about a tenth of the 64-bit
// range.
constexpr std::uint64_t kLargestSide = 0x7FFFFFFF;
constexpr std::uint64_t kLargestMaximum = 65535;

// Skips whitespace and comments; false when the bytes end first.
bool SkipSpace(ByteView bytes, std::size_t& at) {
    while (at < bytes.size) {
        if (bytes.data[at] == '#') {
            // Stops on the line end rather than past it; the outer loop then skips that byte as
            // whitespace.
            while (at < bytes.size && bytes.data[at] != '\n' && bytes.data[at] != '\r')
                ++at;
        } else if (IsAsciiSpace(bytes.data[at])) {
            ++at;
        } else {
            return true;
        }
    }
    return false;
}

// Reads the fields in file order with one cursor, `at`. When the bytes end before the answer is
// certain, it sets `cut` and returns an empty result, which ReadTextHeader discards. From "P5 640
// 480 255" and a line end, `values` becomes {640, 480, 255}; the 255 is checked but not returned.
// The caller must supply at least the two magic bytes.
ImageSizeResult ParsePnm(ByteView bytes, bool& cut) {
    static const char* const kFields[] = {"width", "height", "maximum value"};
    const bool bitmap = bytes.data[1] == '1' || bytes.data[1] == '4';
    const std::size_t fields = bitmap ? 2 : 3;
    std::uint64_t values[3] = {};
    std::size_t at = 2;
    cut = false;
    if (at == bytes.size) {
        cut = true;
        return {};
    }
    // Without this, "P5640 480" would pass as a width of 640.
    if (!IsAsciiSpace(bytes.data[at]) && bytes.data[at] != '#')
        return SizeNotRead("PNM magic number not followed by a space");
    for (std::size_t field = 0; field < fields; ++field) {
        if (!SkipSpace(bytes, at)) {
            cut = true;
            return {};
        }
        const std::uint64_t limit = field < 2 ? kLargestSide : kLargestMaximum;
        switch (ScanDecimal(bytes, at, limit, values[field])) {
        // kRead promises a byte after the digits, so reading bytes.data[at] below stays in range.
        case NumberScan::kRead:
            break;
        case NumberScan::kCut:
            cut = true;
            return {};
        case NumberScan::kNotANumber:
            return SizeNotRead(std::string("PNM ") + kFields[field] + " is not a number");
        case NumberScan::kTooLarge:
            return SizeNotRead(std::string("PNM ") + kFields[field] + " beyond " +
                               std::to_string(limit));
        }
        // A number ends at whitespace or at a comment, which counts as whitespace.
        const std::uint8_t next = bytes.data[at];
        // Refuses "640x480": the digits scan as 640, but the byte after them is 'x'.
        if (!IsAsciiSpace(next) && next != '#')
            return SizeNotRead(std::string("PNM ") + kFields[field] + " is not a number");
        if (values[field] == 0)
            return SizeNotRead(std::string("PNM ") + kFields[field] + " of 0");
    }
    return SizeFound(ImageFormat::kPnm, values[0], values[1]);
}

// The next line from `at` on, without its '\n'; false when the bytes end first.
bool NextLine(ByteView bytes, std::size_t& at, ByteView& line) {
    if (at >= bytes.size)
        return false;
    const void* end = std::memchr(bytes.data + at, '\n', bytes.size - at);
    if (end == nullptr)
        return false;
    const auto length =
        static_cast<std::size_t>(static_cast<const std::uint8_t*>(end) - (bytes.data + at));
    line = ByteView{bytes.data + at, length};
    // Steps over the '\n' as well, so `at` may now equal bytes.size, and the next call then
    // returns false. A '\r' before the '\n' stays in the line, where the callers count it as
    // space.
    at += length + 1;
    return true;
}

// Matches whole words: "WIDTH 640" starts with WIDTH, "WIDTHS 640" does not. The size test comes
// before the read of the following byte, because a word may end the line.
bool LineStartsWith(ByteView line, std::size_t at, const char* word) {
    const std::size_t length = std::strlen(word);
    return line.Has(at, length) && std::memcmp(line.data + at, word, length) == 0 &&
           (at + length == line.size || IsAsciiSpace(line.data[at + length]));
}

// WIDTH or HEIGHT's value: a number and nothing but spaces after it. Empty when read.
std::string ReadPamNumber(ByteView line, std::size_t at, const char* name, std::uint64_t& value) {
    while (at < line.size && IsAsciiSpace(line.data[at]))
        ++at;
    // The line's '\n' follows it in the bytes, and ends a number at the line's end.
    const ByteView withEnd{line.data, line.size + 1};
    std::uint64_t number = 0;
    const NumberScan scan =
        at < line.size ? ScanDecimal(withEnd, at, kLargestSide, number) : NumberScan::kNotANumber;
    if (scan == NumberScan::kTooLarge)
        return std::string("PAM ") + name + " beyond " + std::to_string(kLargestSide);
    // Once trailing spaces are skipped, `at` equals line.size only if nothing else follows: "640
    // \r" passes, "640 480" does not.
    while (scan == NumberScan::kRead && at < line.size && IsAsciiSpace(line.data[at]))
        ++at;
    if (scan != NumberScan::kRead || at != line.size)
        return std::string("PAM ") + name + " is not a number";
    if (number == 0)
        return std::string("PAM ") + name + " of 0";
    // Set only on success and never to 0, which lets ParsePam use 0 for a side not yet stated.
    value = number;
    return {};
}

// Works line by line up to ENDHDR, so WIDTH and HEIGHT may come in either order. Running out of
// lines sets `cut` even when both are known, since a later line can still make the header invalid.
ImageSizeResult ParsePam(ByteView bytes, bool& cut) {
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    std::size_t at = 2;
    cut = false;
    ByteView line;
    if (!NextLine(bytes, at, line)) {
        cut = true;
        return {};
    }
    // `at` began after "P7", so this line is the rest of the magic's own line: empty, or a lone
    // '\r' where lines end in "\r\n".
    if (line.size != 0 && !(line.size == 1 && line.data[0] == '\r'))
        return SizeNotRead("PAM magic number not followed by a line end");
    for (;;) {
        if (!NextLine(bytes, at, line)) {
            cut = true;
            return {};
        }
        std::size_t start = 0;
        while (start < line.size && IsAsciiSpace(line.data[start]))
            ++start;
        if (start == line.size || line.data[start] == '#')
            continue;
        if (LineStartsWith(line, start, "ENDHDR"))
            break;
        std::uint64_t* value = nullptr;
        const char* name = nullptr;
        if (LineStartsWith(line, start, "WIDTH")) {
            value = &width;
            name = "WIDTH";
        } else if (LineStartsWith(line, start, "HEIGHT")) {
            value = &height;
            name = "HEIGHT";
        } else if (LineStartsWith(line, start, "DEPTH") || LineStartsWith(line, start, "MAXVAL") ||
                   LineStartsWith(line, start, "TUPLTYPE")) {
            // These are accepted by name alone; their values do not affect the size.
            continue;
        } else {
            return SizeNotRead("PAM header line not understood");
        }
        // A nonzero value means an earlier line already set this side.
        if (*value != 0)
            return SizeNotRead(std::string("PAM header with two ") + name + " lines");
        const std::string problem = ReadPamNumber(line, start + std::strlen(name), name, *value);
        if (!problem.empty())
            return SizeNotRead(problem);
    }
    // Still 0 only if no such line came, as a stated 0 was refused above.
    if (width == 0)
        return SizeNotRead("PAM header without a WIDTH");
    if (height == 0)
        return SizeNotRead("PAM header without a HEIGHT");
    return SizeFound(ImageFormat::kPnm, width, height);
}

// Decides by the second byte alone and relies on the caller to have matched the magic.
ImageSizeResult ParseHeader(ByteView bytes, bool& cut) {
    assert(bytes.Has(0, 2));
    return bytes.data[1] == '7' ? ParsePam(bytes, cut) : ParsePnm(bytes, cut);
}

} // namespace

// ParseHeader may run twice, the second time from the first byte again; it keeps no state between
// calls.
ImageSizeResult ReadPnmSize(ByteView head, ByteSource& file) {
    return ReadTextHeader(head, file, ParseHeader, "PNM");
}
