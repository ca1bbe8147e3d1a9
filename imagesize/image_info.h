#ifndef TOLVANE_IMAGESIZE_IMAGE_INFO_H
#define TOLVANE_IMAGESIZE_IMAGE_INFO_H

// What reading an image file's header tells: its format, its size in pixels and the facts
// a texture container states beside it, or why the file gives no size.

#include <cstdint>
#include <string>

enum class ImageFormat {
    kPng,
    kJpeg,
    kBmp,
    kGif,
    kTga,
    kPsd,
    kDds,
    kKtx,
    kKtx2,
    kWebp,
    kHdr,
    kExr,
    kPnm,
    kTiff,
    kAseprite,
    kIco,
    kCur,
    kAvif,
    kHeif,
    kJxl,
    kQoi,
    kAstc,
    kPvr,
    kPkm,
    kVtf
};

// The format's name in reports: "png", "jpeg", "bmp", ... "vtf".
const char* ImageFormatName(ImageFormat format);

// Facts a texture container states about the image; zero where the file states none.
struct ContainerFacts {
    std::uint32_t mipLevels = 0;   // levels in the file, counting the full-size one
    std::uint32_t faces = 0;       // 6 for a cube map
    std::uint32_t arrayLayers = 0; // layers of a texture array
    std::uint32_t depth = 0;       // slices of a volume texture
    std::uint32_t pages = 0;       // images in a multi-page file (TIFF), the first one's size read
    std::uint32_t entries = 0;     // images in an icon file (ICO, CUR), the largest one's size read
    // The page after which a multi-page file's chain of pages breaks (loops, or leads out of the
    // file), the pages before it counted; 0 when the chain is whole.
    std::uint32_t chainBrokenAfter = 0;
};

struct ImageInfo {
    ImageFormat format = ImageFormat::kPng;
    std::uint64_t width = 0;  // pixels, never 0 in a result that was read
    std::uint64_t height = 0; // pixels, never 0 in a result that was read
    ContainerFacts facts;
};

// Either the image's size (ok) or the reason there is none, a lower-case phrase such as
// "truncated PNG header" or "not an image format this program reads".
struct ImageSizeResult {
    bool ok = false;
    ImageInfo info;
    std::string error;
};

// A result that was read. A width or height of zero is refused here, for every format, as
// "the header gives a width of 0".
ImageSizeResult SizeFound(ImageFormat format, std::uint64_t width, std::uint64_t height,
                          ContainerFacts facts = {});

// A result that gives no size, with its reason.
ImageSizeResult SizeNotRead(std::string reason);

#endif
