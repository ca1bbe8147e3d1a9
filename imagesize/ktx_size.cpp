// KTX 1: a 12-byte identifier, an endianness field that tells the byte order of every field
// after it, then the GL format, the size, the array elements, the faces and the mip levels.

#include "imagesize/byte_order.h"
#include "imagesize/format_readers.h"
#include "imagesize/mip_chain.h"

#include <string>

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
    const std::uint32_t width = field(36);
    const std::uint32_t height = field(40);
    const std::uint32_t depth = field(44);
    const std::uint32_t arrayElements = field(48);
    const std::uint32_t faces = field(52);
    const std::uint32_t mipLevels = field(56);
    if (width == 0)
        return SizeNotRead("KTX width of 0");
    if (height == 0 && depth != 0)
        return SizeNotRead("KTX volume texture of height 0");
    if (faces != 1 && faces != 6)
        return SizeNotRead("KTX with " + std::to_string(faces) + " faces, not 1 or 6");
    // A height of 0 marks a one-dimensional texture: one row of `width` texels.
    const std::uint32_t rows = height == 0 ? 1 : height;
    ContainerFacts facts;
    // 0 asks the loader to make the levels; the file holds the full-size one only.
    facts.mipLevels = mipLevels == 0 ? 1 : mipLevels;
    if (facts.mipLevels > FullMipChainLevels(width, rows, depth == 0 ? 1 : depth))
        return SizeNotRead("KTX with " + std::to_string(mipLevels) +
                           " mip levels, more than its size allows");
    facts.faces = faces;
    facts.arrayLayers = arrayElements;
    facts.depth = depth;
    return SizeFound(ImageFormat::kKtx, width, rows, facts);
}
