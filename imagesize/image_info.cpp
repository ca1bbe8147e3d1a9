#include "imagesize/image_info.h"

#include <utility>

const char* ImageFormatName(ImageFormat format) {
    switch (format) {
    case ImageFormat::kPng:
        return "png";
    case ImageFormat::kJpeg:
        return "jpeg";
    case ImageFormat::kBmp:
        return "bmp";
    case ImageFormat::kGif:
        return "gif";
    case ImageFormat::kTga:
        return "tga";
    case ImageFormat::kPsd:
        return "psd";
    case ImageFormat::kDds:
        return "dds";
    case ImageFormat::kKtx:
        return "ktx";
    case ImageFormat::kKtx2:
        return "ktx2";
    case ImageFormat::kWebp:
        return "webp";
    case ImageFormat::kHdr:
        return "hdr";
    case ImageFormat::kExr:
        return "exr";
    case ImageFormat::kPnm:
        return "pnm";
    case ImageFormat::kTiff:
        return "tiff";
    case ImageFormat::kAseprite:
        return "aseprite";
    case ImageFormat::kIco:
        return "ico";
    case ImageFormat::kCur:
        return "cur";
    case ImageFormat::kAvif:
        return "avif";
    case ImageFormat::kHeif:
        return "heif";
    case ImageFormat::kJxl:
        return "jxl";
    case ImageFormat::kQoi:
        return "qoi";
    case ImageFormat::kAstc:
        return "astc";
    case ImageFormat::kPvr:
        return "pvr";
    case ImageFormat::kPkm:
        return "pkm";
    case ImageFormat::kVtf:
        return "vtf";
    }
    return "unknown";
}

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
    ImageSizeResult result;
    result.error = std::move(reason);
    return result;
}
