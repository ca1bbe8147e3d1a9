#include "imagesize/formats/ktx_dimensions.h"

#include "imagesize/formats/mip_chain.h"

#include <string>

ImageSizeResult KtxSize(ImageFormat format, const char* name, const KtxDimensions& dimensions) {
    const std::string prefix = name;
    if (dimensions.width == 0)
        return SizeNotRead(prefix + " width of 0");
    if (dimensions.height == 0 && dimensions.depth != 0)
        return SizeNotRead(prefix + " volume texture of height 0");
    if (dimensions.faces != 1 && dimensions.faces != 6)
        return SizeNotRead(prefix + " with " + std::to_string(dimensions.faces) +
                           " faces, not 1 or 6");
    // A height of 0 marks a one-dimensional texture: one row of `width` texels.
    const std::uint32_t rows = dimensions.height == 0 ? 1 : dimensions.height;
    ContainerFacts facts;
    // 0 asks the loader to make the levels; the file holds the full-size one only.
    facts.mipLevels = dimensions.levels == 0 ? 1 : dimensions.levels;
    const std::uint32_t slices = dimensions.depth == 0 ? 1 : dimensions.depth;
    if (facts.mipLevels > FullMipChainLevels(dimensions.width, rows, slices))
        return SizeNotRead(prefix + " with " + std::to_string(dimensions.levels) +
                           " mip levels, more than its size allows");
    facts.faces = dimensions.faces;
    facts.arrayLayers = dimensions.layers;
    facts.depth = dimensions.depth;
    return SizeFound(format, dimensions.width, rows, facts);
}
