#ifndef TOLVANE_IMAGESIZE_KTX_DIMENSIONS_H
#define TOLVANE_IMAGESIZE_KTX_DIMENSIONS_H

// KTX and KTX2 state a texture's shape in the same fields with the same meanings; the checks
// of those fields and what they tell are shared here.

#include "imagesize/image_info.h"

#include <cstdint>

struct KtxDimensions {
    std::uint32_t width = 0;
    std::uint32_t height = 0; // 0 for a one-dimensional texture
    std::uint32_t depth = 0;  // 0 unless a volume texture
    std::uint32_t layers = 0; // 0 unless an array texture
    std::uint32_t faces = 0;  // 1, or 6 for a cube map
    std::uint32_t levels = 0; // 0 asks the loader to make the mip levels
};

// The size and facts of a KTX or KTX2 file (`name` begins each error), or why the fields
// contradict each other.
ImageSizeResult KtxSize(ImageFormat format, const char* name, const KtxDimensions& dimensions);

#endif
