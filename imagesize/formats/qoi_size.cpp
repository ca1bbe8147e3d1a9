// QOI: "qoif", the width and height big-endian, the channel count and the colour space.

#include "imagesize/formats/byte_order.h"
#include "imagesize/formats/format_readers.h"

#include <string>

ImageSizeResult ReadQoiSize(ByteView head) {
    // magic (4), width (4), height (4), channels (1), colour space (1)
    if (!head.Has(0, 14))
        return SizeNotRead("truncated QOI header");
    const unsigned channels = head.data[12];
    if (channels != 3 && channels != 4)
        return SizeNotRead("QOI of " + std::to_string(channels) + " channels, not 3 or 4");
    if (head.data[13] > 1)
        return SizeNotRead("QOI of unknown colour space " + std::to_string(head.data[13]));
    return SizeFound(ImageFormat::kQoi, ReadU32Be(head, 4), ReadU32Be(head, 8));
}
