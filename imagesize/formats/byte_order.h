/*
 * Assembles integers from single bytes by shifting, so the result depends neither on the machine's
 * own byte order nor on how the offset is aligned. The Le readers take the first byte as the
 * lowest, the Be readers as the highest.
 */
#ifndef TOLVANE_IMAGESIZE_BYTE_ORDER_H
#define TOLVANE_IMAGESIZE_BYTE_ORDER_H

// Integers of either byte order read from a byte view. The caller checks that the
// bytes are there (ByteView::Has); these only assert it.

#include "imagesize/byte_source.h"

#include <cassert>
#include <cstddef>
#include <cstdint>

inline std::uint16_t ReadU16Le(ByteView bytes, std::size_t offset) {
    assert(bytes.Has(offset, 2));
    const std::uint8_t* p = bytes.data + offset;
    // Bytes 34 12 give 0x1234.
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

inline std::uint16_t ReadU16Be(ByteView bytes, std::size_t offset) {
    assert(bytes.Has(offset, 2));
    const std::uint8_t* p = bytes.data + offset;
    // The same bytes 34 12 give 0x3412 here.
    return static_cast<std::uint16_t>(p[0] << 8 | p[1]);
}

inline std::uint32_t ReadU24Le(ByteView bytes, std::size_t offset) {
    assert(bytes.Has(offset, 3));
    const std::uint8_t* p = bytes.data + offset;
    // The top eight bits stay 0, so the largest value is 16777215.
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16;
}

inline std::uint32_t ReadU32Le(ByteView bytes, std::size_t offset) {
    assert(bytes.Has(offset, 4));
    const std::uint8_t* p = bytes.data + offset;
    // Each byte is widened to unsigned before its shift; as an int, a last byte of 0x80 or more
    // would be shifted into the sign bit.
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

inline std::uint32_t ReadU32Be(ByteView bytes, std::size_t offset) {
    assert(bytes.Has(offset, 4));
    const std::uint8_t* p = bytes.data + offset;
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
}

// Two's complement, as BMP's and OpenEXR's signed fields are stored.
inline std::int32_t ReadI32Le(ByteView bytes, std::size_t offset) {
    // Four bytes of FF read as 4294967295 and become -1.
    return static_cast<std::int32_t>(ReadU32Le(bytes, offset));
}

#endif
