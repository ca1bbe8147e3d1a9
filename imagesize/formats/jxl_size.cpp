// JPEG XL: a bare codestream (FF 0A, then the size header), or the same codestream in ISO
// boxes: the signature box "JXL ", then "jxlc" holding the whole codestream or "jxlp" boxes
// holding its parts in order, each after a 4-byte index, among boxes of other data.

#include "imagesize/formats/byte_order.h"
#include "imagesize/file_bytes.h"
#include "imagesize/formats/format_readers.h"
#include "imagesize/formats/iso_box.h"

#include <string>

namespace {

// The signature and the longest size header: 1 + 2 + 30 + 3 + 2 + 30 bits.
constexpr std::size_t kSizeHeaderBytes = 2 + 9;

// Real files have a few boxes before the codestream: the signature, ftyp, a level, Exif, XMP.
constexpr unsigned kBoxLimit = 1024;

ImageSizeResult Truncated() {
    return SizeNotRead("truncated JPEG XL header");
}

// The codestream's fields: bits from the lowest of each byte up.
class BitReader {
public:
    explicit BitReader(ByteView bytes) : m_bytes(bytes) {}

    // False when the bytes end first.
    bool Read(unsigned count, std::uint32_t& value) {
        value = 0;
        for (unsigned i = 0; i < count; ++i, ++m_bit) {
            if (m_bit / 8 >= m_bytes.size)
                return false;
            const unsigned bit = static_cast<unsigned>(m_bytes.data[m_bit / 8]) >> (m_bit % 8) & 1u;
            value |= static_cast<std::uint32_t>(bit) << i;
        }
        return true;
    }

    // A side's size: 2 bits choose how many bits hold the size less one.
    bool ReadSide(std::uint32_t& value) {
        static constexpr unsigned kBits[] = {9, 13, 18, 30};
        std::uint32_t selector;
        if (!Read(2, selector) || !Read(kBits[selector], value))
            return false;
        ++value;
        return true;
    }

private:
    ByteView m_bytes;
    std::size_t m_bit = 0;
};

// Widths as a fraction of the height, chosen by the size header's 3-bit ratio (0: stated).
struct Ratio {
    std::uint64_t numerator, denominator;
};
constexpr Ratio kRatios[] = {{1, 1}, {12, 10}, {4, 3}, {3, 2}, {16, 9}, {5, 4}, {2, 1}};

ImageSizeResult ReadSizeHeader(ByteView codestream) {
    if (!codestream.Has(0, 2))
        return Truncated();
    if (codestream.data[0] != 0xFF || codestream.data[1] != 0x0A)
        return SizeNotRead("JPEG XL codestream without its signature");
    BitReader bits(ByteView{codestream.data + 2, codestream.size - 2});
    std::uint32_t small;
    std::uint32_t height;
    std::uint32_t ratio;
    std::uint32_t width = 0;
    if (!bits.Read(1, small))
        return Truncated();
    // Small images state each side in multiples of 8, in 5 bits.
    if (small != 0) {
        if (!bits.Read(5, height))
            return Truncated();
        height = (height + 1) * 8;
    } else if (!bits.ReadSide(height)) {
        return Truncated();
    }
    if (!bits.Read(3, ratio))
        return Truncated();
    if (ratio != 0) {
        const Ratio& fraction = kRatios[ratio - 1];
        return SizeFound(ImageFormat::kJxl, height * fraction.numerator / fraction.denominator,
                         height);
    }
    if (small != 0) {
        if (!bits.Read(5, width))
            return Truncated();
        width = (width + 1) * 8;
    } else if (!bits.ReadSide(width)) {
        return Truncated();
    }
    return SizeFound(ImageFormat::kJxl, width, height);
}

// The codestream's first bytes, gathered from its boxes; fewer where the file ends first.
ImageSizeResult ReadContainer(ByteView head, ByteSource& file) {
    std::uint8_t codestream[kSizeHeaderBytes];
    std::size_t gathered = 0;
    std::uint64_t offset = 0;
    for (unsigned boxes = 0; gathered < kSizeHeaderBytes; ++boxes) {
        if (boxes == kBoxLimit)
            return SizeNotRead("JPEG XL container of more than 1024 boxes before its codestream");
        if (offset == kEndOfFile)
            return SizeNotRead("JPEG XL container without a codestream");
        IsoBox box;
        switch (ReadBoxHeader(head, file, offset, kEndOfFile, box)) {
        case BoxHeader::kRead:
            break;
        case BoxHeader::kTruncated:
            return Truncated();
        case BoxHeader::kTooSmall:
            return SizeNotRead("JPEG XL box smaller than its header");
        case BoxHeader::kPastItsParent:
            return SizeNotRead("JPEG XL box larger than any file");
        }
        offset = box.end;
        const bool whole = box.Is("jxlc");
        if (!whole && !box.Is("jxlp"))
            continue;
        std::uint64_t content = box.content;
        bool last = whole;
        if (!whole) {
            std::uint8_t indexBuffer[4];
            const ByteView index = FileBytes(head, file, content, indexBuffer, 4);
            if (index.size < 4)
                return ReadSizeHeader(ByteView{codestream, gathered});
            if (box.end - content < 4)
                return SizeNotRead("JPEG XL codestream part without its index");
            last = (ReadU32Be(index, 0) & 0x80000000u) != 0;
            content += 4;
        }
        const std::uint64_t available = box.end - content;
        std::size_t wanted = kSizeHeaderBytes - gathered;
        if (available < wanted)
            wanted = static_cast<std::size_t>(available);
        const std::size_t got = file.ReadAt(content, codestream + gathered, wanted);
        gathered += got;
        if (got < wanted || last)
            break;
    }
    return ReadSizeHeader(ByteView{codestream, gathered});
}

} // namespace

ImageSizeResult ReadJxlSize(ByteView head, ByteSource& file) {
    if (head.Has(0, 2) && head.data[0] == 0xFF && head.data[1] == 0x0A)
        return ReadSizeHeader(head);
    return ReadContainer(head, file);
}
