#ifndef TOLVANE_IMAGESIZE_MIP_CHAIN_H
#define TOLVANE_IMAGESIZE_MIP_CHAIN_H

// How many mip levels an image of a given size can have, for the texture containers that
// state a count: a larger count than this is a broken header, not a longer chain.

#include <cstdint>

// Levels from the full size down to 1 x 1 x 1, halving each side and rounding down.
inline std::uint32_t FullMipChainLevels(std::uint64_t width, std::uint64_t height,
                                        std::uint64_t depth) {
    std::uint64_t largest = width > height ? width : height;
    largest = largest > depth ? largest : depth;
    std::uint32_t levels = 1;
    while (largest > 1) {
        largest /= 2;
        ++levels;
    }
    return levels;
}

#endif
