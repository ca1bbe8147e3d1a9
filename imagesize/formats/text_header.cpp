/*
 * Scans decimal numbers and drives a header parser over as few bytes as it needs. The parser runs
 * on the head first; if it reports a cut, it runs again from the start on a longer read of the
 * file. ScanDecimal's kCut is how a parser learns that the bytes ended too early.
 */
#include "imagesize/formats/text_header.h"

#include "imagesize/read_image_size.h"

#include <cassert>
#include <string>
#include <vector>

NumberScan ScanDecimal(ByteView bytes, std::size_t& position, std::uint64_t limit,
                       std::uint64_t& value) {
    // With a limit of 65535, "65536" stops at its last digit, before `number` can grow further.
    assert(limit <= UINT64_MAX / 10 - 10); // so that one more digit cannot overflow
    std::size_t at = position;
    if (at >= bytes.size)
        return NumberScan::kCut;
    if (bytes.data[at] < '0' || bytes.data[at] > '9')
        return NumberScan::kNotANumber;
    std::uint64_t number = 0;
    while (at < bytes.size && bytes.data[at] >= '0' && bytes.data[at] <= '9') {
        number = number * 10 + static_cast<std::uint64_t>(bytes.data[at] - '0');
        if (number > limit)
            return NumberScan::kTooLarge;
        ++at;
    }
    // Digits that touch the end may go on: "64" could be the start of "640".
    if (at == bytes.size)
        return NumberScan::kCut;
    position = at;
    value = number;
    return NumberScan::kRead;
}

ImageSizeResult ReadTextHeader(ByteView head, ByteSource& file, TextHeaderParser parse,
                               const char* format) {
    bool cut = false;
    // No more than the limit is parsed, however much the head holds.
    const ByteView first{head.data, head.size < kTextHeaderLimit ? head.size : kTextHeaderLimit};
    ImageSizeResult result = parse(first, cut);
    if (!cut)
        return result;
    // A head shorter than kHeadBytes is the whole file; a longer one may be.
    if (head.size < kHeadBytes)
        return SizeNotRead(std::string("truncated ") + format + " header");
    std::vector<std::uint8_t> longer(kTextHeaderLimit);
    const std::size_t got = file.ReadAt(0, longer.data(), longer.size());
    // `cut` is still true here, so the parser itself must clear it.
    result = parse(ByteView{longer.data(), got}, cut);
    if (!cut)
        return result;
    if (got < kTextHeaderLimit)
        return SizeNotRead(std::string("truncated ") + format + " header");
    return SizeNotRead(std::string(format) + " header longer than 64 KiB");
}
