/*
 * Builds small image files in memory, returned as byte strings whose headers state the size asked
 * for while the pixel data is absent or a few filler bytes. The binary formats chain writes on a
 * local byte builder in file order and finish with Take, which moves the string out. Chunks and
 * boxes are built from the inside out, because the length written in front of the content has to
 * be known first. Offsets and lengths elsewhere are sums of fixed field sizes, so adding or
 * removing a field means changing those numbers too. Calls share no state, and arguments are not
 * checked.
 */
#include "sample_images.h"

#include "crc32.h"

#include <cstring>
#include <initializer_list>

namespace samples {

namespace {

// Collects a file's bytes in a std::string. The writers return the builder itself, so a chain of
// calls reads in the order of the fields in the file.
class Bytes {
public:
    // Stops at the first zero byte of the text and does not write it. Signatures with a zero
    // inside or at the end, such as "JFIF\0", have to go through Raw with a count.
    Bytes& Text(const char* text) {
        m_bytes.append(text);
        return *this;
    }
    Bytes& Raw(const char* bytes, std::size_t count) {
        m_bytes.append(bytes, count);
        return *this;
    }
    // Keeps the low 8 bits and drops the rest without complaint. The wider writers depend on this:
    // U16Le(0x1234) passes 0x1234 and then 0x12, which gives the bytes 34 12.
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
    // Holds values up to 0xFFFFFF; the top byte of anything larger is lost in U8.
    Bytes& U24Le(std::uint32_t value) { return U16Le(value & 0xFFFF).U8(value >> 16); }
    Bytes& U64Be(std::uint64_t value) {
        return U32Be(static_cast<std::uint32_t>(value >> 32))
            .U32Be(static_cast<std::uint32_t>(value));
    }
    // The writers with a bigEndian argument serve the formats that exist in both byte orders, so
    // that one chain of fields can describe either file.
    Bytes& U16(std::uint32_t value, bool bigEndian) {
        return bigEndian ? U16Be(value) : U16Le(value);
    }
    Bytes& U64(std::uint64_t value, bool bigEndian) {
        return bigEndian ? U64Be(value) : U64Le(value);
    }
    Bytes& U32(std::uint32_t value, bool bigEndian) {
        return bigEndian ? U32Be(value) : U32Le(value);
    }
    Bytes& Append(const std::string& bytes) {
        m_bytes += bytes;
        return *this;
    }

    // The number of bytes so far, which is also the file offset of the next one; Tiff uses it to
    // link its directories.
    std::size_t Size() const { return m_bytes.size(); }
    // Moves the bytes out, so it has to be the last call on a builder. It also works at the end of
    // a chain on a temporary, as the string leaves before the temporary is destroyed.
    std::string Take() { return std::move(m_bytes); }

private:
    std::string m_bytes;
};

// The length counts the data alone, while the checksum covers the type and the data. An empty
// chunk such as IEND therefore has length 0 but still a CRC, that of its four type letters.
void PngChunk(Bytes& png, const char* type, const std::string& data) {
    png.U32Be(static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type) + data;
    png.Append(typed).U32Be(Crc32(typed));
}

} // namespace

// Signature, IHDR and IEND without any IDAT, 45 bytes in all: 8, then 12 + 13, then 12. Ico embeds
// this result as its last image.
std::string Png(std::uint32_t width, std::uint32_t height) {
    Bytes png;
    png.Raw("\x89PNG\r\n\x1a\n", 8);
    // 8-bit RGBA, no interlace.
    PngChunk(png, "IHDR", Bytes().U32Be(width).U32Be(height).U8(8).U8(6).U8(0).U8(0).U8(0).Take());
    PngChunk(png, "IEND", "");
    return png.Take();
}

// Writes the segments in the order APP0, optional APP1, quantization table, frame header, scan.
// metadataBytes is either 0, for no APP1, or from 6 to 65533: the Exif signature takes 6 of them,
// and the length field adds 2 and must fit 16 bits.
std::string Jpeg(std::uint16_t width, std::uint16_t height, bool progressive,
                 std::uint16_t metadataBytes) {
    Bytes jpeg;
    jpeg.U8(0xFF).U8(0xD8);
    // A segment's length counts its own two bytes but not the marker. Here it is 2 + 5 + 2 + 1 + 2
    // + 2 + 1 + 1 = 16.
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
    // The block pushes the frame header further into the file by metadataBytes + 4, so a reader
    // has to skip segments by their lengths to find the size.
    if (metadataBytes > 0) {
        // An APP1 block as cameras write Exif, of the size asked.
        jpeg.U8(0xFF).U8(0xE1).U16Be(static_cast<std::uint32_t>(metadataBytes) + 2);
        jpeg.Raw("Exif\0\0", 6).Zeros(metadataBytes - 6u);
    }
    // Length 67 is 2 for itself, 1 for the table's precision and number, and 64 entries. All
    // entries are 1, so their zigzag order does not matter.
    jpeg.U8(0xFF).U8(0xDB).U16Be(67).U8(0);
    for (int i = 0; i < 64; ++i)
        jpeg.U8(1);
    // Three components, 4:2:0.
    jpeg.U8(0xFF).U8(progressive ? 0xC2 : 0xC0).U16Be(17).U8(8).U16Be(height).U16Be(width).U8(3);
    // Component number, sampling factors and quantization table. 0x22 gives the first component
    // twice the samples of the other two in both directions, which makes the 4:2:0.
    jpeg.U8(1).U8(0x22).U8(0).U8(2).U8(0x11).U8(0).U8(3).U8(0x11).U8(0);
    jpeg.U8(0xFF).U8(0xDA).U16Be(12).U8(3).U8(1).U8(0).U8(2).U8(0x11).U8(3).U8(0x11);
    jpeg.U8(0).U8(0x3F).U8(0);
    jpeg.U8(0).U8(0).U8(0xFF).U8(0xD9);
    return jpeg.Take();
}

// File header of 14 bytes and info header of 40, with no pixels: both the file size and the pixel
// offset are therefore 54.
std::string Bmp(std::int32_t width, std::int32_t height, bool topDown) {
    Bytes bmp;
    bmp.Text("BM").U32Le(54).U32Le(0).U32Le(54);
    bmp.U32Le(40).U32Le(static_cast<std::uint32_t>(width));
    // A negative height marks rows stored from the top down. For 480 the field holds -480, the
    // bytes of 0xFFFFFE20, and a reader has to drop the sign to report the height.
    bmp.U32Le(static_cast<std::uint32_t>(topDown ? -height : height));
    bmp.U16Le(1).U16Le(24).U32Le(0).U32Le(0).U32Le(2835).U32Le(2835).U32Le(0).U32Le(0);
    return bmp.Take();
}

// The older 12-byte info header, recognised by its size field. Its sides are 16 bits wide, and the
// file ends at 14 + 12 = 26.
std::string BmpCore(std::uint16_t width, std::uint16_t height) {
    Bytes bmp;
    bmp.Text("BM").U32Le(26).U32Le(0).U32Le(26);
    bmp.U32Le(12).U16Le(width).U16Le(height).U16Le(1).U16Le(24);
    return bmp.Take();
}

// The zero flags byte says that no global colour table follows, so the trailer byte 0x3B can come
// right after the screen descriptor, with no image between them.
std::string Gif(std::uint16_t width, std::uint16_t height) {
    Bytes gif;
    gif.Text("GIF89a").U16Le(width).U16Le(height).U8(0).U8(0).U8(0).U8(0x3B);
    return gif.Take();
}

// TGA has no signature at its start. The 18-byte header is followed at once by the 26-byte footer,
// whose two zero offsets mean no extension or developer area.
std::string Tga(std::uint16_t width, std::uint16_t height) {
    Bytes tga;
    // Uncompressed true colour, 32 bits, origin at the top left.
    tga.U8(0).U8(0).U8(2).Zeros(5).U16Le(0).U16Le(0).U16Le(width).U16Le(height).U8(32).U8(0x28);
    // The signature ends in a zero byte that belongs to the footer, hence the count of 18 for 17
    // visible characters.
    tga.U32Le(0).U32Le(0).Raw("TRUEVISION-XFILE.\0", 18);
    return tga.Take();
}

std::string Psd(std::uint32_t width, std::uint32_t height) {
    Bytes psd;
    // PSD stores the height before the width. Around them stand 3 channels, 8 bits per channel and
    // colour mode 3, RGB.
    psd.Text("8BPS").U16Be(1).Zeros(6).U16Be(3).U32Be(height).U32Be(width).U16Be(8).U16Be(3);
    // Three empty sections, each just a zero length, then the compression field of the image data.
    psd.U32Be(0).U32Be(0).U32Be(0).U16Be(0);
    return psd.Take();
}

namespace {

constexpr std::uint32_t kDdsCaps = 0x1, kDdsHeight = 0x2, kDdsWidth = 0x4, kDdsPixelFormat = 0x1000,
                        kDdsMipCount = 0x20000;
constexpr std::uint32_t kDdsFourCc = 0x4;
constexpr std::uint32_t kDdsTexture = 0x1000, kDdsComplex = 0x8, kDdsMipMap = 0x400000;
// The cube map bit 0x200 together with the six face bits 0x400 to 0x8000.
constexpr std::uint32_t kDdsCubeAllFaces = 0xFE00;

// Writes the signature and the 124-byte header, 128 bytes together, and returns the builder so
// that the callers can add an extension or pixels. fourCc must be four characters, because Text
// writes as many as it gets and the later fields would shift.
Bytes DdsHeader(std::uint32_t width, std::uint32_t height, std::uint32_t mipLevels,
                const char* fourCc, std::uint32_t caps2) {
    Bytes dds;
    dds.Text("DDS ").U32Le(124);
    // The mip count field is written in any case, but its flag is set only above one level: 0x1007
    // for one level, 0x21007 for more.
    dds.U32Le(kDdsCaps | kDdsHeight | kDdsWidth | kDdsPixelFormat |
              (mipLevels > 1 ? kDdsMipCount : 0));
    dds.U32Le(height).U32Le(width).U32Le(0).U32Le(0).U32Le(mipLevels).Zeros(44);
    dds.U32Le(32).U32Le(kDdsFourCc).Text(fourCc).Zeros(20);
    // A texture with mip levels or cube faces counts as complex. One plain level gives 0x1000, a
    // mip chain 0x401008, a cube with one level 0x1008.
    dds.U32Le(kDdsTexture | (mipLevels > 1 || caps2 != 0 ? kDdsComplex : 0) |
              (mipLevels > 1 ? kDdsMipMap : 0));
    dds.U32Le(caps2).U32Le(0).U32Le(0).U32Le(0);
    return dds;
}

} // namespace

// Adds one 8-byte DXT1 block whatever the size and mip count. Different blockByte values give
// files with equal headers and different contents.
std::string Dds(std::uint32_t width, std::uint32_t height, std::uint32_t mipLevels,
                std::uint8_t blockByte) {
    Bytes dds = DdsHeader(width, height, mipLevels, "DXT1", 0);
    for (int i = 0; i < 8; ++i)
        dds.U8(blockByte);
    return dds.Take();
}

// The "DX10" code announces a further 20-byte header after the first 128 bytes. Its array size
// counts whole cubes, so 2 layers stand for 12 faces.
std::string DdsCubeArray(std::uint32_t width, std::uint32_t height, std::uint32_t layers) {
    Bytes dds = DdsHeader(width, height, 1, "DX10", kDdsCubeAllFaces);
    // DXGI_FORMAT_R8G8B8A8_UNORM, a 2D texture, TEXTURECUBE, `layers` cubes.
    dds.U32Le(28).U32Le(3).U32Le(0x4).U32Le(layers).U32Le(0);
    return dds.Zeros(16).Take();
}

std::string Ktx(std::uint32_t width, std::uint32_t height, bool bigEndian,
                std::uint32_t mipLevels) {
    Bytes ktx;
    // The endianness word is written in the file's own order, as 01 02 03 04 in a little-endian
    // file and 04 03 02 01 in a big-endian one. A reader learns from it how to read the fields
    // after it.
    ktx.Raw("\xABKTX 11\xBB\r\n\x1A\n", 12).U32(0x04030201, bigEndian);
    // GL_UNSIGNED_BYTE, 1, GL_RGBA, GL_RGBA8, GL_RGBA
    ktx.U32(0x1401, bigEndian).U32(1, bigEndian).U32(0x1908, bigEndian).U32(0x8058, bigEndian);
    // After the last format field come width, height and depth, then array elements, faces, mip
    // levels and the length of the key and value data. Zero depth and elements mean a 2D texture
    // that is not an array.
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
    // The header and its section index take 80 bytes, and each level has 24 bytes in the level
    // index. With 3 levels the index ends at 152 and the pixel data starts at 152 + 28 = 180.
    const std::uint32_t levelIndexEnd = 80 + 24 * mipLevels;
    // The data format descriptor: its total size, then one basic block of 24 bytes
    // describing no samples.
    const std::uint32_t dfdBytes = 4 + 24;
    ktx.U32Le(levelIndexEnd).U32Le(dfdBytes).U32Le(0).U32Le(0).U64Le(0).U64Le(0);
    const std::uint64_t dataStart = levelIndexEnd + dfdBytes;
    // All levels point at the same 4 bytes of filler, so the file stays small while every index
    // entry still lies within it.
    for (std::uint32_t level = 0; level < mipLevels; ++level)
        ktx.U64Le(dataStart).U64Le(4).U64Le(4);
    ktx.U32Le(dfdBytes).U32Le(0).U32Le(2u | (24u << 16)).U8(1).U8(1).U8(1).U8(0).Zeros(12);
    return ktx.Zeros(4).Take();
}

namespace {

// The RIFF size leaves out the 8 bytes before it ends but counts the "WEBP" tag, hence 4 plus the
// chunks.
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
    // RIFF chunks start at even offsets. The padding byte is not counted in this chunk's own size,
    // but it is in the size that Riff writes, as that measures the finished chunks.
    if (data.size() % 2 == 1)
        chunk.U8(0);
    return chunk.Take();
}

// Each side shares its 16 bits with a 2-bit scale in the top bits, so sides have to stay at or
// below 16383 for the scale to remain zero.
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
    // Both sides are stored less one in 14 bits, followed by the alpha flag in bit 28, so they
    // range from 1 to 16384. For 640 x 480 this is 639 | 479 << 14 | 1 << 28 = 0x1077C27F.
    const std::uint32_t bits = (width - 1u) | (height - 1u) << 14 | 1u << 28;
    return Riff(Chunk("VP8L", Bytes().U8(0x2F).U32Le(bits).Zeros(5).Take()));
}

// The canvas size is stored less one in 24 bits a side, but the VP8L chunk inside has 14 bits a
// side. The two chunks agree on sizes up to 16384.
std::string WebpExtended(std::uint32_t width, std::uint32_t height) {
    Bytes vp8x;
    vp8x.U8(0x10).Zeros(3); // alpha
    vp8x.U8(width - 1).U8((width - 1) >> 8).U8((width - 1) >> 16);
    vp8x.U8(height - 1).U8((height - 1) >> 8).U8((height - 1) >> 16);
    const std::uint32_t lossless = (width - 1u) | (height - 1u) << 14 | 1u << 28;
    return Riff(Chunk("VP8X", vp8x.Take()) +
                Chunk("VP8L", Bytes().U8(0x2F).U32Le(lossless).Zeros(5).Take()));
}

// The empty line ends the header, and the resolution line after it names the height first. The
// comment and the EXPOSURE line are there for a reader to pass over.
std::string Hdr(std::uint32_t width, std::uint32_t height) {
    return "#?RADIANCE\n# made for a test\nFORMAT=32-bit_rle_rgbe\nEXPOSURE=1.0\n\n-Y " +
           std::to_string(height) + " +X " + std::to_string(width) + "\n" + std::string(16, '\x02');
}

namespace {

// Name and type are written with their terminating zeros, hence strlen + 1. The size of the value
// lets a reader skip attributes it does not know.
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
    // A channel takes 18 bytes: the letter and its zero, pixel type 1 (half), the linear flag with
    // 3 reserved bytes, and two sampling rates. The names must be in alphabetical order, and one
    // zero byte ends the list.
    for (const char* name : {"B", "G", "R"})
        channels.Raw(name, 2).U32Le(1).U8(0).Zeros(3).U32Le(1).U32Le(1);
    channels.U8(0);
    ExrAttribute(exr, "channels", "chlist", channels.Take());
    ExrAttribute(exr, "compression", "compression", std::string(1, '\0'));
    const auto x = static_cast<std::int32_t>(width);
    const auto y = static_cast<std::int32_t>(height);
    // The corners are inclusive and do not start at zero. A width of 640 gives x from 10 to 649,
    // so a reader has to compute 649 - 10 + 1. The display window, from 0 to 649, is 650 wide,
    // which shows up a reader that takes the wrong window.
    ExrAttribute(exr, "dataWindow", "box2i", Box(10, 20, 10 + x - 1, 20 + y - 1));
    ExrAttribute(exr, "displayWindow", "box2i", Box(0, 0, 10 + x - 1, 20 + y - 1));
    ExrAttribute(exr, "lineOrder", "lineOrder", std::string(1, '\0'));
    ExrAttribute(exr, "pixelAspectRatio", "float", Bytes().U32Le(0x3F800000).Take());
    ExrAttribute(exr, "screenWindowCenter", "v2f", std::string(8, '\0'));
    ExrAttribute(exr, "screenWindowWidth", "float", Bytes().U32Le(0x3F800000).Take());
    // An empty attribute name ends the header.
    exr.U8(0);
    return exr.Zeros(8).Take();
}

// The comment sits between the magic number and the sizes, where a reader has to skip it. The 255
// is the highest sample value, a field that Pbm lacks because its pixels are single bits.
std::string Ppm(std::uint32_t width, std::uint32_t height) {
    return "P6\n# made for a test\n" + std::to_string(width) + " " + std::to_string(height) +
           "\n255\n" + std::string(6, '\x80');
}

std::string Pbm(std::uint32_t width, std::uint32_t height) {
    return "P4\n" + std::to_string(width) + " " + std::to_string(height) + "\n" +
           std::string(4, '\x55');
}

namespace {

// One directory: ImageWidth and ImageLength as LONGs (LONG8s in BigTIFF), Compression none,
// then the link to the next directory.
void TiffDirectory(Bytes& tiff, std::uint32_t width, std::uint32_t height, bool bigEndian, bool big,
                   std::uint64_t next) {
    // Writes a field that is 4 bytes wide in TIFF and 8 in BigTIFF: value counts, values and the
    // link all have this width.
    const auto offset = [&](std::uint64_t value) {
        if (big)
            tiff.U64(value, bigEndian);
        else
            tiff.U32(static_cast<std::uint32_t>(value), bigEndian);
    };
    // An entry is tag, type, count and value, 12 bytes in TIFF and 20 in BigTIFF. Tiff computes
    // its links from these sizes.
    const auto entry = [&](std::uint32_t tag, std::uint32_t type, std::uint64_t value) {
        tiff.U16(tag, bigEndian).U16(type, bigEndian);
        offset(1);
        // A short value fills the start of its field in either byte order. In a big-endian TIFF, 1
        // is written as 00 01 00 00, whereas a LONG would be 00 00 00 01.
        if (type == 3) // SHORT, at the start of the value field
            tiff.U16(static_cast<std::uint32_t>(value), bigEndian).Zeros(big ? 6 : 2);
        else
            offset(value);
    };
    if (big)
        tiff.U64(3, bigEndian);
    else
        tiff.U16(3, bigEndian);
    const std::uint32_t longType = big ? 16 : 4;
    // Entries have to follow in ascending order of tag.
    entry(256, longType, width);
    entry(257, longType, height);
    entry(259, 3, 1);
    offset(next);
}

} // namespace

std::string Tiff(std::uint32_t width, std::uint32_t height, bool bigEndian, bool big,
                 std::uint32_t pages) {
    Bytes tiff;
    tiff.Text(bigEndian ? "MM" : "II").U16(big ? 43 : 42, bigEndian);
    // BigTIFF states its offset size, 8, and a zero before the first directory's offset. The
    // header is thus 16 bytes instead of 8, and the first directory starts right behind it.
    if (big)
        tiff.U16(8, bigEndian).U16(0, bigEndian).U64(16, bigEndian);
    else
        tiff.U32(8, bigEndian);
    const std::uint64_t directoryBytes = big ? 8 + 3 * 20 + 8 : 2 + 3 * 12 + 4;
    for (std::uint32_t page = 1; page <= pages; ++page) {
        // Size is read before the directory is written, so it is this directory's own start, and
        // adding its length gives the next one's. With two pages in a plain TIFF the links are 8 +
        // 42 = 50 and then 0, which ends the chain.
        const std::uint64_t next = page == pages ? 0 : tiff.Size() + directoryBytes;
        TiffDirectory(tiff, width, height, bigEndian, big, next);
    }
    return tiff.Zeros(16).Take();
}

std::string Aseprite(std::uint16_t width, std::uint16_t height) {
    // 128 bytes of header, one frame, 32-bit RGBA.
    return Bytes()
        .U32Le(128)
        .U16Le(0xA5E0)
        .U16Le(1)
        .U16Le(width)
        .U16Le(height)
        .U16Le(32)
        .Zeros(114)
        .Take();
}

// The directory holds the images' offsets and comes before them, so the images are gathered in
// data and appended at the end. The last entry is a PNG of the size asked; those before it are
// bare BMP headers with sides 16, 32, 64 and so on.
std::string Ico(std::uint32_t width, std::uint32_t height, std::uint16_t entries, bool cursor) {
    Bytes ico;
    ico.U16Le(0).U16Le(cursor ? 2 : 1).U16Le(entries);
    // The first image follows the 6-byte header and the 16-byte entries. With 3 entries the
    // offsets are 54, 94 and 134, since a BMP form here is 40 bytes long.
    std::uint32_t offset = 6 + 16u * entries;
    std::string data;
    for (std::uint16_t i = 0; i < entries; ++i) {
        const bool largest = i + 1 == entries;
        const std::uint32_t side = 16u << i;
        // The BMP form is its info header, of twice the height for the mask, without a file
        // header.
        const std::string image =
            largest
                ? Png(width, height)
                : Bytes().U32Le(40).U32Le(side).U32Le(2 * side).U16Le(1).U16Le(32).Zeros(24).Take();
        const std::uint32_t w = largest ? width : side;
        const std::uint32_t h = largest ? height : side;
        // A side has one byte in the entry, where 0 stands for 256. Larger sides are written as 0
        // too, and the real size is then found in the image itself.
        ico.U8(w >= 256 ? 0 : w).U8(h >= 256 ? 0 : h).U8(0).U8(0);
        // planes and bits in an icon, the hotspot in a cursor
        ico.U16Le(cursor ? 0 : 1).U16Le(cursor ? 0 : 32);
        ico.U32Le(static_cast<std::uint32_t>(image.size())).U32Le(offset);
        offset += static_cast<std::uint32_t>(image.size());
        data += image;
    }
    return ico.Append(data).Take();
}

std::string Qoi(std::uint32_t width, std::uint32_t height) {
    // RGBA, sRGB, then the end marker.
    return Bytes().Text("qoif").U32Be(width).U32Be(height).U8(4).U8(0).Zeros(7).U8(1).Take();
}

namespace {

// The size includes the 8 bytes of the size and type fields themselves.
std::string IsoBox(const char* type, const std::string& content) {
    return Bytes()
        .U32Be(static_cast<std::uint32_t>(8 + content.size()))
        .Text(type)
        .Append(content)
        .Take();
}

std::string FullIsoBox(const char* type, const std::string& content) {
    return IsoBox(type, std::string(4, '\0') + content); // version 0, no flags
}

// Holds two items with different sizes, a 64 x 32 thumbnail and the primary image. A reader has to
// go from pitm to item 2, from there through ipma to a property, and so to the right ispe box;
// taking the first ispe gives 64 x 32.
std::string HeifFile(const char* brand, std::uint32_t width, std::uint32_t height) {
    const std::string ftyp = IsoBox("ftyp", Bytes().Text(brand).U32Be(0).Text(brand).Take());
    const std::string hdlr = FullIsoBox("hdlr", Bytes().U32Be(0).Text("pict").Zeros(13).Take());
    const std::string pitm = FullIsoBox("pitm", Bytes().U16Be(2).Take());
    const std::string thumbnail = FullIsoBox("ispe", Bytes().U32Be(64).U32Be(32).Take());
    const std::string primary = FullIsoBox("ispe", Bytes().U32Be(width).U32Be(height).Take());
    // Associations refer to these boxes by position, counted from 1: hvcC is 1, the thumbnail's
    // size 2, the primary's size 3. Changing the order here means changing ipma.
    const std::string ipco =
        IsoBox("ipco", IsoBox("hvcC", std::string(6, '\0')) + thumbnail + primary);
    // Item 1 has properties 1 and 2, item 2 properties 1 (essential) and 3.
    const std::string ipma = FullIsoBox(
        "ipma", Bytes().U32Be(2).U16Be(1).U8(2).U8(1).U8(2).U16Be(2).U8(2).U8(0x81).U8(3).Take());
    const std::string meta = FullIsoBox("meta", hdlr + pitm + IsoBox("iprp", ipco + ipma));
    return ftyp + meta + IsoBox("mdat", std::string(16, '\x55'));
}

// The codestream's fields, from the lowest bit of each byte up.
class BitWriter {
public:
    // m_bits runs on from call to call, so a field starts at the bit where the last one ended and
    // may cross bytes. Unused bits of the last byte stay zero.
    void Put(std::uint32_t value, unsigned count) {
        for (unsigned i = 0; i < count; ++i, ++m_bits) {
            if (m_bits % 8 == 0)
                m_bytes.push_back('\0');
            m_bytes.back() = static_cast<char>(static_cast<unsigned char>(m_bytes.back()) |
                                               (value >> i & 1u) << (m_bits % 8));
        }
    }
    // A side in the large form: the fewest bits that hold it less one.
    void PutSide(std::uint32_t side) {
        const unsigned bits[] = {9, 13, 18, 30};
        unsigned selector = 0;
        // Sides from 1 to 2^30 fit. For 512, 511 is below 512 and selector 0 with 9 bits is
        // enough; for 1000, 999 is not, so selector 1 with 13 bits is used. The bound on selector
        // keeps it inside the table.
        while (selector < 3 && side - 1 >= (1u << bits[selector]))
            ++selector;
        Put(selector, 2);
        Put(side - 1, bits[selector]);
    }
    std::string Take() { return std::move(m_bytes); }

private:
    std::string m_bytes;
    unsigned m_bits = 0;
};

} // namespace

std::string Avif(std::uint32_t width, std::uint32_t height) {
    return HeifFile("avif", width, height);
}

std::string Heif(std::uint32_t width, std::uint32_t height) {
    return HeifFile("heic", width, height);
}

std::string Jxl(std::uint32_t width, std::uint32_t height, bool container) {
    // The large form of the size header, the width stated (ratio 0), then filler.
    BitWriter bits;
    // A zero bit chooses the large form. The height comes first, then the 3-bit ratio, and the
    // width is present because that ratio is 0. For 1920 x 1080 this takes 1 + 15 + 3 + 15 = 34
    // bits, or 5 bytes.
    bits.Put(0, 1);
    bits.PutSide(height);
    bits.Put(0, 3);
    bits.PutSide(width);
    const std::string codestream = "\xFF\x0A" + bits.Take() + std::string(24, '\xA5');
    if (!container)
        return codestream;
    // The container wraps the same codestream in boxes, after a 12-byte signature box and the file
    // type.
    return IsoBox("JXL ", "\x0D\x0A\x87\x0A") +
           IsoBox("ftyp", Bytes().Text("jxl ").U32Be(0).Text("jxl ").Take()) +
           IsoBox("jxlc", codestream);
}

std::string Astc(std::uint32_t width, std::uint32_t height, std::uint32_t depth) {
    const bool volume = depth > 1;
    Bytes astc;
    // The block's sides follow the magic number: 4 x 4 x 4 for a volume, 6 x 6 x 1 otherwise. The
    // image's sides then take 24 bits each, and one 16-byte block of zeros stands in for the data.
    astc.U32Le(0x5CA1AB13).U8(volume ? 4 : 6).U8(volume ? 4 : 6).U8(volume ? 4 : 1);
    return astc.U24Le(width).U24Le(height).U24Le(depth).Zeros(16).Take();
}

std::string Pvr(std::uint32_t width, std::uint32_t height, std::uint32_t mipLevels, bool bigEndian,
                bool cube) {
    Bytes pvr;
    // version, flags, pixel format (ETC2 RGB), colour space, channel type
    pvr.U32(0x03525650, bigEndian).U32(0, bigEndian).U32(22, bigEndian).U32(0, bigEndian);
    pvr.U32(0, bigEndian).U32(0, bigEndian);
    // Height comes before width, then depth and the number of surfaces. A cube is expressed by the
    // face count of 6 alone.
    pvr.U32(height, bigEndian).U32(width, bigEndian).U32(1, bigEndian).U32(1, bigEndian);
    pvr.U32(cube ? 6 : 1, bigEndian).U32(mipLevels, bigEndian).U32(0, bigEndian);
    return pvr.Zeros(16).Take();
}

std::string Pkm(std::uint16_t width, std::uint16_t height, bool etc2) {
    // Rounds up to a multiple of the 4-pixel block: 5 becomes 8, and 8 stays 8. The result still
    // fits the 16-bit field for sides up to 65532.
    const auto wholeBlocks = [](std::uint32_t side) { return (side + 3) / 4 * 4; };
    Bytes pkm;
    // ETC1 RGB, or ETC2 RGBA (type 3)
    pkm.Text(etc2 ? "PKM 20" : "PKM 10").U16Be(etc2 ? 3 : 0);
    // Both sizes are stored, the padded one first. For a width of 5 the file holds 8 and later 5,
    // so a reader that takes the first pair reports too much.
    pkm.U16Be(wholeBlocks(width)).U16Be(wholeBlocks(height)).U16Be(width).U16Be(height);
    return pkm.Zeros(16).Take();
}

std::string Vtf(std::uint16_t width, std::uint16_t height, std::uint8_t mipLevels,
                std::uint16_t frames) {
    Bytes vtf;
    // The last field is the header's size, 80, where the image data begins.
    vtf.Raw("VTF\0", 4).U32Le(7).U32Le(2).U32Le(80);
    vtf.U16Le(width).U16Le(height).U32Le(0).U16Le(frames).U16Le(0);
    // padding, reflectivity, padding, bump scale, then the format (DXT5) and the mip count
    vtf.Zeros(4 + 12 + 4 + 4).U32Le(15).U8(mipLevels);
    // the low-resolution image's format (none) and size, then the depth
    vtf.U32Le(0xFFFFFFFF).U8(0).U8(0).U16Le(1);
    // The fields above add up to 65 bytes, so 15 zeros fill the header to its stated 80. A 16-byte
    // DXT5 block follows.
    return vtf.Zeros(80 - 65).Zeros(16).Take();
}

} // namespace samples
