// PSD and its large variant PSB: "8BPS", the version (1 or 2), six reserved bytes, the
// channel count, then the height before the width, big-endian.

#include "imagesize/formats/byte_order.h"
#include "imagesize/formats/format_readers.h"

#include <string>

ImageSizeResult ReadPsdSize(ByteView head) {
    // signature (4), version (2), reserved (6), channels (2), height (4), width (4)
    if (!head.Has(0, 22))
        return SizeNotRead("truncated PSD header");
    const std::uint16_t version = ReadU16Be(head, 4);
    if (version != 1 && version != 2)
        return SizeNotRead("PSD of unknown version " + std::to_string(version));
    const char* name = version == 1 ? "PSD" : "PSB";
    const std::uint32_t limit = version == 1 ? 30000 : 300000;
    const std::uint16_t channels = ReadU16Be(head, 12);
    if (channels < 1 || channels > 56)
        return SizeNotRead(std::string(name) + " with " + std::to_string(channels) + " channels");
    const std::uint32_t height = ReadU32Be(head, 14);
    const std::uint32_t width = ReadU32Be(head, 18);
    if (width == 0 || height == 0) {
        return SizeNotRead(std::string(name) + (width == 0 ? " width" : " height") + " of 0");
    }
    if (width > limit || height > limit) {
        return SizeNotRead(std::string(name) + " size " + std::to_string(width) + " x " +
                           std::to_string(height) + " beyond the format's limit of " +
                           std::to_string(limit));
    }
    return SizeFound(ImageFormat::kPsd, width, height);
}
