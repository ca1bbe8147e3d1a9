/*
 * Builds the result a reader hands back, setting ok only once both sides are known to be non-zero.
 */
#include "imagesize/image_info.h"

#include <utility>

ImageSizeResult SizeFound(ImageFormat format, std::uint64_t width, std::uint64_t height,
                          ContainerFacts facts) {
    if (width == 0)
        return SizeNotRead("the header gives a width of 0");
    if (height == 0)
        return SizeNotRead("the header gives a height of 0");
    ImageSizeResult result;
    result.ok = true;
    result.info.format = format;
    result.info.width = width;
    result.info.height = height;
    result.info.facts = facts;
    return result;
}

ImageSizeResult SizeNotRead(std::string reason) {
    // ok and info keep their defaults here, so error is the field that carries meaning.
    ImageSizeResult result;
    result.error = std::move(reason);
    return result;
}
