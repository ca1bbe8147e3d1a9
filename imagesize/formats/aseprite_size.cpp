// Aseprite: a 128-byte header that starts with the file's size, then the magic number 0xA5E0,
// the frame count, the width, the height and the colour depth, little-endian.

#include "imagesize/formats/byte_order.h"
#include "imagesize/formats/format_readers.h"

#include <string>

ImageSizeResult ReadAsepriteSize(ByteView head) {
    // file size (4), magic (2), frames (2), width (2), height (2), colour depth (2)
    if (!head.Has(0, 14))
        return SizeNotRead("truncated Aseprite header");
    const std::uint16_t depth = ReadU16Le(head, 12);
    if (depth != 8 && depth != 16 && depth != 32)
        return SizeNotRead("Aseprite of colour depth " + std::to_string(depth) +
                           ", not 8, 16 or 32");
    return SizeFound(ImageFormat::kAseprite, ReadU16Le(head, 8), ReadU16Le(head, 10));
}
