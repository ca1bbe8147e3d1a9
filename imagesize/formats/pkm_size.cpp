// PKM (ETC1 "PKM 10" and ETC2 "PKM 20"): the magic and version, the data type, then the size
// padded to whole 4 x 4 blocks and the image's own size, big-endian 16-bit fields.

#include "imagesize/formats/byte_order.h"
#include "imagesize/formats/format_readers.h"

#include <cstring>
#include <string>

namespace {

// ETC1 RGB up to ETC2's signed RG: the types the tools that write PKM files define.
constexpr unsigned kLastDataType = 8;

unsigned WholeBlocks(unsigned size) {
    return (size + 3) / 4 * 4;
}

} // namespace

ImageSizeResult ReadPkmSize(ByteView head) {
    // "PKM " (4), version (2), data type, padded width, padded height, width, height (2 each)
    if (!head.Has(0, 16))
        return SizeNotRead("truncated PKM header");
    const bool etc1 = std::memcmp(head.data + 4, "10", 2) == 0;
    if (!etc1 && std::memcmp(head.data + 4, "20", 2) != 0)
        return SizeNotRead("PKM of a version other than 1.0 or 2.0");
    const unsigned dataType = ReadU16Be(head, 6);
    if (dataType > (etc1 ? 0 : kLastDataType))
        return SizeNotRead("PKM of unknown data type " + std::to_string(dataType));
    const unsigned paddedWidth = ReadU16Be(head, 8);
    const unsigned paddedHeight = ReadU16Be(head, 10);
    const unsigned width = ReadU16Be(head, 12);
    const unsigned height = ReadU16Be(head, 14);
    if (paddedWidth != WholeBlocks(width) || paddedHeight != WholeBlocks(height))
        return SizeNotRead("PKM padded size that is not its size in whole 4 x 4 blocks");
    return SizeFound(ImageFormat::kPkm, width, height);
}
