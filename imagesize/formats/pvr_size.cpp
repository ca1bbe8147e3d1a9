// PowerVR 3 (.pvr): a version field whose byte order is that of every field after it, flags,
// the pixel format, then the height, width, depth, surfaces (array layers), faces and mip
// levels.

#include "imagesize/formats/byte_order.h"
#include "imagesize/formats/format_readers.h"
#include "imagesize/formats/mip_chain.h"

#include <string>

namespace {

constexpr std::uint32_t kVersion = 0x03525650; // "PVR\3" in little-endian order

} // namespace

ImageSizeResult ReadPvrSize(ByteView head) {
    // version, flags, pixel format (8), colour space, channel type, height, width, depth,
    // surfaces, faces, mip levels, metadata size
    if (!head.Has(0, 52))
        return SizeNotRead("truncated PVR header");
    const bool bigEndian = ReadU32Le(head, 0) != kVersion;
    auto field = [&](std::size_t offset) {
        return bigEndian ? ReadU32Be(head, offset) : ReadU32Le(head, offset);
    };
    const std::uint32_t height = field(24);
    const std::uint32_t width = field(28);
    const std::uint32_t depth = field(32);
    const std::uint32_t surfaces = field(36);
    const std::uint32_t faces = field(40);
    const std::uint32_t levels = field(44);
    // refused by SizeFound, with the reason every format gives for a size of 0
    if (width == 0 || height == 0)
        return SizeFound(ImageFormat::kPvr, width, height);
    if (depth == 0)
        return SizeNotRead("PVR depth of 0");
    if (surfaces == 0)
        return SizeNotRead("PVR surface count of 0");
    if (faces != 1 && faces != 6)
        return SizeNotRead("PVR with " + std::to_string(faces) + " faces, not 1 or 6");
    if (levels == 0)
        return SizeNotRead("PVR mip count of 0");
    if (levels > FullMipChainLevels(width, height, depth))
        return SizeNotRead("PVR with " + std::to_string(levels) +
                           " mip levels, more than its size allows");
    ContainerFacts facts;
    facts.mipLevels = levels;
    facts.faces = faces;
    facts.arrayLayers = surfaces;
    facts.depth = depth;
    return SizeFound(ImageFormat::kPvr, width, height, facts);
}
