// BMP: the file header (14 bytes), then the bitmap header, whose size tells its kind: the
// old OS/2 core header with 16-bit sizes, or one of the later ones with signed 32-bit sizes.

#include "imagesize/formats/byte_order.h"
#include "imagesize/formats/format_readers.h"

#include <cstdint>
#include <string>

namespace {

constexpr std::size_t kFileHeader = 14;

ImageSizeResult ReadCoreHeader(ByteView head) {
    // header size (4), width (2), height (2), both unsigned
    if (!head.Has(kFileHeader, 8))
        return SizeNotRead("truncated BMP header");
    const std::uint16_t width = ReadU16Le(head, 18);
    const std::uint16_t height = ReadU16Le(head, 20);
    if (width == 0)
        return SizeNotRead("BMP width of 0");
    if (height == 0)
        return SizeNotRead("BMP height of 0");
    return SizeFound(ImageFormat::kBmp, width, height);
}

bool IsLaterHeaderSize(std::uint32_t size) {
    // Windows' INFO, V2, V3, V4 and V5 headers, and OS/2's second header, whole or cut short.
    return (size >= 16 && size <= 64) || size == 108 || size == 124;
}

} // namespace

ImageSizeResult ReadBmpSize(ByteView head) {
    if (!head.Has(kFileHeader, 4))
        return SizeNotRead("truncated BMP header");
    const std::uint32_t headerSize = ReadU32Le(head, kFileHeader);
    if (headerSize == 12)
        return ReadCoreHeader(head);
    if (!IsLaterHeaderSize(headerSize))
        return SizeNotRead("BMP header of unknown size " + std::to_string(headerSize));
    // header size (4), width (4), height (4)
    if (!head.Has(kFileHeader, 12))
        return SizeNotRead("truncated BMP header");
    const std::int32_t width = ReadI32Le(head, 18);
    const std::int32_t height = ReadI32Le(head, 22);
    if (width <= 0)
        return SizeNotRead("BMP width of " + std::to_string(width));
    if (height == 0 || height == INT32_MIN)
        return SizeNotRead("BMP height of " + std::to_string(height));
    // A negative height marks rows stored from the top down; the image is as tall.
    const std::uint64_t rows = height < 0 ? static_cast<std::uint64_t>(-std::int64_t{height})
                                          : static_cast<std::uint64_t>(height);
    return SizeFound(ImageFormat::kBmp, static_cast<std::uint64_t>(width), rows);
}
