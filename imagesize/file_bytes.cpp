/*
 * Serves a read from the head or the file.
 */
#include "imagesize/file_bytes.h"

#include <cassert>

ByteView FileBytes(ByteView head, ByteSource& file, std::uint64_t offset, std::uint8_t* buffer,
                   std::size_t size) {
    assert(buffer != nullptr || size == 0);
    // The offset is compared in 64 bits first, so narrowing it loses nothing.
    if (offset <= head.size && head.Has(static_cast<std::size_t>(offset), size))
        return ByteView{head.data + offset, size};
    return ByteView{buffer, file.ReadAt(offset, buffer, size)};
}
