#ifndef TOLVANE_IMAGESIZE_FILE_BYTES_H
#define TOLVANE_IMAGESIZE_FILE_BYTES_H

// A few bytes anywhere in the file, for the readers that walk a header longer than the
// head (JPEG's segments, EXR's attributes, ISO boxes): taken from the head where it holds
// them, read from the file otherwise.

#include "imagesize/byte_source.h"

#include <cstddef>
#include <cstdint>

// The file's bytes from `offset` on, `size` of them or fewer where the file ends first.
// The view points into the head when the head holds them all, else into `buffer`, which
// must hold `size` bytes.
ByteView FileBytes(ByteView head, ByteSource& file, std::uint64_t offset, std::uint8_t* buffer,
                   std::size_t size);

#endif
