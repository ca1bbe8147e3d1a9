#ifndef TOLVANE_REPORT_CAPPED_SIZE_H
#define TOLVANE_REPORT_CAPPED_SIZE_H

// The size an image keeps when an engine may load no side longer than a cap: as it drops
// the top mip levels, both sides are halved together until the longer fits.

#include <cstdint>

struct PixelSize {
    std::uint64_t width = 0;
    std::uint64_t height = 0;
};

// Each side halved, rounding down and never below 1, until the longer is at most maxSide
// (which is at least 1); a size already within it is kept.
PixelSize CappedSize(PixelSize size, std::uint64_t maxSide);

#endif
