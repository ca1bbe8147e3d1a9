// ASTC (.astc): a magic number, the block footprint in texels, then the image's width,
// height and depth in texels, 24-bit little-endian each.

#include "imagesize/formats/byte_order.h"
#include "imagesize/formats/format_readers.h"

namespace {

struct Footprint {
    unsigned x, y, z;
};

// The footprints ASTC defines: 2D blocks have a depth of 1.
constexpr Footprint kFootprints[] = {
    {4, 4, 1},  {5, 4, 1},  {5, 5, 1},  {6, 5, 1},   {6, 6, 1},   {8, 5, 1},   {8, 6, 1}, {8, 8, 1},
    {10, 5, 1}, {10, 6, 1}, {10, 8, 1}, {10, 10, 1}, {12, 10, 1}, {12, 12, 1}, {3, 3, 3}, {4, 3, 3},
    {4, 4, 3},  {4, 4, 4},  {5, 4, 4},  {5, 5, 4},   {5, 5, 5},   {6, 5, 5},   {6, 6, 5}, {6, 6, 6},
};

bool IsFootprint(unsigned x, unsigned y, unsigned z) {
    for (const Footprint& footprint : kFootprints) {
        if (footprint.x == x && footprint.y == y && footprint.z == z)
            return true;
    }
    return false;
}

} // namespace

ImageSizeResult ReadAstcSize(ByteView head) {
    // magic (4), block x, y, z (1 each), width, height, depth (3 each)
    if (!head.Has(0, 16))
        return SizeNotRead("truncated ASTC header");
    if (!IsFootprint(head.data[4], head.data[5], head.data[6]))
        return SizeNotRead("ASTC block footprint the format does not define");
    const std::uint32_t width = ReadU24Le(head, 7);
    const std::uint32_t height = ReadU24Le(head, 10);
    const std::uint32_t depth = ReadU24Le(head, 13);
    if (depth == 0)
        return SizeNotRead("ASTC depth of 0");
    ContainerFacts facts;
    if (depth > 1)
        facts.depth = depth;
    return SizeFound(ImageFormat::kAstc, width, height, facts);
}
