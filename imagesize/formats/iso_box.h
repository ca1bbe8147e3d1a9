#ifndef TOLVANE_IMAGESIZE_ISO_BOX_H
#define TOLVANE_IMAGESIZE_ISO_BOX_H

// The boxes of the ISO base media file format, as HEIF, AVIF and the JPEG XL container nest
// them: a 32-bit size and a type, a 64-bit size after the type when the first is 1, a size
// of 0 for a box that runs to the end of the one that holds it (or of the file).

#include "imagesize/byte_source.h"

#include <cstdint>
#include <cstring>
#include <limits>

// Where the box that holds every box ends when the file's own end is not known.
constexpr std::uint64_t kEndOfFile = std::numeric_limits<std::uint64_t>::max();

struct IsoBox {
    char type[4] = {};
    std::uint64_t start = 0;   // the box's first byte
    std::uint64_t content = 0; // the first byte after its header
    std::uint64_t end = 0;     // one past its last byte, or the end of its parent's

    bool Is(const char* name) const { return std::memcmp(type, name, 4) == 0; }
};

enum class BoxHeader {
    kRead,
    kTruncated,     // the file ends inside the header
    kTooSmall,      // a size smaller than the header itself
    kPastItsParent, // a size that runs beyond the box that holds it
};

// Reads the header of the box at `offset` inside a box that ends at `parentEnd`.
BoxHeader ReadBoxHeader(ByteView head, ByteSource& file, std::uint64_t offset,
                        std::uint64_t parentEnd, IsoBox& box);

#endif
