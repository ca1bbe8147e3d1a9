#include "header_bytes.h"

#include <algorithm>
#include <cassert>
#include <utility>

ByteBuilder& ByteBuilder::Text(const std::string& text) {
    m_bytes.insert(m_bytes.end(), text.begin(), text.end());
    return *this;
}

ByteBuilder& ByteBuilder::U8(unsigned value) {
    m_bytes.push_back(static_cast<std::uint8_t>(value));
    return *this;
}

ByteBuilder& ByteBuilder::U16Le(unsigned value) {
    return U8(value & 0xFF).U8(value >> 8 & 0xFF);
}

ByteBuilder& ByteBuilder::U16Be(unsigned value) {
    return U8(value >> 8 & 0xFF).U8(value & 0xFF);
}

ByteBuilder& ByteBuilder::U32Le(std::uint32_t value) {
    return U16Le(value & 0xFFFF).U16Le(value >> 16);
}

ByteBuilder& ByteBuilder::U32Be(std::uint32_t value) {
    return U16Be(value >> 16).U16Be(value & 0xFFFF);
}

ByteBuilder& ByteBuilder::Repeat(std::uint8_t value, std::size_t count) {
    m_bytes.insert(m_bytes.end(), count, value);
    return *this;
}

ByteBuilder& ByteBuilder::Append(const Bytes& bytes) {
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    return *this;
}

namespace {

Bytes WithBytes(Bytes bytes, std::size_t offset, const Bytes& field) {
    assert(offset + field.size() <= bytes.size());
    std::copy(field.begin(), field.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
    return bytes;
}

} // namespace

Bytes WithU8(Bytes bytes, std::size_t offset, unsigned value) {
    return WithBytes(std::move(bytes), offset, ByteBuilder().U8(value).Build());
}

Bytes WithU16Le(Bytes bytes, std::size_t offset, unsigned value) {
    return WithBytes(std::move(bytes), offset, ByteBuilder().U16Le(value).Build());
}

Bytes WithU16Be(Bytes bytes, std::size_t offset, unsigned value) {
    return WithBytes(std::move(bytes), offset, ByteBuilder().U16Be(value).Build());
}

Bytes WithU32Le(Bytes bytes, std::size_t offset, std::uint32_t value) {
    return WithBytes(std::move(bytes), offset, ByteBuilder().U32Le(value).Build());
}

Bytes WithU32Be(Bytes bytes, std::size_t offset, std::uint32_t value) {
    return WithBytes(std::move(bytes), offset, ByteBuilder().U32Be(value).Build());
}

Bytes WithText(Bytes bytes, std::size_t offset, const std::string& text) {
    return WithBytes(std::move(bytes), offset, ByteBuilder().Text(text).Build());
}

Bytes PngHeader(std::uint32_t width, std::uint32_t height) {
    return ByteBuilder()
        .Text("\x89PNG\r\n\x1a\n")
        .U32Be(13)
        .Text("IHDR")
        .U32Be(width)
        .U32Be(height)
        .U8(8)
        .U8(2)
        .Repeat(0, 3 + 4)
        .Build();
}

Bytes JpegFile(std::uint8_t frameMarker, unsigned width, unsigned height, const Bytes& before) {
    return ByteBuilder()
        .U16Be(0xFFD8)
        .U16Be(0xFFE0)
        .U16Be(16)
        .Text(std::string("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14))
        .Append(before)
        .U8(0xFF)
        .U8(frameMarker)
        .U16Be(11) // one component
        .U8(8)
        .U16Be(height)
        .U16Be(width)
        .U8(1)
        .U8(1)
        .U8(0x11)
        .U8(0)
        .U16Be(0xFFD9)
        .Build();
}

Bytes BmpInfoFile(std::int32_t width, std::int32_t height, std::uint32_t headerSize) {
    return ByteBuilder()
        .Text("BM")
        .U32Le(14 + headerSize + 4)
        .U32Le(0)
        .U32Le(14 + headerSize)
        .U32Le(headerSize)
        .U32Le(static_cast<std::uint32_t>(width))
        .U32Le(static_cast<std::uint32_t>(height))
        .U16Le(1)
        .U16Le(24)
        .Repeat(0, headerSize - 16 + 4)
        .Build();
}

Bytes BmpCoreFile(unsigned width, unsigned height) {
    return ByteBuilder()
        .Text("BM")
        .U32Le(14 + 12 + 4)
        .U32Le(0)
        .U32Le(14 + 12)
        .U32Le(12)
        .U16Le(width)
        .U16Le(height)
        .U16Le(1)
        .U16Le(24)
        .Repeat(0, 4)
        .Build();
}

Bytes GifFile(const std::string& version, unsigned width, unsigned height) {
    return ByteBuilder()
        .Text("GIF" + version)
        .U16Le(width)
        .U16Le(height)
        .U8(0)
        .U8(0)
        .U8(0)
        .U8(0x3B)
        .Build();
}

Bytes TgaFile(unsigned colorMapType, unsigned imageType, unsigned mapLength, unsigned mapBits,
              unsigned width, unsigned height, unsigned depth) {
    return ByteBuilder()
        .U8(0)
        .U8(colorMapType)
        .U8(imageType)
        .U16Le(0)
        .U16Le(mapLength)
        .U8(mapBits)
        .U16Le(0)
        .U16Le(0)
        .U16Le(width)
        .U16Le(height)
        .U8(depth)
        .U8(0)
        .Repeat(0, 8)
        .Build();
}

Bytes PsdFile(unsigned version, std::uint32_t width, std::uint32_t height) {
    return ByteBuilder()
        .Text("8BPS")
        .U16Be(version)
        .Repeat(0, 6)
        .U16Be(3)
        .U32Be(height)
        .U32Be(width)
        .U16Be(8)
        .U16Be(3)
        .Repeat(0, 12)
        .Build();
}

Bytes DdsFile(std::uint32_t width, std::uint32_t height, bool extended) {
    ByteBuilder bytes;
    bytes.Text("DDS ")
        .U32Le(124)
        .U32Le(0x1007)
        .U32Le(height)
        .U32Le(width)
        .U32Le(0)
        .U32Le(0)
        .U32Le(1)
        .Repeat(0, 44);
    // the pixel format: size, flags (FOURCC), the four characters, five unused fields
    bytes.U32Le(32).U32Le(0x4).Text(extended ? "DX10" : "DXT1").Repeat(0, 20);
    bytes.U32Le(0x1000).Repeat(0, 16);
    if (extended)
        bytes.U32Le(71).U32Le(3).U32Le(0).U32Le(1).U32Le(0); // BC1, 2D, not a cube, 1 layer
    return bytes.Repeat(0, 8).Build();
}

Bytes KtxFile(bool bigEndian, std::uint32_t width, std::uint32_t height, std::uint32_t depth,
              std::uint32_t elements, std::uint32_t faces, std::uint32_t levels) {
    ByteBuilder bytes;
    bytes.Text("\xABKTX 11\xBB\r\n\x1A\n");
    const std::uint32_t fields[] = {0x04030201, 0x1401, 1,        0x1908, 0x8058, 0x1908, width,
                                    height,     depth,  elements, faces,  levels, 0};
    for (const std::uint32_t field : fields) {
        if (bigEndian)
            bytes.U32Be(field);
        else
            bytes.U32Le(field);
    }
    return bytes.Repeat(0, 8).Build();
}

Bytes Ktx2File(std::uint32_t width, std::uint32_t height, std::uint32_t depth, std::uint32_t layers,
               std::uint32_t faces, std::uint32_t levels) {
    return ByteBuilder()
        .Text("\xABKTX 20\xBB\r\n\x1A\n")
        .U32Le(37) // R8G8B8A8_UNORM
        .U32Le(1)
        .U32Le(width)
        .U32Le(height)
        .U32Le(depth)
        .U32Le(layers)
        .U32Le(faces)
        .U32Le(levels)
        .U32Le(0)
        .Repeat(0, 32)
        .Build();
}

Bytes WebpLossyFile(unsigned width, unsigned height) {
    return ByteBuilder()
        .Text("RIFF")
        .U32Le(4 + 8 + 10)
        .Text("WEBPVP8 ")
        .U32Le(10)
        .U8(0x10) // key frame, version 0, shown
        .U8(0)
        .U8(0)
        .U8(0x9D)
        .U8(0x01)
        .U8(0x2A)
        .U16Le(width)
        .U16Le(height)
        .Build();
}

Bytes WebpLosslessFile(unsigned width, unsigned height) {
    const std::uint32_t bits = (width - 1) | (height - 1) << 14;
    return ByteBuilder()
        .Text("RIFF")
        .U32Le(4 + 8 + 6)
        .Text("WEBPVP8L")
        .U32Le(5)
        .U8(0x2F)
        .U32Le(bits)
        .U8(0)
        .Build();
}

Bytes WebpExtendedFile(std::uint32_t width, std::uint32_t height) {
    const std::uint32_t w = width - 1;
    const std::uint32_t h = height - 1;
    return ByteBuilder()
        .Text("RIFF")
        .U32Le(4 + 8 + 10)
        .Text("WEBPVP8X")
        .U32Le(10)
        .U32Le(0x10) // alpha
        .U16Le(w & 0xFFFF)
        .U8(w >> 16)
        .U16Le(h & 0xFFFF)
        .U8(h >> 16)
        .Build();
}

std::string ExrAttribute(const std::string& name, const std::string& type,
                         const std::string& value) {
    const Bytes size = ByteBuilder().U32Le(static_cast<std::uint32_t>(value.size())).Build();
    return name + '\0' + type + '\0' + std::string(size.begin(), size.end()) + value;
}

std::string ExrBox(std::int32_t xMin, std::int32_t yMin, std::int32_t xMax, std::int32_t yMax) {
    const Bytes box = ByteBuilder()
                          .U32Le(static_cast<std::uint32_t>(xMin))
                          .U32Le(static_cast<std::uint32_t>(yMin))
                          .U32Le(static_cast<std::uint32_t>(xMax))
                          .U32Le(static_cast<std::uint32_t>(yMax))
                          .Build();
    return std::string(box.begin(), box.end());
}

Bytes ExrFile(const std::string& attributes, std::uint32_t versionField) {
    return ByteBuilder()
        .Text("\x76\x2F\x31\x01")
        .U32Le(versionField)
        .Text(attributes)
        .U8(0)
        .Repeat(0, 8)
        .Build();
}

Bytes TextFile(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

namespace {

ByteBuilder& Unsigned(ByteBuilder& builder, bool bigEndian, std::uint64_t value, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        const std::size_t shift = 8 * (bigEndian ? size - 1 - i : i);
        builder.U8(static_cast<unsigned>(value >> shift & 0xFF));
    }
    return builder;
}

} // namespace

std::size_t TiffNextOffset(bool big, std::size_t entries) {
    return big ? 16 + 8 + 20 * entries : 8 + 2 + 12 * entries;
}

Bytes TiffDirectory(bool bigEndian, bool big, const std::vector<TiffEntry>& entries,
                    std::uint64_t next) {
    const std::size_t offsetBytes = big ? 8 : 4;
    ByteBuilder directory;
    Unsigned(directory, bigEndian, entries.size(), big ? 8 : 2);
    for (const TiffEntry& entry : entries) {
        Unsigned(directory, bigEndian, entry.tag, 2);
        Unsigned(directory, bigEndian, entry.type, 2);
        Unsigned(directory, bigEndian, entry.count, offsetBytes);
        const std::size_t valueBytes = entry.type == kTiffShort   ? 2
                                       : entry.type == kTiffLong  ? 4
                                       : entry.type == kTiffLong8 ? 8
                                                                  : 0;
        Unsigned(directory, bigEndian, entry.value, valueBytes);
        directory.Repeat(0, offsetBytes - std::min(valueBytes, offsetBytes));
    }
    Unsigned(directory, bigEndian, next, offsetBytes);
    return directory.Build();
}

Bytes TiffFile(bool bigEndian, bool big, const std::vector<TiffEntry>& entries,
               std::uint64_t next) {
    ByteBuilder file;
    file.Text(bigEndian ? "MM" : "II");
    Unsigned(file, bigEndian, big ? 43 : 42, 2);
    if (big)
        Unsigned(Unsigned(Unsigned(file, bigEndian, 8, 2), bigEndian, 0, 2), bigEndian, 16, 8);
    else
        Unsigned(file, bigEndian, 8, 4);
    return file.Append(TiffDirectory(bigEndian, big, entries, next)).Repeat(0, 16).Build();
}

Bytes TiffFile(bool bigEndian, bool big, std::uint64_t width, std::uint64_t height) {
    const std::uint16_t type = big ? kTiffLong8 : kTiffLong;
    return TiffFile(bigEndian, big,
                    {{256, type, width}, {257, type, height}, {259, kTiffShort, 1}});
}

Bytes IconBmp(unsigned width, unsigned height) {
    return ByteBuilder().U32Le(40).U32Le(width).U32Le(height * 2).U16Le(1).U16Le(32).Build();
}

Bytes IcoFile(unsigned type, const std::vector<IconImage>& images) {
    ByteBuilder file;
    file.U16Le(0).U16Le(type).U16Le(static_cast<unsigned>(images.size()));
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (const IconImage& image : images) {
        file.U8(image.widthByte).U8(image.heightByte).U8(0).U8(0);
        file.U16Le(type == 1 ? 1 : 3).U16Le(type == 1 ? 32 : 4);
        file.U32Le(static_cast<std::uint32_t>(image.data.size())).U32Le(offset);
        offset += static_cast<std::uint32_t>(image.data.size());
    }
    for (const IconImage& image : images)
        file.Append(image.data);
    return file.Repeat(0, 16).Build();
}

Bytes QoiFile(std::uint32_t width, std::uint32_t height, unsigned channels, unsigned colourSpace) {
    return ByteBuilder()
        .Text("qoif")
        .U32Be(width)
        .U32Be(height)
        .U8(channels)
        .U8(colourSpace)
        .Repeat(0, 7)
        .U8(1)
        .Build();
}

Bytes AsepriteFile(unsigned width, unsigned height, unsigned depth) {
    return ByteBuilder()
        .U32Le(128)
        .U16Le(0xA5E0)
        .U16Le(1)
        .U16Le(width)
        .U16Le(height)
        .U16Le(depth)
        .Repeat(0, 128 - 14)
        .Build();
}
