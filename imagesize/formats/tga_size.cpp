// TGA: an 18-byte header and no signature. Only files named .tga come here, and only when
// their header holds together, so that another file's bytes are not taken for a size.

#include "imagesize/formats/byte_order.h"
#include "imagesize/formats/format_readers.h"

#include <cassert>

namespace {

enum TgaImageType : std::uint8_t {
    kColorMapped = 1,
    kTrueColor = 2,
    kGrayscale = 3,
    kColorMappedRle = 9,
    kTrueColorRle = 10,
    kGrayscaleRle = 11
};

bool PixelDepthFits(std::uint8_t imageType, std::uint8_t depth) {
    switch (imageType) {
    case kColorMapped:
    case kColorMappedRle:
        return depth == 8 || depth == 16; // indices into the colour map
    case kTrueColor:
    case kTrueColorRle:
        return depth == 15 || depth == 16 || depth == 24 || depth == 32;
    case kGrayscale:
    case kGrayscaleRle:
        return depth == 8 || depth == 16; // grey, or grey and alpha
    default:
        return false;
    }
}

bool ColorMapFits(ByteView head) {
    assert(head.Has(0, 8));
    const std::uint8_t colorMapType = head.data[1];
    const std::uint8_t imageType = head.data[2];
    const std::uint16_t firstEntry = ReadU16Le(head, 3);
    const std::uint16_t entries = ReadU16Le(head, 5);
    const std::uint8_t entryBits = head.data[7];
    const bool mapped = imageType == kColorMapped || imageType == kColorMappedRle;
    if (colorMapType == 0)
        return !mapped && entries == 0;
    // A colour map the pixels may not even use must still be well formed.
    return entries > 0 && firstEntry + entries <= 65536 &&
           (entryBits == 15 || entryBits == 16 || entryBits == 24 || entryBits == 32);
}

} // namespace

ImageSizeResult ReadTgaSize(ByteView head) {
    constexpr std::size_t kHeaderSize = 18;
    if (!head.Has(0, kHeaderSize))
        return SizeNotRead("truncated TGA header");
    const std::uint8_t colorMapType = head.data[1];
    const std::uint8_t imageType = head.data[2];
    const std::uint8_t pixelDepth = head.data[16];
    if (colorMapType > 1 || !ColorMapFits(head) || !PixelDepthFits(imageType, pixelDepth))
        return SizeNotRead("not a valid TGA header");
    const std::uint16_t width = ReadU16Le(head, 12);
    const std::uint16_t height = ReadU16Le(head, 14);
    if (width == 0)
        return SizeNotRead("TGA width of 0");
    if (height == 0)
        return SizeNotRead("TGA height of 0");
    return SizeFound(ImageFormat::kTga, width, height);
}
