#ifndef TOLVANE_IMAGESIZE_READ_IMAGE_SIZE_H
#define TOLVANE_IMAGESIZE_READ_IMAGE_SIZE_H

// Chooses the reader by the file's first bytes, never by its name, and asks it for the
// image's size. TGA, which has no signature, is the one exception: it is read when no
// signature matches and the file's name says .tga, and then before the formats whose
// signatures are weak (ICO and CUR, Aseprite), which a TGA header can pass for.

#include "imagesize/byte_source.h"
#include "imagesize/image_info.h"

#include <cstddef>

// How many bytes of a file the readers get at once. One read of this many bytes answers
// every format whose header has a fixed place; JPEG's segments, EXR's attributes, TIFF's
// directories, ISO boxes (HEIF, AVIF, JPEG XL) and icon directories can run longer and are
// read further where they do. Not more: over a folder of images, copying a 4 KiB head cost
// a sixth of the time, and a header that one KiB does not hold rarely fits in four.
constexpr std::size_t kHeadBytes = 1024;

// head: the file's first bytes, at least min(kHeadBytes, file size) of them; the answer does
// not depend on how many more. file: the whole file.
ImageSizeResult ReadImageSize(ByteView head, ByteSource& file, bool nameSaysTga);

#endif
