// GIF: the logical screen's size, right after the signature and version ("GIF87a" or
// "GIF89a").

#include "imagesize/formats/byte_order.h"
#include "imagesize/formats/format_readers.h"

#include <cstring>

ImageSizeResult ReadGifSize(ByteView head) {
    // signature and version (6), width (2), height (2)
    if (!head.Has(0, 10))
        return SizeNotRead("truncated GIF header");
    if (std::memcmp(head.data + 3, "87a", 3) != 0 && std::memcmp(head.data + 3, "89a", 3) != 0)
        return SizeNotRead("GIF of an unknown version");
    const std::uint16_t width = ReadU16Le(head, 6);
    const std::uint16_t height = ReadU16Le(head, 8);
    if (width == 0)
        return SizeNotRead("GIF width of 0");
    if (height == 0)
        return SizeNotRead("GIF height of 0");
    return SizeFound(ImageFormat::kGif, width, height);
}
