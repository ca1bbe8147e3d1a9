// KTX 1: a 12-byte identifier, an endianness field that tells the byte order of every field
// after it, then the GL format, the size, the array elements, the faces and the mip levels.

#include "imagesize/formats/byte_order.h"
#include "imagesize/formats/format_readers.h"
#include "imagesize/formats/ktx_dimensions.h"

namespace {

constexpr std::uint32_t kEndianness = 0x04030201;

} // namespace

ImageSizeResult ReadKtxSize(ByteView head) {
    // identifier (12), endianness, five GL fields, width, height, depth, array elements,
    // faces, mip levels, key and value bytes: 13 fields of 4 bytes
    if (!head.Has(0, 64))
        return SizeNotRead("truncated KTX header");
    bool bigEndian = false;
    if (ReadU32Le(head, 12) != kEndianness) {
        if (ReadU32Be(head, 12) != kEndianness)
            return SizeNotRead("KTX endianness field of neither byte order");
        bigEndian = true;
    }
    auto field = [&](std::size_t offset) {
        return bigEndian ? ReadU32Be(head, offset) : ReadU32Le(head, offset);
    };
    KtxDimensions dimensions;
    dimensions.width = field(36);
    dimensions.height = field(40);
    dimensions.depth = field(44);
    dimensions.layers = field(48);
    dimensions.faces = field(52);
    dimensions.levels = field(56);
    return KtxSize(ImageFormat::kKtx, "KTX", dimensions);
}
