// Radiance HDR: "#?" and a program name, header lines up to an empty line, then the
// resolution line, such as "-Y 257 +X 513": the first axis is the one whose lines are
// stored, the second runs along each line, and either may be X. The X count is the width.

#include "imagesize/formats/format_readers.h"
#include "imagesize/formats/text_header.h"

#include <cstring>

namespace {

// The line from `start` up to and with its '\n', or an empty view when the bytes end first.
ByteView LineAt(ByteView bytes, std::size_t start) {
    if (start >= bytes.size)
        return ByteView{};
    const void* end = std::memchr(bytes.data + start, '\n', bytes.size - start);
    if (end == nullptr)
        return ByteView{};
    const std::size_t length =
        static_cast<std::size_t>(static_cast<const std::uint8_t*>(end) - (bytes.data + start)) + 1;
    return ByteView{bytes.data + start, length};
}

bool IsBlank(ByteView line) {
    return line.size == 1 || (line.size == 2 && line.data[0] == '\r');
}

void SkipBlanks(ByteView line, std::size_t& at) {
    while (at < line.size && (line.data[at] == ' ' || line.data[at] == '\t'))
        ++at;
}

// One "-Y 257" of the resolution line: the sign, the axis and the count.
bool ReadAxis(ByteView line, std::size_t& at, char& axis, std::uint64_t& count) {
    SkipBlanks(line, at);
    if (!line.Has(at, 2) || (line.data[at] != '+' && line.data[at] != '-'))
        return false;
    axis = static_cast<char>(line.data[at + 1]);
    at += 2;
    if (axis != 'X' && axis != 'Y')
        return false;
    SkipBlanks(line, at);
    return ScanDecimal(line, at, 0x7FFFFFFF, count) == NumberScan::kRead;
}

ImageSizeResult ParseResolution(ByteView line) {
    std::size_t at = 0;
    char first = 0;
    char second = 0;
    std::uint64_t firstCount = 0;
    std::uint64_t secondCount = 0;
    if (!ReadAxis(line, at, first, firstCount) || !ReadAxis(line, at, second, secondCount) ||
        first == second)
        return SizeNotRead("Radiance resolution line not understood");
    SkipBlanks(line, at);
    if (at < line.size && line.data[at] == '\r')
        ++at;
    if (at + 1 != line.size)
        return SizeNotRead("Radiance resolution line not understood");
    const std::uint64_t width = first == 'X' ? firstCount : secondCount;
    const std::uint64_t height = first == 'Y' ? firstCount : secondCount;
    if (width == 0)
        return SizeNotRead("Radiance width of 0");
    if (height == 0)
        return SizeNotRead("Radiance height of 0");
    return SizeFound(ImageFormat::kHdr, width, height);
}

ImageSizeResult ParseHeader(ByteView bytes, bool& cut) {
    cut = false;
    std::size_t start = 0;
    for (bool first = true;; first = false) {
        const ByteView line = LineAt(bytes, start);
        if (line.size == 0) {
            cut = true;
            return {};
        }
        start += line.size;
        if (!first && IsBlank(line))
            break;
    }
    const ByteView resolution = LineAt(bytes, start);
    if (resolution.size == 0) {
        cut = true;
        return {};
    }
    return ParseResolution(resolution);
}

} // namespace

ImageSizeResult ReadHdrSize(ByteView head, ByteSource& file) {
    return ReadTextHeader(head, file, ParseHeader, "Radiance");
}
