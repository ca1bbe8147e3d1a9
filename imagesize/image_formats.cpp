#include "imagesize/image_formats.h"

const char* ImageFormatName(ImageFormat format) {
    for (const ImageFormatEntry& entry : kImageFormats) {
        // Every name in the table is a literal, so its view ends at a terminating zero.
        if (entry.format == format)
            return entry.name.data();
    }
    return "unknown";
}

std::string ImageExtensionList() {
    std::string list;
    std::size_t left = 0;
    for (const ImageFormatEntry& entry : kImageFormats)
        ForEachExtension(entry, [&left](std::string_view) { ++left; });
    for (const ImageFormatEntry& entry : kImageFormats) {
        ForEachExtension(entry, [&](std::string_view extension) {
            list += extension;
            --left;
            if (left > 1)
                list += ", ";
            else if (left == 1)
                list += " or ";
        });
    }
    return list;
}
