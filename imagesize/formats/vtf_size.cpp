// VTF (Valve's texture format): "VTF\0", the version (major, minor), the header's size, the
// width and height (16-bit), flags, frames, ..., the mip count and, from version 7.2 on, the
// depth. Little-endian.

#include "imagesize/formats/byte_order.h"
#include "imagesize/formats/format_readers.h"
#include "imagesize/formats/mip_chain.h"

#include <string>

namespace {

constexpr std::uint32_t kEnvironmentMap = 0x4000; // the flag of a cube map
constexpr std::size_t kMipCount = 56;
constexpr std::size_t kDepth = 63;

} // namespace

ImageSizeResult ReadVtfSize(ByteView head) {
    if (!head.Has(0, 16))
        return SizeNotRead("truncated VTF header");
    const std::uint32_t major = ReadU32Le(head, 4);
    const std::uint32_t minor = ReadU32Le(head, 8);
    if (major != 7 || minor > 5)
        return SizeNotRead("VTF of unknown version " + std::to_string(major) + "." +
                           std::to_string(minor));
    const bool hasDepth = minor >= 2;
    // The header of 7.0 and 7.1 ends after the low-resolution image's size, padded to 64.
    const std::uint32_t headerSize = ReadU32Le(head, 12);
    if (headerSize < (hasDepth ? 80u : 64u))
        return SizeNotRead("VTF header size of " + std::to_string(headerSize) +
                           ", less than its version's fields");
    if (!head.Has(0, hasDepth ? kDepth + 2 : kMipCount + 1))
        return SizeNotRead("truncated VTF header");
    const unsigned width = ReadU16Le(head, 16);
    const unsigned height = ReadU16Le(head, 18);
    const std::uint32_t flags = ReadU32Le(head, 20);
    const unsigned frames = ReadU16Le(head, 24);
    const unsigned levels = head.data[kMipCount];
    const unsigned depth = hasDepth ? ReadU16Le(head, kDepth) : 1;
    // refused by SizeFound, with the reason every format gives for a size of 0
    if (width == 0 || height == 0)
        return SizeFound(ImageFormat::kVtf, width, height);
    if (frames == 0)
        return SizeNotRead("VTF frame count of 0");
    if (depth == 0)
        return SizeNotRead("VTF depth of 0");
    if (levels == 0)
        return SizeNotRead("VTF mip count of 0");
    if (levels > FullMipChainLevels(width, height, depth))
        return SizeNotRead("VTF with " + std::to_string(levels) +
                           " mip levels, more than its size allows");
    ContainerFacts facts;
    facts.mipLevels = levels;
    if ((flags & kEnvironmentMap) != 0)
        facts.faces = 6;
    // The frames of an animated texture are held side by side, as an array's layers are.
    if (frames > 1)
        facts.arrayLayers = frames;
    if (depth > 1)
        facts.depth = depth;
    return SizeFound(ImageFormat::kVtf, width, height, facts);
}
