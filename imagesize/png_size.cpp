// PNG: the signature, then the IHDR chunk, which the format requires to come first.

#include "imagesize/byte_order.h"
#include "imagesize/format_readers.h"

#include <cstring>

ImageSizeResult ReadPngSize(ByteView head) {
    // signature (8), chunk length (4), "IHDR" (4), width (4), height (4)
    if (!head.Has(0, 24))
        return SizeNotRead("truncated PNG header");
    if (std::memcmp(head.data + 12, "IHDR", 4) != 0)
        return SizeNotRead("PNG file without an IHDR chunk first");
    const std::uint32_t width = ReadU32Be(head, 16);
    const std::uint32_t height = ReadU32Be(head, 20);
    // The format limits both to 2^31 - 1.
    if (width > 0x7FFFFFFFu || height > 0x7FFFFFFFu)
        return SizeNotRead("PNG size beyond the format's limit");
    return SizeFound(ImageFormat::kPng, width, height);
}
