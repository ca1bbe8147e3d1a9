// OpenEXR: the magic number, the version field with its feature flags, then the header's
// attributes (name, type, size, value) up to an empty name. The size is the dataWindow
// attribute's box; a multi-part file's first header is read. Attributes before it can run
// beyond the head: each one's name, type and size are read, and its value is skipped.

#include "imagesize/formats/byte_order.h"
#include "imagesize/file_bytes.h"
#include "imagesize/formats/format_readers.h"

#include <cstring>
#include <string>

namespace {

constexpr std::uint32_t kLongNames = 0x400;
constexpr std::uint32_t kKnownFlags = 0x200 | kLongNames | 0x800 | 0x1000;

// Headers are a few hundred bytes; a large preview or a long channel list stays far below.
constexpr std::uint64_t kHeaderLimit = 4 * 1024 * 1024;

// Names and type names are at most 31 bytes, or 255 in files with long names.
constexpr std::size_t kLongestName = 255;
constexpr std::size_t kWindow = 2 * (kLongestName + 1) + 4;

ImageSizeResult Truncated() {
    return SizeNotRead("truncated OpenEXR header");
}

// The length of the NUL-terminated text at `start`: kNoEnd when the window ends first,
// kTooLong when it is longer than `longest`.
constexpr std::size_t kNoEnd = static_cast<std::size_t>(-1);
constexpr std::size_t kTooLong = static_cast<std::size_t>(-2);

std::size_t TextLength(ByteView window, std::size_t start, std::size_t longest) {
    for (std::size_t at = start; at < window.size; ++at) {
        if (window.data[at] == 0)
            return at - start;
        if (at - start == longest)
            return kTooLong;
    }
    return kNoEnd;
}

ImageSizeResult ReadDataWindow(ByteView box) {
    // xMin, yMin, xMax, yMax, inclusive
    const std::int64_t xMin = ReadI32Le(box, 0);
    const std::int64_t yMin = ReadI32Le(box, 4);
    const std::int64_t xMax = ReadI32Le(box, 8);
    const std::int64_t yMax = ReadI32Le(box, 12);
    if (xMax < xMin)
        return SizeNotRead("OpenEXR data window whose xMax is less than its xMin");
    if (yMax < yMin)
        return SizeNotRead("OpenEXR data window whose yMax is less than its yMin");
    return SizeFound(ImageFormat::kExr, static_cast<std::uint64_t>(xMax - xMin + 1),
                     static_cast<std::uint64_t>(yMax - yMin + 1));
}

} // namespace

ImageSizeResult ReadExrSize(ByteView head, ByteSource& file) {
    // magic number (4), version and flags (4)
    if (!head.Has(0, 8))
        return Truncated();
    const std::uint32_t version = ReadU32Le(head, 4);
    if ((version & 0xFF) != 2)
        return SizeNotRead("OpenEXR of unknown version " + std::to_string(version & 0xFF));
    const std::uint32_t flags = version & ~0xFFu;
    if ((flags & ~kKnownFlags) != 0)
        return SizeNotRead("OpenEXR with unknown feature flags");
    const std::size_t longest = (flags & kLongNames) != 0 ? kLongestName : 31;

    std::uint8_t buffer[kWindow];
    std::uint64_t position = 8;
    for (;;) {
        if (position > kHeaderLimit)
            return SizeNotRead("OpenEXR header without a data window in its first 4 MiB");
        const ByteView window = FileBytes(head, file, position, buffer, kWindow);
        const std::size_t nameLength = TextLength(window, 0, longest);
        if (nameLength == kNoEnd)
            return Truncated();
        if (nameLength == kTooLong)
            return SizeNotRead("OpenEXR attribute name longer than the file allows");
        if (nameLength == 0)
            return SizeNotRead("OpenEXR header without a data window");
        const std::size_t typeStart = nameLength + 1;
        const std::size_t typeLength = TextLength(window, typeStart, longest);
        if (typeLength == kNoEnd)
            return Truncated();
        if (typeLength == kTooLong || typeLength == 0)
            return SizeNotRead("OpenEXR attribute of a type name the file does not allow");
        const std::size_t sizeStart = typeStart + typeLength + 1;
        if (!window.Has(sizeStart, 4))
            return Truncated();
        const std::uint32_t size = ReadU32Le(window, sizeStart);
        const std::uint64_t valueStart = position + sizeStart + 4;
        if (nameLength == 10 && std::memcmp(window.data, "dataWindow", 10) == 0) {
            if (typeLength != 5 || std::memcmp(window.data + typeStart, "box2i", 5) != 0 ||
                size != 16)
                return SizeNotRead("OpenEXR data window that is not a box of integers");
            std::uint8_t boxBuffer[16];
            const ByteView box = FileBytes(head, file, valueStart, boxBuffer, sizeof boxBuffer);
            if (box.size < sizeof boxBuffer)
                return Truncated();
            return ReadDataWindow(box);
        }
        position = valueStart + size;
    }
}
