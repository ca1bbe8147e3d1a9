#include "sample_images.h"

#include <cstring>

namespace samples {

namespace {

class Bytes {
public:
    Bytes& Text(const char* text) {
        m_bytes.append(text);
        return *this;
    }
    Bytes& Raw(const char* bytes, std::size_t count) {
        m_bytes.append(bytes, count);
        return *this;
    }
    Bytes& U8(std::uint32_t value) {
        m_bytes.push_back(static_cast<char>(value & 0xFF));
        return *this;
    }
    Bytes& Zeros(std::size_t count) {
        m_bytes.append(count, '\0');
        return *this;
    }
    Bytes& U16Le(std::uint32_t value) { return U8(value).U8(value >> 8); }
    Bytes& U16Be(std::uint32_t value) { return U8(value >> 8).U8(value); }
    Bytes& U32Le(std::uint32_t value) { return U16Le(value & 0xFFFF).U16Le(value >> 16); }
    Bytes& U32Be(std::uint32_t value) { return U16Be(value >> 16).U16Be(value & 0xFFFF); }
    Bytes& U64Le(std::uint64_t value) {
        return U32Le(static_cast<std::uint32_t>(value))
            .U32Le(static_cast<std::uint32_t>(value >> 32));
    }
    Bytes& U32(std::uint32_t value, bool bigEndian) {
        return bigEndian ? U32Be(value) : U32Le(value);
    }
    Bytes& Append(const std::string& bytes) {
        m_bytes += bytes;
        return *this;
    }

    std::size_t Size() const { return m_bytes.size(); }
    std::string Take() { return std::move(m_bytes); }

private:
    std::string m_bytes;
};

std::uint32_t Crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

void PngChunk(Bytes& png, const char* type, const std::string& data) {
    png.U32Be(static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type) + data;
    png.Append(typed).U32Be(Crc32(typed));
}

} // namespace

std::string Png(std::uint32_t width, std::uint32_t height) {
    Bytes png;
    png.Raw("\x89PNG\r\n\x1a\n", 8);
    // 8-bit RGBA, no interlace.
    PngChunk(png, "IHDR", Bytes().U32Be(width).U32Be(height).U8(8).U8(6).U8(0).U8(0).U8(0).Take());
    PngChunk(png, "IEND", "");
    return png.Take();
}

std::string Jpeg(std::uint16_t width, std::uint16_t height, bool progressive,
                 std::uint16_t metadataBytes) {
    Bytes jpeg;
    jpeg.U8(0xFF).U8(0xD8);
    jpeg.U8(0xFF)
        .U8(0xE0)
        .U16Be(16)
        .Raw("JFIF\0", 5)
        .U8(1)
        .U8(1)
        .U8(0)
        .U16Be(1)
        .U16Be(1)
        .U8(0)
        .U8(0);
    if (metadataBytes > 0) {
        // An APP1 block as cameras write Exif, of the size asked.
        jpeg.U8(0xFF).U8(0xE1).U16Be(static_cast<std::uint32_t>(metadataBytes) + 2);
        jpeg.Raw("Exif\0\0", 6).Zeros(metadataBytes - 6u);
    }
    jpeg.U8(0xFF).U8(0xDB).U16Be(67).U8(0);
    for (int i = 0; i < 64; ++i)
        jpeg.U8(1);
    // Three components, 4:2:0.
    jpeg.U8(0xFF).U8(progressive ? 0xC2 : 0xC0).U16Be(17).U8(8).U16Be(height).U16Be(width).U8(3);
    jpeg.U8(1).U8(0x22).U8(0).U8(2).U8(0x11).U8(0).U8(3).U8(0x11).U8(0);
    jpeg.U8(0xFF).U8(0xDA).U16Be(12).U8(3).U8(1).U8(0).U8(2).U8(0x11).U8(3).U8(0x11);
    jpeg.U8(0).U8(0x3F).U8(0);
    jpeg.U8(0).U8(0).U8(0xFF).U8(0xD9);
    return jpeg.Take();
}

std::string Bmp(std::int32_t width, std::int32_t height, bool topDown) {
    Bytes bmp;
    bmp.Text("BM").U32Le(54).U32Le(0).U32Le(54);
    bmp.U32Le(40).U32Le(static_cast<std::uint32_t>(width));
    bmp.U32Le(static_cast<std::uint32_t>(topDown ? -height : height));
    bmp.U16Le(1).U16Le(24).U32Le(0).U32Le(0).U32Le(2835).U32Le(2835).U32Le(0).U32Le(0);
    return bmp.Take();
}

std::string BmpCore(std::uint16_t width, std::uint16_t height) {
    Bytes bmp;
    bmp.Text("BM").U32Le(26).U32Le(0).U32Le(26);
    bmp.U32Le(12).U16Le(width).U16Le(height).U16Le(1).U16Le(24);
    return bmp.Take();
}

std::string Gif(std::uint16_t width, std::uint16_t height) {
    Bytes gif;
    gif.Text("GIF89a").U16Le(width).U16Le(height).U8(0).U8(0).U8(0).U8(0x3B);
    return gif.Take();
}

std::string Tga(std::uint16_t width, std::uint16_t height) {
    Bytes tga;
    // Uncompressed true colour, 32 bits, origin at the top left.
    tga.U8(0).U8(0).U8(2).Zeros(5).U16Le(0).U16Le(0).U16Le(width).U16Le(height).U8(32).U8(0x28);
    tga.U32Le(0).U32Le(0).Raw("TRUEVISION-XFILE.\0", 18);
    return tga.Take();
}

std::string Psd(std::uint32_t width, std::uint32_t height) {
    Bytes psd;
    psd.Text("8BPS").U16Be(1).Zeros(6).U16Be(3).U32Be(height).U32Be(width).U16Be(8).U16Be(3);
    psd.U32Be(0).U32Be(0).U32Be(0).U16Be(0);
    return psd.Take();
}

namespace {

constexpr std::uint32_t kDdsCaps = 0x1, kDdsHeight = 0x2, kDdsWidth = 0x4, kDdsPixelFormat = 0x1000,
                        kDdsMipCount = 0x20000;
constexpr std::uint32_t kDdsFourCc = 0x4;
constexpr std::uint32_t kDdsTexture = 0x1000, kDdsComplex = 0x8, kDdsMipMap = 0x400000;
constexpr std::uint32_t kDdsCubeAllFaces = 0xFE00;

Bytes DdsHeader(std::uint32_t width, std::uint32_t height, std::uint32_t mipLevels,
                const char* fourCc, std::uint32_t caps2) {
    Bytes dds;
    dds.Text("DDS ").U32Le(124);
    dds.U32Le(kDdsCaps | kDdsHeight | kDdsWidth | kDdsPixelFormat |
              (mipLevels > 1 ? kDdsMipCount : 0));
    dds.U32Le(height).U32Le(width).U32Le(0).U32Le(0).U32Le(mipLevels).Zeros(44);
    dds.U32Le(32).U32Le(kDdsFourCc).Text(fourCc).Zeros(20);
    dds.U32Le(kDdsTexture | (mipLevels > 1 || caps2 != 0 ? kDdsComplex : 0) |
              (mipLevels > 1 ? kDdsMipMap : 0));
    dds.U32Le(caps2).U32Le(0).U32Le(0).U32Le(0);
    return dds;
}

} // namespace

std::string Dds(std::uint32_t width, std::uint32_t height, std::uint32_t mipLevels) {
    return DdsHeader(width, height, mipLevels, "DXT1", 0).Zeros(8).Take();
}

std::string DdsCubeArray(std::uint32_t width, std::uint32_t height, std::uint32_t layers) {
    Bytes dds = DdsHeader(width, height, 1, "DX10", kDdsCubeAllFaces);
    // DXGI_FORMAT_R8G8B8A8_UNORM, a 2D texture, TEXTURECUBE, `layers` cubes.
    dds.U32Le(28).U32Le(3).U32Le(0x4).U32Le(layers).U32Le(0);
    return dds.Zeros(16).Take();
}

std::string Ktx(std::uint32_t width, std::uint32_t height, bool bigEndian,
                std::uint32_t mipLevels) {
    Bytes ktx;
    ktx.Raw("\xABKTX 11\xBB\r\n\x1A\n", 12).U32(0x04030201, bigEndian);
    // GL_UNSIGNED_BYTE, 1, GL_RGBA, GL_RGBA8, GL_RGBA
    ktx.U32(0x1401, bigEndian).U32(1, bigEndian).U32(0x1908, bigEndian).U32(0x8058, bigEndian);
    ktx.U32(0x1908, bigEndian).U32(width, bigEndian).U32(height, bigEndian).U32(0, bigEndian);
    ktx.U32(0, bigEndian).U32(1, bigEndian).U32(mipLevels, bigEndian).U32(0, bigEndian);
    ktx.U32(4, bigEndian).Zeros(4);
    return ktx.Take();
}

std::string Ktx2(std::uint32_t width, std::uint32_t height, std::uint32_t mipLevels) {
    Bytes ktx;
    ktx.Raw("\xABKTX 20\xBB\r\n\x1A\n", 12);
    // VK_FORMAT_R8G8B8A8_UNORM, 1-byte components, 2D, no layers, one face, no supercompression
    ktx.U32Le(37).U32Le(1).U32Le(width).U32Le(height).U32Le(0).U32Le(0).U32Le(1).U32Le(mipLevels);
    ktx.U32Le(0);
    const std::uint32_t levelIndexEnd = 80 + 24 * mipLevels;
    // The data format descriptor: its total size, then one basic block of 24 bytes
    // describing no samples.
    const std::uint32_t dfdBytes = 4 + 24;
    ktx.U32Le(levelIndexEnd).U32Le(dfdBytes).U32Le(0).U32Le(0).U64Le(0).U64Le(0);
    const std::uint64_t dataStart = levelIndexEnd + dfdBytes;
    for (std::uint32_t level = 0; level < mipLevels; ++level)
        ktx.U64Le(dataStart).U64Le(4).U64Le(4);
    ktx.U32Le(dfdBytes).U32Le(0).U32Le(2u | (24u << 16)).U8(1).U8(1).U8(1).U8(0).Zeros(12);
    return ktx.Zeros(4).Take();
}

namespace {

std::string Riff(const std::string& chunks) {
    return Bytes()
        .Text("RIFF")
        .U32Le(static_cast<std::uint32_t>(4 + chunks.size()))
        .Text("WEBP")
        .Append(chunks)
        .Take();
}

std::string Chunk(const char* type, const std::string& data) {
    Bytes chunk;
    chunk.Text(type).U32Le(static_cast<std::uint32_t>(data.size())).Append(data);
    if (data.size() % 2 == 1)
        chunk.U8(0);
    return chunk.Take();
}

std::string Vp8Frame(std::uint16_t width, std::uint16_t height) {
    // A key frame shown, then the start code and the 14-bit sizes without scaling.
    return Bytes()
        .U8(0x10)
        .U8(0)
        .U8(0)
        .U8(0x9D)
        .U8(0x01)
        .U8(0x2A)
        .U16Le(width)
        .U16Le(height)
        .Zeros(10)
        .Take();
}

} // namespace

std::string WebpLossy(std::uint16_t width, std::uint16_t height) {
    return Riff(Chunk("VP8 ", Vp8Frame(width, height)));
}

std::string WebpLossless(std::uint16_t width, std::uint16_t height) {
    const std::uint32_t bits = (width - 1u) | (height - 1u) << 14 | 1u << 28;
    return Riff(Chunk("VP8L", Bytes().U8(0x2F).U32Le(bits).Zeros(5).Take()));
}

std::string WebpExtended(std::uint32_t width, std::uint32_t height) {
    Bytes vp8x;
    vp8x.U8(0x10).Zeros(3); // alpha
    vp8x.U8(width - 1).U8((width - 1) >> 8).U8((width - 1) >> 16);
    vp8x.U8(height - 1).U8((height - 1) >> 8).U8((height - 1) >> 16);
    const std::uint32_t lossless = (width - 1u) | (height - 1u) << 14 | 1u << 28;
    return Riff(Chunk("VP8X", vp8x.Take()) +
                Chunk("VP8L", Bytes().U8(0x2F).U32Le(lossless).Zeros(5).Take()));
}

std::string Hdr(std::uint32_t width, std::uint32_t height) {
    return "#?RADIANCE\n# made for a test\nFORMAT=32-bit_rle_rgbe\nEXPOSURE=1.0\n\n-Y " +
           std::to_string(height) + " +X " + std::to_string(width) + "\n" + std::string(16, '\x02');
}

namespace {

void ExrAttribute(Bytes& exr, const char* name, const char* type, const std::string& value) {
    exr.Raw(name, std::strlen(name) + 1).Raw(type, std::strlen(type) + 1);
    exr.U32Le(static_cast<std::uint32_t>(value.size())).Append(value);
}

std::string Box(std::int32_t xMin, std::int32_t yMin, std::int32_t xMax, std::int32_t yMax) {
    return Bytes()
        .U32Le(static_cast<std::uint32_t>(xMin))
        .U32Le(static_cast<std::uint32_t>(yMin))
        .U32Le(static_cast<std::uint32_t>(xMax))
        .U32Le(static_cast<std::uint32_t>(yMax))
        .Take();
}

} // namespace

std::string Exr(std::uint32_t width, std::uint32_t height) {
    Bytes exr;
    exr.U8(0x76).U8(0x2F).U8(0x31).U8(0x01).U32Le(2);
    Bytes channels;
    for (const char* name : {"B", "G", "R"})
        channels.Raw(name, 2).U32Le(1).U8(0).Zeros(3).U32Le(1).U32Le(1);
    channels.U8(0);
    ExrAttribute(exr, "channels", "chlist", channels.Take());
    ExrAttribute(exr, "compression", "compression", std::string(1, '\0'));
    const auto x = static_cast<std::int32_t>(width);
    const auto y = static_cast<std::int32_t>(height);
    ExrAttribute(exr, "dataWindow", "box2i", Box(10, 20, 10 + x - 1, 20 + y - 1));
    ExrAttribute(exr, "displayWindow", "box2i", Box(0, 0, 10 + x - 1, 20 + y - 1));
    ExrAttribute(exr, "lineOrder", "lineOrder", std::string(1, '\0'));
    ExrAttribute(exr, "pixelAspectRatio", "float", Bytes().U32Le(0x3F800000).Take());
    ExrAttribute(exr, "screenWindowCenter", "v2f", std::string(8, '\0'));
    ExrAttribute(exr, "screenWindowWidth", "float", Bytes().U32Le(0x3F800000).Take());
    exr.U8(0);
    return exr.Zeros(8).Take();
}

std::string Ppm(std::uint32_t width, std::uint32_t height) {
    return "P6\n# made for a test\n" + std::to_string(width) + " " + std::to_string(height) +
           "\n255\n" + std::string(6, '\x80');
}

std::string Pbm(std::uint32_t width, std::uint32_t height) {
    return "P4\n" + std::to_string(width) + " " + std::to_string(height) + "\n" +
           std::string(4, '\x55');
}

} // namespace samples
