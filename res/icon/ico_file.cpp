/*
 * Builds the bytes of an .ico in memory: a directory header, one entry per image, then for each
 * image its header, palette, colour rows and mask rows. encodeIco goes over the images twice,
 * because the entries come first and state where each image's data will lie; those offsets are
 * computed from the dimensions alone. All output passes through ByteWriter into one vector. Pixels
 * are not checked here: each image must hold width times height of them, each kTransparent or a
 * palette index from 0 to 15.
 */
#include "ico_file.h"

namespace {

constexpr std::uint16_t kIconType = 1;
constexpr std::uint16_t kBitsPerPixel = 4;
constexpr std::uint32_t kPaletteSize = 1u << kBitsPerPixel;
constexpr std::uint32_t kDirectorySize = 6;
constexpr std::uint32_t kEntrySize = 16;
constexpr std::uint32_t kInfoHeaderSize = 40;

// .ico fields are little-endian whatever the machine writing them.
class ByteWriter {
public:
    // Keeps only a reference, so the vector has to outlive the writer.
    explicit ByteWriter(std::vector<std::uint8_t>& out) : m_out(out) {}

    void u8(std::uint32_t value) { m_out.push_back(static_cast<std::uint8_t>(value & 0xFFu)); }
    // Low byte first: 296, which is 0x0128, comes out as 28 01.
    void u16(std::uint32_t value) {
        u8(value);
        u8(value >> 8);
    }
    void u32(std::uint32_t value) {
        u16(value & 0xFFFFu);
        u16(value >> 16);
    }

private:
    std::vector<std::uint8_t>& m_out;
};

// Bitmap rows are padded to whole 32-bit words.
std::uint32_t rowBytes(int width, std::uint32_t bitsPerPixel) {
    // A row 5 pixels wide at 4 bits has 20 bits: (20 + 31) / 32 is 1 word, so 4 bytes.
    return (static_cast<std::uint32_t>(width) * bitsPerPixel + 31u) / 32u * 4u;
}

std::uint32_t colourBytes(const IconImage& image) {
    return rowBytes(image.width, kBitsPerPixel) * static_cast<std::uint32_t>(image.height);
}

std::uint32_t maskBytes(const IconImage& image) {
    return rowBytes(image.width, 1) * static_cast<std::uint32_t>(image.height);
}

// Must equal what the four writers called in encodeIco's second loop put out, or the offsets of
// later images go wrong. For 16x16 it is 40 + 64 + 128 + 64 = 296.
std::uint32_t imageBytes(const IconImage& image) {
    return kInfoHeaderSize + kPaletteSize * 4 + colourBytes(image) + maskBytes(image);
}

// Pixels are stored row by row with the top row first, which is why the bitmap writers count y
// down.
int pixelAt(const IconImage& image, int x, int y) {
    return image.pixels[static_cast<std::size_t>(y * image.width + x)];
}

void writeEntry(ByteWriter& out, const IconImage& image, std::uint32_t offset) {
    out.u8(static_cast<std::uint32_t>(image.width) & 0xFFu); // 256 is written as 0
    out.u8(static_cast<std::uint32_t>(image.height) & 0xFFu);
    out.u8(kPaletteSize);
    out.u8(0);  // reserved
    out.u16(1); // colour planes
    out.u16(kBitsPerPixel);
    out.u32(imageBytes(image));
    out.u32(offset);
}

void writeInfoHeader(ByteWriter& out, const IconImage& image) {
    out.u32(kInfoHeaderSize);
    out.u32(static_cast<std::uint32_t>(image.width));
    out.u32(static_cast<std::uint32_t>(image.height) * 2); // the colour bitmap and the mask
    out.u16(1);                                            // planes
    out.u16(kBitsPerPixel);
    out.u32(0); // uncompressed
    out.u32(colourBytes(image) + maskBytes(image));
    out.u32(0); // horizontal resolution: unspecified
    out.u32(0); // vertical resolution: unspecified
    out.u32(0); // colours used: all 16
    out.u32(0); // important colours: all
}

void writePalette(ByteWriter& out, const std::vector<Rgb>& palette) {
    for (std::uint32_t i = 0; i < kPaletteSize; ++i) {
        // A shorter palette is filled up to 16 entries, since imageBytes counts on the full size.
        const Rgb colour = i < palette.size() ? palette[i] : Rgb{};
        out.u8(colour.blue);
        out.u8(colour.green);
        out.u8(colour.red);
        out.u8(0);
    }
}

// Both bitmaps run bottom-up; the leftmost pixel sits in the high bits of its byte.
void writeColourBits(ByteWriter& out, const IconImage& image) {
    // Two pixels share a byte, rounded up: a width of 5 fills 3 bytes of a 4-byte row and leaves 1
    // to pad.
    const std::uint32_t padding =
        rowBytes(image.width, kBitsPerPixel) - (static_cast<std::uint32_t>(image.width) + 1) / 2;
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; x += 2) {
            const auto index = [&](int at) {
                const int pixel = at < image.width ? pixelAt(image, at, y) : 0;
                return static_cast<std::uint32_t>(pixel == kTransparent ? 0 : pixel);
            };
            // Pixels 3 and 10 give 0x3A. With an odd width the last low half has no pixel and is
            // 0.
            out.u8(index(x) << 4 | index(x + 1));
        }
        for (std::uint32_t i = 0; i < padding; ++i) {
            out.u8(0);
        }
    }
}

void writeMaskBits(ByteWriter& out, const IconImage& image) {
    const std::uint32_t bytes = rowBytes(image.width, 1);
    for (int y = image.height - 1; y >= 0; --y) {
        for (std::uint32_t byte = 0; byte < bytes; ++byte) {
            std::uint32_t bits = 0;
            for (int bit = 0; bit < 8; ++bit) {
                const int x = static_cast<int>(byte) * 8 + bit;
                // A set bit means transparent: x = 9 is bit 1 of byte 1, so 0x40. Bits past the
                // width stay 0, which also fills the row's padding.
                if (x < image.width && pixelAt(image, x, y) == kTransparent) {
                    bits |= 0x80u >> bit;
                }
            }
            out.u8(bits);
        }
    }
}

} // namespace

std::vector<std::uint8_t> encodeIco(const IconSource& icon) {
    std::vector<std::uint8_t> bytes;
    ByteWriter out(bytes);
    const auto count = static_cast<std::uint32_t>(icon.images.size());
    out.u16(0); // reserved
    out.u16(kIconType);
    out.u16(count);

    // With a 16x16 and a 32x32 image, the first starts at 6 + 2 * 16 = 38 and the second at 38 +
    // 296 = 334.
    std::uint32_t offset = kDirectorySize + kEntrySize * count;
    for (const IconImage& image : icon.images) {
        writeEntry(out, image, offset);
        offset += imageBytes(image);
    }
    for (const IconImage& image : icon.images) {
        writeInfoHeader(out, image);
        writePalette(out, icon.palette);
        writeColourBits(out, image);
        writeMaskBits(out, image);
    }
    return bytes;
}
