#ifndef TOLVANE_IMAGESIZE_IMAGE_FORMATS_H
#define TOLVANE_IMAGESIZE_IMAGE_FORMATS_H

// The one list of the formats the readers know: each one's name in reports and the file
// extensions its files go by. A folder walk takes a file by these extensions, so a format
// read here is never skipped there.

#include "imagesize/image_info.h"

#include <cstddef>
#include <string>
#include <string_view>

struct ImageFormatEntry {
    ImageFormat format;
    std::string_view name;       // in reports: "png", "jpeg", ...
    std::string_view extensions; // lower case, without the dot, separated by one space
};

inline constexpr ImageFormatEntry kImageFormats[] = {
    {ImageFormat::kPng, "png", "png"},
    {ImageFormat::kJpeg, "jpeg", "jpg jpeg jpe jfif"},
    {ImageFormat::kBmp, "bmp", "bmp"},
    {ImageFormat::kGif, "gif", "gif"},
    {ImageFormat::kTga, "tga", "tga"},
    {ImageFormat::kPsd, "psd", "psd psb"},
    {ImageFormat::kDds, "dds", "dds"},
    {ImageFormat::kKtx, "ktx", "ktx"},
    {ImageFormat::kKtx2, "ktx2", "ktx2"},
    {ImageFormat::kWebp, "webp", "webp"},
    {ImageFormat::kHdr, "hdr", "hdr"},
    {ImageFormat::kExr, "exr", "exr"},
    {ImageFormat::kPnm, "pnm", "pnm pbm pgm ppm pam"},
    {ImageFormat::kTiff, "tiff", "tif tiff"},
    {ImageFormat::kAseprite, "aseprite", "ase aseprite"},
    {ImageFormat::kIco, "ico", "ico"},
    {ImageFormat::kCur, "cur", "cur"},
    {ImageFormat::kQoi, "qoi", "qoi"},
    {ImageFormat::kAvif, "avif", "avif"},
    {ImageFormat::kHeif, "heif", "heic heif"},
    {ImageFormat::kJxl, "jxl", "jxl"},
    {ImageFormat::kAstc, "astc", "astc"},
    {ImageFormat::kPvr, "pvr", "pvr"},
    {ImageFormat::kPkm, "pkm", "pkm"},
    {ImageFormat::kVtf, "vtf", "vtf"},
};

// Calls visit(extension) for each of the entry's extensions, in the table's order.
template <typename Visit>
constexpr void ForEachExtension(const ImageFormatEntry& entry, Visit visit) {
    std::string_view rest = entry.extensions;
    while (!rest.empty()) {
        const std::size_t space = rest.find(' ');
        visit(rest.substr(0, space));
        rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    }
}

// The longest extension in the table: a longer one is no image's.
constexpr std::size_t LongestImageExtension() {
    std::size_t longest = 0;
    for (const ImageFormatEntry& entry : kImageFormats) {
        ForEachExtension(entry, [&longest](std::string_view extension) {
            if (extension.size() > longest)
                longest = extension.size();
        });
    }
    return longest;
}

// The table's extensions side by side, made when compiling: a folder walk looks up every
// file's extension, and splitting the table's lists each time cost more than the lookup.
constexpr std::size_t ImageExtensionCount() {
    std::size_t count = 0;
    for (const ImageFormatEntry& entry : kImageFormats)
        ForEachExtension(entry, [&count](std::string_view) { ++count; });
    return count;
}

struct ImageExtensionArray {
    std::string_view all[ImageExtensionCount()];
};

constexpr ImageExtensionArray MakeImageExtensionArray() {
    ImageExtensionArray extensions{};
    std::size_t next = 0;
    for (const ImageFormatEntry& entry : kImageFormats) {
        ForEachExtension(entry,
                         [&](std::string_view extension) { extensions.all[next++] = extension; });
    }
    return extensions;
}

inline constexpr ImageExtensionArray kImageExtensions = MakeImageExtensionArray();

// True when `lowered` (lower case, without the dot) is one of the table's extensions.
constexpr bool IsImageExtension(std::string_view lowered) {
    for (const std::string_view extension : kImageExtensions.all) {
        // The size and first letter rule out nearly all, without a call to compare.
        if (extension.size() == lowered.size() && extension[0] == lowered[0] &&
            extension == lowered)
            return true;
    }
    return false;
}

// Every extension of the table, each with its dot left off, joined by ", " and a final
// " or ": "png, jpg, jpeg, ... or vtf".
std::string ImageExtensionList();

#endif
