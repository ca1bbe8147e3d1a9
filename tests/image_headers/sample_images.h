#ifndef TOLVANE_TESTS_IMAGE_HEADERS_SAMPLE_IMAGES_H
#define TOLVANE_TESTS_IMAGE_HEADERS_SAMPLE_IMAGES_H

// Small image files of every format the report reads, written byte by byte: the headers
// are complete and valid, the pixels mostly absent, as only headers are read.

#include <cstdint>
#include <string>

namespace samples {

std::string Png(std::uint32_t width, std::uint32_t height);
// Baseline or progressive, with a metadata segment of `metadataBytes` before the frame.
std::string Jpeg(std::uint16_t width, std::uint16_t height, bool progressive = false,
                 std::uint16_t metadataBytes = 0);
// With BITMAPINFOHEADER; topDown stores the height negative.
std::string Bmp(std::int32_t width, std::int32_t height, bool topDown = false);
// With the old BITMAPCOREHEADER.
std::string BmpCore(std::uint16_t width, std::uint16_t height);
std::string Gif(std::uint16_t width, std::uint16_t height);
std::string Tga(std::uint16_t width, std::uint16_t height);
std::string Psd(std::uint32_t width, std::uint32_t height);
// A DXT1 texture and its first 4 x 4 block, each byte `blockByte`. A mip count of 0 is
// written as 0, as tools that make no mip maps leave it.
std::string Dds(std::uint32_t width, std::uint32_t height, std::uint32_t mipLevels = 1,
                std::uint8_t blockByte = 0);
// A cube map in the extended header, with an array of `layers` cubes.
std::string DdsCubeArray(std::uint32_t width, std::uint32_t height, std::uint32_t layers);
std::string Ktx(std::uint32_t width, std::uint32_t height, bool bigEndian = false,
                std::uint32_t mipLevels = 1);
std::string Ktx2(std::uint32_t width, std::uint32_t height, std::uint32_t mipLevels = 1);
std::string WebpLossy(std::uint16_t width, std::uint16_t height);
std::string WebpLossless(std::uint16_t width, std::uint16_t height);
std::string WebpExtended(std::uint32_t width, std::uint32_t height);
std::string Hdr(std::uint32_t width, std::uint32_t height);
// The data window starts at (10, 20); its size is width x height.
std::string Exr(std::uint32_t width, std::uint32_t height);
std::string Ppm(std::uint32_t width, std::uint32_t height);
std::string Pbm(std::uint32_t width, std::uint32_t height);
// One directory per page, each `width` x `height`; BigTIFF when `big`.
std::string Tiff(std::uint32_t width, std::uint32_t height, bool bigEndian = false,
                 bool big = false, std::uint32_t pages = 1);
std::string Aseprite(std::uint16_t width, std::uint16_t height);
// The largest image, stored as PNG, after `entries - 1` small BMP images (16, 32, ... pixels).
std::string Ico(std::uint32_t width, std::uint32_t height, std::uint16_t entries = 1,
                bool cursor = false);
std::string Qoi(std::uint32_t width, std::uint32_t height);
// ftyp, then a meta box whose primary item (2) follows a thumbnail (1) in ipco and ipma.
std::string Avif(std::uint32_t width, std::uint32_t height);
std::string Heif(std::uint32_t width, std::uint32_t height);
// A bare codestream, or in the container's jxlc box.
std::string Jxl(std::uint32_t width, std::uint32_t height, bool container = false);
// Blocks of 6 x 6 x 1, or 4 x 4 x 4 when deeper than one slice.
std::string Astc(std::uint32_t width, std::uint32_t height, std::uint32_t depth = 1);
std::string Pvr(std::uint32_t width, std::uint32_t height, std::uint32_t mipLevels = 1,
                bool bigEndian = false, bool cube = false);
// ETC1 ("PKM 10") or ETC2 RGBA ("PKM 20").
std::string Pkm(std::uint16_t width, std::uint16_t height, bool etc2 = false);
// Version 7.2; `frames` animation frames.
std::string Vtf(std::uint16_t width, std::uint16_t height, std::uint8_t mipLevels = 1,
                std::uint16_t frames = 1);

} // namespace samples

#endif
