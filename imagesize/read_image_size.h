#ifndef TOLVANE_IMAGESIZE_READ_IMAGE_SIZE_H
#define TOLVANE_IMAGESIZE_READ_IMAGE_SIZE_H

// Chooses the reader by the file's first bytes, never by its name, and asks it for the
// image's size. TGA, which has no signature, is the one exception: it is read when no
// signature matches and the file's name says .tga, and then before the formats whose
// signatures are weak (ICO and CUR, Aseprite), which a TGA header can pass for.

#include "imagesize/byte_source.h"
#include "imagesize/image_info.h"

#include <cstddef>

// How many bytes of a file the readers get at once; one read of this many bytes answers
// every format but JPEG, EXR and the ISO-box formats (HEIF, AVIF, JPEG XL in boxes), whose
// headers can run longer.
constexpr std::size_t kHeadBytes = 4096;

// head: the file's first min(kHeadBytes, file size) bytes; file: the whole file.
ImageSizeResult ReadImageSize(ByteView head, ByteSource& file, bool nameSaysTga);

#endif
