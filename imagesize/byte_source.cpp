/*
 * Serves reads from memory, cut short at its end.
 */
#include "imagesize/byte_source.h"

#include <cstring>

std::size_t MemoryByteSource::ReadAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t size) {
    if (offset >= m_bytes.size)
        return 0;
    const auto start = static_cast<std::size_t>(offset);
    // Subtracting cannot overflow: 5 bytes asked at 8 of 10 give 2.
    const std::size_t count = size < m_bytes.size - start ? size : m_bytes.size - start;
    if (count > 0)
        std::memcpy(buffer, m_bytes.data + start, count);
    return count;
}
