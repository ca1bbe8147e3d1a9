// KTX 2: a 12-byte identifier, then little-endian fields: the Vulkan format, the type size,
// the size, the layers, the faces, the mip levels and the supercompression scheme.

#include "imagesize/byte_order.h"
#include "imagesize/format_readers.h"
#include "imagesize/mip_chain.h"

#include <string>

ImageSizeResult ReadKtx2Size(ByteView head) {
    // identifier (12), then nine fields of 4 bytes
    if (!head.Has(0, 48))
        return SizeNotRead("truncated KTX2 header");
    const std::uint32_t width = ReadU32Le(head, 20);
    const std::uint32_t height = ReadU32Le(head, 24);
    const std::uint32_t depth = ReadU32Le(head, 28);
    const std::uint32_t layers = ReadU32Le(head, 32);
    const std::uint32_t faces = ReadU32Le(head, 36);
    const std::uint32_t levels = ReadU32Le(head, 40);
    if (width == 0)
        return SizeNotRead("KTX2 width of 0");
    if (height == 0 && depth != 0)
        return SizeNotRead("KTX2 volume texture of height 0");
    if (faces != 1 && faces != 6)
        return SizeNotRead("KTX2 with " + std::to_string(faces) + " faces, not 1 or 6");
    // A height of 0 marks a one-dimensional texture: one row of `width` texels.
    const std::uint32_t rows = height == 0 ? 1 : height;
    ContainerFacts facts;
    // 0 asks the loader to make the levels; the file holds the full-size one only.
    facts.mipLevels = levels == 0 ? 1 : levels;
    if (facts.mipLevels > FullMipChainLevels(width, rows, depth == 0 ? 1 : depth))
        return SizeNotRead("KTX2 with " + std::to_string(levels) +
                           " mip levels, more than its size allows");
    facts.faces = faces;
    facts.arrayLayers = layers;
    facts.depth = depth;
    return SizeFound(ImageFormat::kKtx2, width, rows, facts);
}
