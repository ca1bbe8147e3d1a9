// TIFF and BigTIFF, in either byte order: the first page's ImageWidth and ImageLength, and the
// number of pages in the chain of image file directories (IFDs). The first IFD may lie
// anywhere in the file; it and each later one's entry count and link are read where they are.
// A chain of pages that breaks after the first page is noted, not refused.

#include "imagesize/file_bytes.h"
#include "imagesize/formats/format_readers.h"

#include <string>
#include <unordered_set>

namespace {

constexpr std::uint16_t kImageWidth = 256;
constexpr std::uint16_t kImageLength = 257;
constexpr std::uint16_t kShort = 3;
constexpr std::uint16_t kLong = 4;
constexpr std::uint16_t kLong8 = 16;

// Multi-page scans run to hundreds of pages; a longer chain is a broken file, and each page
// costs two reads.
constexpr std::uint32_t kPageLimit = 65536;

constexpr std::uint64_t kFarthestOffset = std::uint64_t{1} << 48;

// Entries are read this many bytes at a time: a whole number of classic (12-byte) and BigTIFF
// (20-byte) entries.
constexpr std::size_t kEntryChunk = 4080;

struct Layout {
    bool bigEndian;
    bool big;                  // BigTIFF: 8-byte counts and offsets
    std::size_t countBytes;    // of an IFD's entry count
    std::size_t entryBytes;    // of one entry
    std::size_t offsetBytes;   // of an offset, the link to the next IFD among them
    std::uint64_t headerBytes; // the file header, which no IFD may overlap
};

std::uint64_t ReadUnsigned(const Layout& layout, const std::uint8_t* bytes, std::size_t size) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const std::size_t at = layout.bigEndian ? i : size - 1 - i;
        value = value << 8 | bytes[at];
    }
    return value;
}

// A number of `size` bytes at `offset`, or false where the file ends first.
bool ReadNumber(const Layout& layout, ByteView head, ByteSource& file, std::uint64_t offset,
                std::size_t size, std::uint64_t& value) {
    std::uint8_t buffer[8];
    const ByteView bytes = FileBytes(head, file, offset, buffer, size);
    if (bytes.size < size)
        return false;
    value = ReadUnsigned(layout, bytes.data, size);
    return true;
}

// True when the file holds every byte before `end`.
bool FileHolds(ByteView head, ByteSource& file, std::uint64_t end) {
    std::uint8_t last = 0;
    return end == 0 || FileBytes(head, file, end - 1, &last, 1).size == 1;
}

ImageSizeResult Truncated() {
    return SizeNotRead("truncated TIFF: an image file directory runs past the end of the file");
}

struct Dimension {
    bool found = false;
    std::uint64_t value = 0;
};

// One ImageWidth or ImageLength entry's value: a single SHORT or LONG, or LONG8 in BigTIFF,
// held in the entry itself, of 32 bits at most.
std::string ReadDimension(const Layout& layout, const std::uint8_t* entry, const char* name,
                          Dimension& dimension) {
    if (dimension.found)
        return std::string("TIFF first page with two ") + name + " entries";
    const auto type = static_cast<std::uint16_t>(ReadUnsigned(layout, entry + 2, 2));
    const std::uint64_t count = ReadUnsigned(layout, entry + 4, layout.offsetBytes);
    const std::uint8_t* value = entry + 4 + layout.offsetBytes;
    if (count != 1)
        return std::string("TIFF ") + name + " of " + std::to_string(count) + " values";
    if (type == kShort)
        dimension.value = ReadUnsigned(layout, value, 2);
    else if (type == kLong)
        dimension.value = ReadUnsigned(layout, value, 4);
    else if (type == kLong8 && layout.big)
        dimension.value = ReadUnsigned(layout, value, 8);
    else
        return std::string("TIFF ") + name + " of field type " + std::to_string(type);
    // libtiff holds a width or height in 32 bits; so does the estimate.
    if (dimension.value > 0xFFFFFFFF)
        return std::string("TIFF ") + name + " beyond 4294967295";
    dimension.found = true;
    return {};
}

} // namespace

ImageSizeResult ReadTiffSize(ByteView head, ByteSource& file) {
    if (!head.Has(0, 8))
        return SizeNotRead("truncated TIFF header");
    Layout layout{};
    layout.bigEndian = head.data[0] == 'M';
    layout.big = head.data[2] == '+' || head.data[3] == '+';
    layout.countBytes = layout.big ? 8 : 2;
    layout.entryBytes = layout.big ? 20 : 12;
    layout.offsetBytes = layout.big ? 8 : 4;
    layout.headerBytes = layout.big ? 16 : 8;
    if (layout.big) {
        if (!head.Has(0, 16))
            return SizeNotRead("truncated TIFF header");
        if (ReadUnsigned(layout, head.data + 4, 2) != 8 ||
            ReadUnsigned(layout, head.data + 6, 2) != 0)
            return SizeNotRead("BigTIFF header of an offset size other than 8");
    }
    std::uint64_t ifd =
        ReadUnsigned(layout, head.data + 4 + (layout.big ? 4 : 0), layout.offsetBytes);
    if (ifd == 0)
        return SizeNotRead("TIFF without an image file directory");

    // Far beyond any file: also keeps the sums of offsets below from overflowing.
    if (ifd > kFarthestOffset)
        return Truncated();
    if (ifd < layout.headerBytes)
        return SizeNotRead("TIFF image file directory inside the file header");
    std::uint64_t count = 0;
    if (!ReadNumber(layout, head, file, ifd, layout.countBytes, count))
        return Truncated();
    // A classic IFD holds at most 65535 entries; no BigTIFF writer needs more.
    if (count > 0xFFFF)
        return SizeNotRead("TIFF image file directory of " + std::to_string(count) + " entries");
    if (count == 0)
        return SizeNotRead("TIFF first page without entries");
    const std::uint64_t entries = ifd + layout.countBytes;
    Dimension width;
    Dimension height;
    std::uint8_t buffer[kEntryChunk];
    const std::uint64_t total = count * layout.entryBytes;
    for (std::uint64_t done = 0; done < total;) {
        const std::size_t want =
            total - done < kEntryChunk ? static_cast<std::size_t>(total - done) : kEntryChunk;
        const ByteView chunk = FileBytes(head, file, entries + done, buffer, want);
        if (chunk.size < want)
            return Truncated();
        for (std::size_t at = 0; at < want; at += layout.entryBytes) {
            const std::uint8_t* entry = chunk.data + at;
            const auto tag = static_cast<std::uint16_t>(ReadUnsigned(layout, entry, 2));
            std::string error;
            if (tag == kImageWidth)
                error = ReadDimension(layout, entry, "ImageWidth", width);
            else if (tag == kImageLength)
                error = ReadDimension(layout, entry, "ImageLength", height);
            if (!error.empty())
                return SizeNotRead(error);
        }
        done += want;
    }
    if (!width.found)
        return SizeNotRead("TIFF first page without an ImageWidth");
    if (!height.found)
        return SizeNotRead("TIFF first page without an ImageLength");

    // The later pages are counted, not read. A chain that loops, leads out of the file or into
    // its header, or reaches a directory no reader takes breaks there: like libtiff, the pages
    // before it stand, the first page's size with them.
    std::uint32_t pages = 1; // whose directories are whole
    bool broken = false;
    std::uint64_t link = entries + total;
    std::unordered_set<std::uint64_t> visited{ifd};
    for (;;) {
        std::uint64_t next = 0;
        if (!ReadNumber(layout, head, file, link, layout.offsetBytes, next)) {
            // Only the link may be cut, the directory before it whole.
            if (!FileHolds(head, file, link))
                --pages;
            broken = true;
            break;
        }
        if (next == 0)
            break;
        if (next > kFarthestOffset || next < layout.headerBytes || !visited.insert(next).second) {
            broken = true;
            break;
        }
        if (pages == kPageLimit)
            return SizeNotRead("TIFF of more than 65536 pages");
        if (!ReadNumber(layout, head, file, next, layout.countBytes, count) || count > 0xFFFF) {
            broken = true;
            break;
        }
        link = next + layout.countBytes + count * layout.entryBytes;
        ++pages;
    }
    ContainerFacts facts;
    facts.pages = pages > 1 ? pages : 0;
    facts.chainBrokenAfter = broken ? pages : 0;
    return SizeFound(ImageFormat::kTiff, width.value, height.value, facts);
}
