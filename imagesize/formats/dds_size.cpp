// DDS: "DDS ", a 124-byte header and, when its pixel format says "DX10", a 20-byte extended
// header. Beside the size they state the mip levels, cube faces, array layers and depth.

#include "imagesize/formats/byte_order.h"
#include "imagesize/formats/format_readers.h"
#include "imagesize/formats/mip_chain.h"

#include <cstring>
#include <string>

namespace {

constexpr std::size_t kHeaderEnd = 4 + 124;
constexpr std::size_t kExtendedHeaderEnd = kHeaderEnd + 20;

// header flags
constexpr std::uint32_t kHasMipMapCount = 0x20000;
// pixel format flags
constexpr std::uint32_t kHasFourCc = 0x4;
// caps2
constexpr std::uint32_t kCubeMap = 0x200;
constexpr std::uint32_t kCubeFaces = 0xFC00; // +X, -X, +Y, -Y, +Z, -Z
constexpr std::uint32_t kVolume = 0x200000;
// the extended header's resource dimensions and flags
constexpr std::uint32_t kTexture1d = 2;
constexpr std::uint32_t kTexture3d = 4;
constexpr std::uint32_t kTextureCube = 0x4;

std::uint32_t CountBits(std::uint32_t bits) {
    std::uint32_t count = 0;
    for (; bits != 0; bits &= bits - 1)
        ++count;
    return count;
}

} // namespace

ImageSizeResult ReadDdsSize(ByteView head) {
    if (!head.Has(0, 8))
        return SizeNotRead("truncated DDS header");
    const std::uint32_t headerSize = ReadU32Le(head, 4);
    if (headerSize != 124)
        return SizeNotRead("DDS header size of " + std::to_string(headerSize) + ", not 124");
    if (!head.Has(0, kHeaderEnd))
        return SizeNotRead("truncated DDS header");
    const std::uint32_t flags = ReadU32Le(head, 8);
    const std::uint32_t height = ReadU32Le(head, 12);
    const std::uint32_t width = ReadU32Le(head, 16);
    const std::uint32_t depth = ReadU32Le(head, 24);
    const std::uint32_t mipMapCount = ReadU32Le(head, 28);
    const std::uint32_t pixelFlags = ReadU32Le(head, 80);
    const std::uint32_t caps2 = ReadU32Le(head, 112);
    if (width == 0)
        return SizeNotRead("DDS width of 0");
    if (height == 0)
        return SizeNotRead("DDS height of 0");

    ContainerFacts facts;
    bool volume = (caps2 & kVolume) != 0;
    if ((pixelFlags & kHasFourCc) != 0 && std::memcmp(head.data + 84, "DX10", 4) == 0) {
        if (!head.Has(0, kExtendedHeaderEnd))
            return SizeNotRead("truncated DDS extended header");
        const std::uint32_t dimension = ReadU32Le(head, 132);
        const std::uint32_t miscFlags = ReadU32Le(head, 136);
        const std::uint32_t arraySize = ReadU32Le(head, 140);
        if (dimension < kTexture1d || dimension > kTexture3d)
            return SizeNotRead("DDS of unknown resource dimension " + std::to_string(dimension));
        if (arraySize == 0)
            return SizeNotRead("DDS array size of 0");
        volume = dimension == kTexture3d;
        facts.arrayLayers = arraySize;
        facts.faces = (miscFlags & kTextureCube) != 0 ? 6 : 0;
    } else if ((caps2 & kCubeMap) != 0) {
        facts.faces = CountBits(caps2 & kCubeFaces);
        if (facts.faces == 0)
            return SizeNotRead("DDS cube map without faces");
    }
    if (volume) {
        if (depth == 0)
            return SizeNotRead("DDS volume texture of depth 0");
        if (facts.faces != 0)
            return SizeNotRead("DDS volume texture marked as a cube map");
        facts.depth = depth;
    }
    // The count is taken whenever it says more than one level, flag or not, as Direct3D's
    // own loaders (DDSTextureLoader, DirectXTex) take it: many writers leave the flag out.
    // With the flag, a count of 1 is stated and kept.
    const bool stated = (flags & kHasMipMapCount) != 0 ? mipMapCount != 0 : mipMapCount > 1;
    if (stated) {
        if (mipMapCount > FullMipChainLevels(width, height, volume ? depth : 1))
            return SizeNotRead("DDS with " + std::to_string(mipMapCount) +
                               " mip levels, more than its size allows");
        facts.mipLevels = mipMapCount;
    }
    return SizeFound(ImageFormat::kDds, width, height, facts);
}
