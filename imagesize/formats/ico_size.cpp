// ICO and CUR: a directory of images, each entry with its width and height (one byte each, 0
// meaning 256) and where its data lies. The largest image is the one reported; an image
// stored as PNG, which may exceed 256, is measured by that PNG's own header.

#include "imagesize/formats/byte_order.h"
#include "imagesize/file_bytes.h"
#include "imagesize/formats/format_readers.h"

#include <cstring>
#include <string>

namespace {

constexpr std::size_t kDirectoryStart = 6;
constexpr std::size_t kEntryBytes = 16;
// The signature, a chunk's length and type, the width and the height.
constexpr std::size_t kPngHeadBytes = 24;
constexpr std::size_t kPngSignatureBytes = 8;

const char* Name(bool cursor) {
    return cursor ? "CUR" : "ICO";
}

unsigned Side(std::uint8_t stored) {
    return stored == 0 ? 256 : stored;
}

// A directory entry as the format has it: data after the directory and, in an icon, planes
// 0 or 1 and a known bit count. A cursor has its hotspot there, which writers fill loosely.
bool IsSaneEntry(ByteView entry, bool cursor, std::uint64_t directoryEnd) {
    const std::uint16_t planesOrX = ReadU16Le(entry, 4);
    const std::uint16_t bitsOrY = ReadU16Le(entry, 6);
    const std::uint32_t size = ReadU32Le(entry, 8);
    const std::uint32_t offset = ReadU32Le(entry, 12);
    if (size == 0 || offset < directoryEnd)
        return false;
    if (cursor)
        return true;
    const bool knownBits = bitsOrY == 0 || bitsOrY == 1 || bitsOrY == 2 || bitsOrY == 4 ||
                           bitsOrY == 8 || bitsOrY == 16 || bitsOrY == 24 || bitsOrY == 32;
    return planesOrX <= 1 && knownBits;
}

} // namespace

bool LooksLikeIcon(ByteView head) {
    // reserved (2), type (2): 1 icon, 2 cursor, count (2), then the first entry
    if (!head.Has(0, kDirectoryStart + kEntryBytes))
        return false;
    const std::uint16_t type = ReadU16Le(head, 2);
    const std::uint16_t count = ReadU16Le(head, 4);
    if (ReadU16Le(head, 0) != 0 || (type != 1 && type != 2) || count == 0)
        return false;
    const ByteView first{head.data + kDirectoryStart, kEntryBytes};
    return IsSaneEntry(first, type == 2, kDirectoryStart + std::uint64_t{count} * kEntryBytes);
}

ImageSizeResult ReadIcoSize(ByteView head, ByteSource& file) {
    const bool cursor = ReadU16Le(head, 2) == 2;
    const std::uint16_t count = ReadU16Le(head, 4);
    const std::uint64_t directoryEnd = kDirectoryStart + std::uint64_t{count} * kEntryBytes;
    std::uint8_t entryBuffer[kEntryBytes];
    auto readEntry = [&](std::uint16_t i) {
        return FileBytes(head, file, kDirectoryStart + std::uint64_t{i} * kEntryBytes, entryBuffer,
                         kEntryBytes);
    };
    // The whole directory first, so that a file cut inside it says so.
    for (std::uint16_t i = 0; i < count; ++i) {
        const ByteView entry = readEntry(i);
        if (entry.size < kEntryBytes)
            return SizeNotRead(std::string("truncated ") + Name(cursor) + " directory");
        if (!IsSaneEntry(entry, cursor, directoryEnd))
            return SizeNotRead(std::string(Name(cursor)) + " directory entry " +
                               std::to_string(i + 1) + " not understood");
    }
    std::uint64_t bestWidth = 0;
    std::uint64_t bestHeight = 0;
    for (std::uint16_t i = 0; i < count; ++i) {
        const ByteView entry = readEntry(i);
        std::uint64_t width = Side(entry.data[0]);
        std::uint64_t height = Side(entry.data[1]);
        // Whether the image is a PNG decides which size counts: its start must be there.
        std::uint8_t pngBuffer[kPngHeadBytes];
        const ByteView png = FileBytes(head, file, ReadU32Le(entry, 12), pngBuffer, kPngHeadBytes);
        if (png.size < kPngSignatureBytes)
            return SizeNotRead(std::string("truncated ") + Name(cursor) + ": entry " +
                               std::to_string(i + 1) + "'s image is cut short");
        const std::uint32_t bmpHeaderSize = ReadU32Le(png, 0);
        const bool isPng = std::memcmp(png.data, "\x89PNG\r\n\x1a\n", kPngSignatureBytes) == 0;
        // The BMP form stores its info header without the file header: 40 bytes, or one of
        // the later versions' sizes.
        const bool isBmp = bmpHeaderSize == 40 || bmpHeaderSize == 108 || bmpHeaderSize == 124;
        if (!isPng && !isBmp)
            return SizeNotRead(std::string(Name(cursor)) + " entry " + std::to_string(i + 1) +
                               " holds neither a PNG nor a BMP image");
        if (isPng) {
            const ImageSizeResult inner = ReadPngSize(png);
            if (!inner.ok)
                return SizeNotRead(std::string(Name(cursor)) + " entry " + std::to_string(i + 1) +
                                   ": " + inner.error);
            width = inner.info.width;
            height = inner.info.height;
        }
        if (width * height > bestWidth * bestHeight) {
            bestWidth = width;
            bestHeight = height;
        }
    }
    ContainerFacts facts;
    facts.entries = count;
    return SizeFound(cursor ? ImageFormat::kCur : ImageFormat::kIco, bestWidth, bestHeight, facts);
}
