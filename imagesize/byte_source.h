#ifndef TOLVANE_IMAGESIZE_BYTE_SOURCE_H
#define TOLVANE_IMAGESIZE_BYTE_SOURCE_H

// The bytes of one file as the size readers see them. A reader gets the file's first bytes
// at once (ByteView) and asks the ByteSource for more only where its format needs it, as
// JPEG's segments and EXR's header attributes do.

#include <cstddef>
#include <cstdint>

struct ByteView {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;

    // True when the view holds `count` bytes from `offset` on, without overflow.
    bool Has(std::size_t offset, std::size_t count) const {
        return offset <= size && count <= size - offset;
    }
};

class ByteSource {
public:
    virtual ~ByteSource() = default;

    // Copies up to `size` bytes from `offset` into `buffer` and returns how many it
    // copied: fewer than asked only at the end of the file or on a read error.
    virtual std::size_t ReadAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t size) = 0;
};

// A file held in memory: the tests' and the fuzzer's source.
class MemoryByteSource : public ByteSource {
public:
    explicit MemoryByteSource(ByteView bytes) : m_bytes(bytes) {}

    std::size_t ReadAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t size) override;

private:
    ByteView m_bytes;
};

#endif
