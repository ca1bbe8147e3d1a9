// PNG: the signature, then the IHDR chunk, which the format requires to come first. Apple's
// "CgBI" PNGs (iOS app resources) put a chunk of their own before it.

#include "imagesize/formats/byte_order.h"
#include "imagesize/formats/format_readers.h"

#include <cstring>
#include <string>

ImageSizeResult ReadPngSize(ByteView head) {
    // signature (8), chunk length (4), chunk type (4)
    if (!head.Has(0, 16))
        return SizeNotRead("truncated PNG header");
    std::size_t ihdr = 8;
    if (std::memcmp(head.data + 12, "CgBI", 4) == 0) {
        // length, type, data, CRC; the data is 4 bytes in every such file
        const std::uint32_t length = ReadU32Be(head, 8);
        if (length > 16)
            return SizeNotRead("PNG CgBI chunk of " + std::to_string(length) + " bytes");
        ihdr += 12 + length;
    }
    // chunk length (4), "IHDR" (4), width (4), height (4)
    if (!head.Has(ihdr, 16))
        return SizeNotRead("truncated PNG header");
    if (std::memcmp(head.data + ihdr + 4, "IHDR", 4) != 0)
        return SizeNotRead("PNG file without an IHDR chunk first");
    const std::uint32_t width = ReadU32Be(head, ihdr + 8);
    const std::uint32_t height = ReadU32Be(head, ihdr + 12);
    // The format limits both to 2^31 - 1.
    if (width > 0x7FFFFFFFu || height > 0x7FFFFFFFu)
        return SizeNotRead("PNG size beyond the format's limit");
    return SizeFound(ImageFormat::kPng, width, height);
}
