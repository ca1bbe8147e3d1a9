#ifndef TOLVANE_TESTS_IMAGE_HEADERS_HEADER_BYTES_H
#define TOLVANE_TESTS_IMAGE_HEADERS_HEADER_BYTES_H

// Hand-made image headers for the tests: a byte builder, a well-formed header of each
// format, and single fields changed in a copy, so that each bad header differs from a good
// one in the one way its test names.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

class ByteBuilder {
public:
    ByteBuilder& Text(const std::string& text);
    ByteBuilder& U8(unsigned value);
    ByteBuilder& U16Le(unsigned value);
    ByteBuilder& U16Be(unsigned value);
    ByteBuilder& U32Le(std::uint32_t value);
    ByteBuilder& U32Be(std::uint32_t value);
    ByteBuilder& Repeat(std::uint8_t value, std::size_t count);
    ByteBuilder& Append(const Bytes& bytes);
    Bytes Build() const { return m_bytes; }

private:
    Bytes m_bytes;
};

// A copy of `bytes` with one field replaced.
Bytes WithU8(Bytes bytes, std::size_t offset, unsigned value);
Bytes WithU16Le(Bytes bytes, std::size_t offset, unsigned value);
Bytes WithU16Be(Bytes bytes, std::size_t offset, unsigned value);
Bytes WithU32Le(Bytes bytes, std::size_t offset, std::uint32_t value);
Bytes WithU32Be(Bytes bytes, std::size_t offset, std::uint32_t value);
Bytes WithText(Bytes bytes, std::size_t offset, const std::string& text);

// Headers of each format, followed by a little filler where the format has pixels next.
Bytes PngHeader(std::uint32_t width, std::uint32_t height);
// SOI and a JFIF APP0, then `before` (segments or markers), then the frame header.
Bytes JpegFile(std::uint8_t frameMarker, unsigned width, unsigned height, const Bytes& before = {});
Bytes BmpInfoFile(std::int32_t width, std::int32_t height, std::uint32_t headerSize = 40);
Bytes BmpCoreFile(unsigned width, unsigned height);
Bytes GifFile(const std::string& version, unsigned width, unsigned height);
Bytes TgaFile(unsigned colorMapType, unsigned imageType, unsigned mapLength, unsigned mapBits,
              unsigned width, unsigned height, unsigned depth);
Bytes PsdFile(unsigned version, std::uint32_t width, std::uint32_t height);
// No mip count, no cube, no volume; dxgiFormat etc. follow when `extended`.
Bytes DdsFile(std::uint32_t width, std::uint32_t height, bool extended = false);
Bytes KtxFile(bool bigEndian, std::uint32_t width, std::uint32_t height, std::uint32_t depth,
              std::uint32_t elements, std::uint32_t faces, std::uint32_t levels);
Bytes Ktx2File(std::uint32_t width, std::uint32_t height, std::uint32_t depth, std::uint32_t layers,
               std::uint32_t faces, std::uint32_t levels);
Bytes WebpLossyFile(unsigned width, unsigned height);
Bytes WebpLosslessFile(unsigned width, unsigned height);
Bytes WebpExtendedFile(std::uint32_t width, std::uint32_t height);

// OpenEXR: the attributes as written, then the data window and the header's end.
std::string ExrAttribute(const std::string& name, const std::string& type,
                         const std::string& value);
std::string ExrBox(std::int32_t xMin, std::int32_t yMin, std::int32_t xMax, std::int32_t yMax);
Bytes ExrFile(const std::string& attributes, std::uint32_t versionField = 2);

// The text as bytes.
Bytes TextFile(const std::string& text);

// TIFF and BigTIFF: one directory right after the header, its entries as given (a value of
// a SHORT, LONG or LONG8 type is written in place, of any other type as 4 or 8 zero bytes),
// then its link to the next directory.
struct TiffEntry {
    std::uint16_t tag;
    std::uint16_t type;
    std::uint64_t value;
    std::uint64_t count = 1;
};
constexpr std::uint16_t kTiffShort = 3;
constexpr std::uint16_t kTiffLong = 4;
constexpr std::uint16_t kTiffLong8 = 16;
Bytes TiffFile(bool bigEndian, bool big, const std::vector<TiffEntry>& entries,
               std::uint64_t next = 0);
// The same, with ImageWidth and ImageLength as LONGs (LONG8s in BigTIFF).
Bytes TiffFile(bool bigEndian, bool big, std::uint64_t width, std::uint64_t height);
// Where TiffFile writes the directory's link to the next one.
std::size_t TiffNextOffset(bool big, std::size_t entries);
// The directory of a page for a TiffFile's chain: its entry count, entries and link.
Bytes TiffDirectory(bool bigEndian, bool big, const std::vector<TiffEntry>& entries,
                    std::uint64_t next);

// ICO (type 1) and CUR (type 2): the directory, then each image's data where its entry says.
struct IconImage {
    unsigned widthByte; // 0 means 256
    unsigned heightByte;
    Bytes data; // IconBmp or PngHeader
};
Bytes IcoFile(unsigned type, const std::vector<IconImage>& images);
// The start of an image in an icon file's BMP form: its info header, no file header.
Bytes IconBmp(unsigned width, unsigned height);

Bytes QoiFile(std::uint32_t width, std::uint32_t height, unsigned channels = 4,
              unsigned colourSpace = 0);
Bytes AsepriteFile(unsigned width, unsigned height, unsigned depth = 32);

#endif
