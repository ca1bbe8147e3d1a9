// HEIF and AVIF: ISO boxes, "ftyp" first with the brands that say which. The size is that of
// the primary item: "meta" names it in "pitm"; in "iprp", "ipma" lists the properties each
// item has, by their place in "ipco", and the primary item's "ispe" property holds its
// width and height. Only box headers are read on the way, each box's body skipped by its
// size, so that image data or metadata before the meta box costs one small read.

#include "imagesize/formats/byte_order.h"
#include "imagesize/file_bytes.h"
#include "imagesize/formats/format_readers.h"
#include "imagesize/formats/iso_box.h"

#include <cassert>
#include <string>

namespace {

// Real files have a few dozen boxes before the size, and one per property.
constexpr unsigned kBoxLimit = 4096;
// Brands are a handful; an ftyp box longer than this is no image's.
constexpr std::uint64_t kLongestFtyp = 1024;
// A few bytes per item: a grid image of hundreds of tiles stays far below.
constexpr std::uint64_t kLongestAssociations = 1024 * 1024;
// An item's association count is one byte.
constexpr std::size_t kMostAssociations = 255;

bool IsAvifBrand(const std::uint8_t* brand) {
    return std::memcmp(brand, "avif", 4) == 0 || std::memcmp(brand, "avis", 4) == 0;
}

bool IsHeifBrand(const std::uint8_t* brand) {
    for (const char* name :
         {"mif1", "msf1", "mif2", "heic", "heix", "heim", "heis", "hevc", "hevx", "hevm", "hevs"}) {
        if (std::memcmp(brand, name, 4) == 0)
            return true;
    }
    return false;
}

// The part of a file a walk reads field by field, through a small window.
class FileCursor {
public:
    FileCursor(ByteView head, ByteSource& file) : m_head(head), m_file(file) {}

    // The `count` bytes at `offset`, or null when the file ends first.
    const std::uint8_t* At(std::uint64_t offset, std::size_t count) {
        assert(count <= sizeof m_buffer);
        if (offset < m_start || offset - m_start > m_window.size ||
            !m_window.Has(static_cast<std::size_t>(offset - m_start), count)) {
            m_start = offset;
            m_window = FileBytes(m_head, m_file, offset, m_buffer, sizeof m_buffer);
        }
        const auto at = static_cast<std::size_t>(offset - m_start);
        return m_window.Has(at, count) ? m_window.data + at : nullptr;
    }

private:
    ByteView m_head;
    ByteSource& m_file;
    std::uint8_t m_buffer[256];
    std::uint64_t m_start = 0;
    ByteView m_window;
};

class HeifReader {
public:
    HeifReader(ByteView head, ByteSource& file) : m_head(head), m_file(file), m_bytes(head, file) {}

    ImageSizeResult Read();

private:
    bool ReadBrands(const IsoBox& ftyp);
    bool NextBox(std::uint64_t offset, std::uint64_t parentEnd, IsoBox& box);
    bool FindMeta(std::uint64_t offset, IsoBox& meta);
    bool ReadPrimaryItem(const IsoBox& pitm);
    bool FindPropertyBoxes(const IsoBox& meta, IsoBox& iprp);
    bool FindAssociations(const IsoBox& iprp, IsoBox& ipco);
    bool ReadAssociations(const IsoBox& ipma);
    ImageSizeResult ReadPrimarySize(const IsoBox& ipco);

    // The bytes at `offset`, or null with the error of a file cut short.
    const std::uint8_t* Bytes(std::uint64_t offset, std::size_t count) {
        const std::uint8_t* bytes = m_bytes.At(offset, count);
        if (bytes == nullptr)
            Fail("truncated " + m_name + " header");
        return bytes;
    }

    bool Fail(const std::string& reason) {
        m_error = reason;
        return false;
    }

    ByteView m_head;
    ByteSource& m_file;
    FileCursor m_bytes;
    std::string m_name = "HEIF";
    ImageFormat m_format = ImageFormat::kHeif;
    std::string m_error;
    unsigned m_boxes = 0;
    std::uint32_t m_primary = 0;
    bool m_havePrimary = false;
    std::uint16_t m_associations[kMostAssociations] = {};
    std::size_t m_associationCount = 0;
    bool m_haveAssociations = false;
};

bool HeifReader::ReadBrands(const IsoBox& ftyp) {
    // major brand, minor version, compatible brands: 4 bytes each
    if (ftyp.end - ftyp.content < 8)
        return Fail("ISO media ftyp box shorter than its brands");
    if (ftyp.end - ftyp.content > kLongestFtyp)
        return Fail("ISO media ftyp box longer than 1 KiB");
    const auto length = static_cast<std::size_t>(ftyp.end - ftyp.content);
    std::uint8_t buffer[kLongestFtyp];
    const ByteView brands = FileBytes(m_head, m_file, ftyp.content, buffer, length);
    if (brands.size < length)
        return Fail("truncated ISO media ftyp box");
    bool heif = false;
    for (std::size_t at = 0; at + 4 <= length; at += 4) {
        if (at == 4)
            continue; // the minor version
        if (IsAvifBrand(brands.data + at)) {
            m_name = "AVIF";
            m_format = ImageFormat::kAvif;
            return true;
        }
        heif = heif || IsHeifBrand(brands.data + at);
    }
    return heif || Fail("ISO media file of no AVIF or HEIF brand");
}

bool HeifReader::NextBox(std::uint64_t offset, std::uint64_t parentEnd, IsoBox& box) {
    if (++m_boxes > kBoxLimit)
        return Fail(m_name + " of more than 4096 boxes before its size");
    switch (ReadBoxHeader(m_head, m_file, offset, parentEnd, box)) {
    case BoxHeader::kRead:
        return true;
    case BoxHeader::kTruncated:
        return Fail("truncated " + m_name + " header");
    case BoxHeader::kTooSmall:
        return Fail(m_name + " box smaller than its header");
    case BoxHeader::kPastItsParent:
        return Fail(m_name + " box that runs past the box holding it");
    }
    return Fail(m_name + " box that cannot be read");
}

bool HeifReader::FindMeta(std::uint64_t offset, IsoBox& meta) {
    for (;;) {
        if (offset == kEndOfFile)
            return Fail(m_name + " without a meta box");
        if (!NextBox(offset, kEndOfFile, meta))
            return false;
        if (meta.Is("meta"))
            return true;
        offset = meta.end;
    }
}

bool HeifReader::ReadPrimaryItem(const IsoBox& pitm) {
    // version (1), flags (3), the item's ID: 16 bits in version 0, 32 after
    if (pitm.end - pitm.content < 4)
        return Fail(m_name + " primary item box shorter than its fields");
    const std::uint8_t* version = Bytes(pitm.content, 1);
    if (version == nullptr)
        return false;
    const std::size_t idSize = *version == 0 ? 2 : 4;
    if (pitm.end - pitm.content < 4 + idSize)
        return Fail(m_name + " primary item box shorter than its fields");
    const std::uint8_t* id = Bytes(pitm.content + 4, idSize);
    if (id == nullptr)
        return false;
    const ByteView field{id, idSize};
    m_primary = idSize == 2 ? ReadU16Be(field, 0) : ReadU32Be(field, 0);
    m_havePrimary = true;
    return true;
}

bool HeifReader::FindPropertyBoxes(const IsoBox& meta, IsoBox& iprp) {
    // A full box: version and flags before its children.
    if (meta.end - meta.content < 4)
        return Fail(m_name + " meta box shorter than its header");
    bool haveProperties = false;
    for (std::uint64_t offset = meta.content + 4; !(m_havePrimary && haveProperties);) {
        if (offset == meta.end)
            return Fail(m_havePrimary ? m_name + " without item properties"
                                      : m_name + " without a primary item");
        IsoBox box;
        if (!NextBox(offset, meta.end, box))
            return false;
        if (box.Is("pitm") && !m_havePrimary && !ReadPrimaryItem(box))
            return false;
        if (box.Is("iprp") && !haveProperties) {
            iprp = box;
            haveProperties = true;
        }
        offset = box.end;
    }
    return true;
}

bool HeifReader::ReadAssociations(const IsoBox& ipma) {
    // version (1), flags (3), entry count (4); each entry: the item's ID (16 bits in version
    // 0, 32 after), an association count (1), associations of 1 byte, or 2 where flags say
    if (ipma.end - ipma.content > kLongestAssociations)
        return Fail(m_name + " property associations longer than 1 MiB");
    if (ipma.end - ipma.content < 8)
        return Fail(m_name + " property association box shorter than its fields");
    const std::uint8_t* header = Bytes(ipma.content, 8);
    if (header == nullptr)
        return false;
    const std::size_t idSize = header[0] == 0 ? 2 : 4;
    const std::size_t associationSize = (header[3] & 1) != 0 ? 2 : 1;
    const std::uint32_t entries = ReadU32Be(ByteView{header, 8}, 4);
    std::uint64_t offset = ipma.content + 8;
    for (std::uint32_t entry = 0; entry < entries; ++entry) {
        if (ipma.end - offset < idSize + 1)
            return Fail(m_name + " property associations that run past their box");
        const std::uint8_t* fields = Bytes(offset, idSize + 1);
        if (fields == nullptr)
            return false;
        const ByteView view{fields, idSize + 1};
        const std::uint32_t item = idSize == 2 ? ReadU16Be(view, 0) : ReadU32Be(view, 0);
        const std::size_t count = fields[idSize];
        offset += idSize + 1;
        if (ipma.end - offset < count * associationSize)
            return Fail(m_name + " property associations that run past their box");
        if (item != m_primary) {
            offset += count * associationSize;
            continue;
        }
        for (std::size_t i = 0; i < count; ++i, offset += associationSize) {
            const std::uint8_t* association = Bytes(offset, associationSize);
            if (association == nullptr)
                return false;
            // The top bit says whether the property is essential; the rest is its place.
            m_associations[i] = associationSize == 2
                                    ? ReadU16Be(ByteView{association, 2}, 0) & 0x7FFFu
                                    : association[0] & 0x7Fu;
        }
        m_associationCount = count;
        m_haveAssociations = true;
        return true;
    }
    return true;
}

bool HeifReader::FindAssociations(const IsoBox& iprp, IsoBox& ipco) {
    bool haveContainer = false;
    for (std::uint64_t offset = iprp.content; !(haveContainer && m_haveAssociations);) {
        if (offset == iprp.end)
            return Fail(m_haveAssociations ? m_name + " without an item property container"
                                           : m_name + " primary item without properties");
        IsoBox box;
        if (!NextBox(offset, iprp.end, box))
            return false;
        if (box.Is("ipco") && !haveContainer) {
            ipco = box;
            haveContainer = true;
        }
        if (box.Is("ipma") && !m_haveAssociations && !ReadAssociations(box))
            return false;
        offset = box.end;
    }
    return true;
}

ImageSizeResult HeifReader::ReadPrimarySize(const IsoBox& ipco) {
    std::uint64_t offset = ipco.content;
    // Properties are numbered from 1 in the order of the container.
    for (std::uint32_t place = 1; offset != ipco.end; ++place) {
        IsoBox property;
        if (!NextBox(offset, ipco.end, property))
            return SizeNotRead(m_error);
        offset = property.end;
        if (!property.Is("ispe"))
            continue;
        bool associated = false;
        for (std::size_t i = 0; i < m_associationCount; ++i)
            associated = associated || m_associations[i] == place;
        if (!associated)
            continue;
        // version and flags (4), width (4), height (4)
        if (property.end - property.content < 12)
            return SizeNotRead(m_name + " image size property shorter than its fields");
        const std::uint8_t* fields = Bytes(property.content, 12);
        if (fields == nullptr)
            return SizeNotRead(m_error);
        const ByteView view{fields, 12};
        return SizeFound(m_format, ReadU32Be(view, 4), ReadU32Be(view, 8));
    }
    return SizeNotRead(m_name + " primary item without an image size (ispe)");
}

ImageSizeResult HeifReader::Read() {
    IsoBox ftyp;
    IsoBox meta;
    IsoBox iprp;
    IsoBox ipco;
    if (!NextBox(0, kEndOfFile, ftyp) || !ReadBrands(ftyp) || !FindMeta(ftyp.end, meta) ||
        !FindPropertyBoxes(meta, iprp) || !FindAssociations(iprp, ipco))
        return SizeNotRead(m_error);
    return ReadPrimarySize(ipco);
}

} // namespace

ImageSizeResult ReadHeifSize(ByteView head, ByteSource& file) {
    HeifReader reader(head, file);
    return reader.Read();
}
