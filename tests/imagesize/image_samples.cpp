/*
 * Holds the table of sample files with the result each must give, and the helpers that turn a row
 * or a block of bytes into something a test can compare. SamplePathText builds the path that both
 * SamplePath and ReadSampleBytes use. ReadImageBytes runs the reader over memory, ExpectedResult
 * makes the matching result from a row, and Describe turns either into one line of text. The table
 * is a vector filled during static initialization, so initializers of globals in other source
 * files must not rely on its contents.
 */
#include "image_samples.h"

#include "imagesize/read_image_size.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace {

using F = ImageFormat;
using O = Oracle;

// The braces in the table give mip levels, faces, layers and depth by position. The page count is
// set by name instead, so its rows do not depend on where the field stands in ContainerFacts.
// Everything else keeps its default, and Describe then adds only ", 3 pages" for Pages(3).
ContainerFacts Pages(std::uint32_t pages) {
    ContainerFacts facts;
    facts.pages = pages;
    return facts;
}

// For ICO and CUR rows, where the count is that of the directory's entries. It is given even for a
// single image: Entries(1) is described as "1 entries".
ContainerFacts Entries(std::uint32_t entries) {
    ContainerFacts facts;
    facts.entries = entries;
    return facts;
}

} // namespace

// Header ends: PNG 24 (IHDR's height), GIF 10, BMP 26 (22 for the OS/2 core header), TGA 18,
// PSD 22, DDS 128 (148 with the extended header), KTX 64, KTX2 48, WebP 30 (25 lossless);
// JPEG the frame header's width, EXR the data window's value, the text formats the
// character after their last number or line. ASTC 16, PVR 52, PKM 16, VTF 57 (65 from
// version 7.2 on, with its depth); JPEG XL the byte of the size header's last bit; HEIF and
// AVIF the primary item's entry in the property associations, which follow the properties.
const std::vector<ImageSample> kImageSamples = {
    {"png-513x257.png", F::kPng, 513, 257, {}, 24, O::kStb},
    {"png-1x1.png", F::kPng, 1, 1, {}, 24, O::kStb},
    {"png-4096x3.png", F::kPng, 4096, 3, {}, 24, O::kStb},
    {"png-3x4097.png", F::kPng, 3, 4097, {}, 24, O::kStb},

    {"jpeg-513x257.jpg", F::kJpeg, 513, 257, {}, 167, O::kStb},
    {"jpeg-1x1.jpg", F::kJpeg, 1, 1, {}, 167, O::kStb},
    {"jpeg-4096x3.jpg", F::kJpeg, 4096, 3, {}, 167, O::kStb},
    {"jpeg-3x4097.jpg", F::kJpeg, 3, 4097, {}, 167, O::kStb},
    {"jpeg-progressive-513x257.jpg", F::kJpeg, 513, 257, {}, 167, O::kStb},
    // 60 KiB of XMP and three fill bytes before the frame header
    {"jpeg-metadata-513x257.jpg", F::kJpeg, 513, 257, {}, 61614, O::kStb},

    {"bmp-513x257.bmp", F::kBmp, 513, 257, {}, 26, O::kStb},
    {"bmp-1x1.bmp", F::kBmp, 1, 1, {}, 26, O::kStb},
    {"bmp-4096x3.bmp", F::kBmp, 4096, 3, {}, 26, O::kStb},
    {"bmp-3x4097.bmp", F::kBmp, 3, 4097, {}, 26, O::kStb},
    {"bmp-v4-513x257.bmp", F::kBmp, 513, 257, {}, 26, O::kStb},
    {"bmp-topdown-513x257.bmp", F::kBmp, 513, 257, {}, 26, O::kStb},
    {"bmp-os2-513x257.bmp", F::kBmp, 513, 257, {}, 22, O::kStb},
    {"bmp-os2-4096x3.bmp", F::kBmp, 4096, 3, {}, 22, O::kStb},

    {"gif-513x257.gif", F::kGif, 513, 257, {}, 10, O::kStb},
    {"gif-1x1.gif", F::kGif, 1, 1, {}, 10, O::kStb},
    {"gif-4096x3.gif", F::kGif, 4096, 3, {}, 10, O::kStb},
    {"gif-3x4097.gif", F::kGif, 3, 4097, {}, 10, O::kStb},
    {"gif87-513x257.gif", F::kGif, 513, 257, {}, 10, O::kStb},

    {"tga-rle-513x257.tga", F::kTga, 513, 257, {}, 18, O::kStb},
    {"tga-gray-4096x3.tga", F::kTga, 4096, 3, {}, 18, O::kStb},
    {"tga-mapped-3x4097.tga", F::kTga, 3, 4097, {}, 18, O::kStb},
    {"tga-1x1.tga", F::kTga, 1, 1, {}, 18, O::kStb},

    {"psd-513x257.psd", F::kPsd, 513, 257, {}, 22, O::kStb},
    {"psd-1x1.psd", F::kPsd, 1, 1, {}, 22, O::kIdentify},
    {"psd-4096x3.psd", F::kPsd, 4096, 3, {}, 22, O::kIdentify},
    {"psd-3x4097.psd", F::kPsd, 3, 4097, {}, 22, O::kIdentify},
    {"psb-513x257.psb", F::kPsd, 513, 257, {}, 22, O::kIdentify},

    {"dds-513x257.dds", F::kDds, 513, 257, {}, 128, O::kFile},
    {"dds-1x1.dds", F::kDds, 1, 1, {}, 128, O::kFile},
    {"dds-4096x3.dds", F::kDds, 4096, 3, {}, 128, O::kFile},
    {"dds-3x4097.dds", F::kDds, 3, 4097, {}, 128, O::kFile},
    {"dds-cube-16x16.dds", F::kDds, 16, 16, {5, 6, 0, 0}, 128, O::kFile},
    {"dds-volume-17x9.dds", F::kDds, 17, 9, {0, 0, 0, 5}, 128, O::kFile},
    {"dds-dx10-cube-64x64.dds", F::kDds, 64, 64, {7, 6, 1, 0}, 148, O::kFile},
    {"dds-dx10-array-33x17.dds", F::kDds, 33, 17, {6, 0, 3, 0}, 148, O::kFile},

    {"ktx-le-513x257.ktx", F::kKtx, 513, 257, {1, 1, 0, 0}, 64, O::kFile},
    {"ktx-be-513x257.ktx", F::kKtx, 513, 257, {1, 1, 0, 0}, 64, O::kFile},
    {"ktx-cube-be-64x64.ktx", F::kKtx, 64, 64, {7, 6, 0, 0}, 64, O::kFile},
    {"ktx-array-le-33x17.ktx", F::kKtx, 33, 17, {6, 1, 3, 0}, 64, O::kFile},
    {"ktx-1d-513.ktx", F::kKtx, 513, 1, {10, 1, 0, 0}, 64, O::kFile},
    {"ktx-3d-17x9x5.ktx", F::kKtx, 17, 9, {1, 1, 0, 5}, 64, O::kFile},

    {"ktx2-513x257.ktx2", F::kKtx2, 513, 257, {1, 1, 0, 0}, 48, O::kFile},
    {"ktx2-cube-64x64.ktx2", F::kKtx2, 64, 64, {7, 6, 0, 0}, 48, O::kFile},
    {"ktx2-array-33x17.ktx2", F::kKtx2, 33, 17, {6, 1, 3, 0}, 48, O::kFile},
    {"ktx2-1d-513.ktx2", F::kKtx2, 513, 1, {1, 1, 0, 0}, 48, O::kFile},
    {"ktx2-3d-17x9x5.ktx2", F::kKtx2, 17, 9, {3, 1, 0, 5}, 48, O::kFile},

    {"webp-lossy-513x257.webp", F::kWebp, 513, 257, {}, 30, O::kIdentify},
    {"webp-lossless-513x257.webp", F::kWebp, 513, 257, {}, 25, O::kIdentify},
    {"webp-extended-513x257.webp", F::kWebp, 513, 257, {}, 30, O::kIdentify},
    {"webp-lossless-1x1.webp", F::kWebp, 1, 1, {}, 25, O::kIdentify},
    {"webp-lossy-4096x3.webp", F::kWebp, 4096, 3, {}, 30, O::kIdentify},
    {"webp-extended-3x4097.webp", F::kWebp, 3, 4097, {}, 30, O::kIdentify},

    {"hdr-513x257.hdr", F::kHdr, 513, 257, {}, 115, O::kStb},
    {"hdr-1x1.hdr", F::kHdr, 1, 1, {}, 111, O::kStb},
    {"hdr-4096x3.hdr", F::kHdr, 4096, 3, {}, 114, O::kStb},
    {"hdr-3x4097.hdr", F::kHdr, 3, 4097, {}, 114, O::kStb},

    // data window (-7, 3) - (505, 259), after a 6000-byte comment attribute
    {"exr-513x257.exr", F::kExr, 513, 257, {}, 6133, O::kExrHeader},
    {"exr-tiled-513x257.exr", F::kExr, 513, 257, {}, 6156, O::kExrHeader},
    {"exr-multipart-513x257.exr", F::kExr, 513, 257, {}, 6156, O::kExrHeader},
    {"exr-1x1.exr", F::kExr, 1, 1, {}, 113, O::kExrHeader},
    {"exr-4096x3.exr", F::kExr, 4096, 3, {}, 113, O::kExrHeader},
    {"exr-3x4097.exr", F::kExr, 3, 4097, {}, 113, O::kExrHeader},

    {"pbm-ascii-13x7.pbm", F::kPnm, 13, 7, {}, 8, O::kIdentify},
    {"pgm-ascii-67x35.pgm", F::kPnm, 67, 35, {}, 15, O::kIdentify},
    {"ppm-ascii-1x1.ppm", F::kPnm, 1, 1, {}, 13, O::kIdentify},
    {"pbm-513x257.pbm", F::kPnm, 513, 257, {}, 11, O::kIdentify},
    {"pgm-4096x3.pgm", F::kPnm, 4096, 3, {}, 14, O::kStb},
    {"ppm-3x4097.ppm", F::kPnm, 3, 4097, {}, 14, O::kStb},
    {"pgm-comments-67x35.pgm", F::kPnm, 67, 35, {}, 66, O::kStb},
    {"pam-33x17.pam", F::kPnm, 33, 17, {}, 61, O::kIdentify},

    // The primary item is the second, with the second size property: the first is the
    // coded image's, 514 x 258, cropped to the primary's.
    {"heic-513x257.heic", F::kHeif, 513, 257, {}, 430, O::kHeifInfo},
    {"heic-1x1.heic", F::kHeif, 1, 1, {}, 426, O::kHeifInfo},
    {"heic-4096x3.heic", F::kHeif, 4096, 3, {}, 427, O::kHeifInfo},
    {"heic-3x4097.heic", F::kHeif, 3, 4097, {}, 428, O::kHeifInfo},
    // the thumbnail's items and properties after the primary's
    {"heic-thumbnail-513x257.heic", F::kHeif, 513, 257, {}, 705, O::kHeifInfo},
    {"avif-513x257.avif", F::kAvif, 513, 257, {}, 274, O::kAvifDec},
    {"avif-1x1.avif", F::kAvif, 1, 1, {}, 274, O::kAvifDec},
    {"avif-4096x3.avif", F::kAvif, 4096, 3, {}, 274, O::kAvifDec},
    {"avif-3x4097.avif", F::kAvif, 3, 4097, {}, 274, O::kAvifDec},
    // the grid's size, before its two tiles' own
    {"avif-grid-1024x256.avif", F::kAvif, 1024, 256, {}, 401, O::kAvifDec},

    {"jxl-513x257.jxl", F::kJxl, 513, 257, {}, 6, O::kJxlInfo},
    {"jxl-1x1.jxl", F::kJxl, 1, 1, {}, 4, O::kJxlInfo},
    {"jxl-4096x3.jxl", F::kJxl, 4096, 3, {}, 6, O::kJxlInfo},
    {"jxl-3x4097.jxl", F::kJxl, 3, 4097, {}, 6, O::kJxlInfo},
    {"jxl-small-256x128.jxl", F::kJxl, 256, 128, {}, 4, O::kJxlInfo},
    {"jxl-container-513x257.jxl", F::kJxl, 513, 257, {}, 46, O::kJxlInfo},

    {"astc-513x257.astc", F::kAstc, 513, 257, {}, 16, O::kFile},
    {"astc-1x1.astc", F::kAstc, 1, 1, {}, 16, O::kFile},
    {"astc-4096x3.astc", F::kAstc, 4096, 3, {}, 16, O::kFile},
    {"astc-3x4097.astc", F::kAstc, 3, 4097, {}, 16, O::kFile},
    {"astc-3d-17x9x5.astc", F::kAstc, 17, 9, {0, 0, 0, 5}, 16, O::kFile},

    {"pvr-513x257.pvr", F::kPvr, 513, 257, {1, 1, 1, 1}, 52, O::kFile},
    {"pvr-1x1.pvr", F::kPvr, 1, 1, {1, 1, 1, 1}, 52, O::kFile},
    {"pvr-be-cube-64x64.pvr", F::kPvr, 64, 64, {7, 6, 1, 1}, 52, O::kFile},
    {"pvr-array-33x17.pvr", F::kPvr, 33, 17, {6, 1, 3, 1}, 52, O::kFile},
    {"pvr-volume-17x9x5.pvr", F::kPvr, 17, 9, {1, 1, 1, 5}, 52, O::kFile},

    {"pkm-513x257.pkm", F::kPkm, 513, 257, {}, 16, O::kEtc1Tool},
    {"pkm-1x1.pkm", F::kPkm, 1, 1, {}, 16, O::kEtc1Tool},
    {"pkm-4096x3.pkm", F::kPkm, 4096, 3, {}, 16, O::kEtc1Tool},
    {"pkm-3x4097.pkm", F::kPkm, 3, 4097, {}, 16, O::kEtc1Tool},
    // etc1tool reads version 1.0 only, and file(1) knows neither
    {"pkm-etc2-513x257.pkm", F::kPkm, 513, 257, {}, 16, O::kNone},

    {"vtf-513x257.vtf", F::kVtf, 513, 257, {1, 0, 0, 0}, 57, O::kFile},
    {"vtf-1x1.vtf", F::kVtf, 1, 1, {1, 0, 0, 0}, 65, O::kFile},
    {"vtf-4096x3.vtf", F::kVtf, 4096, 3, {13, 0, 0, 0}, 65, O::kFile},
    {"vtf-3x4097.vtf", F::kVtf, 3, 4097, {1, 0, 0, 0}, 65, O::kFile},
    {"vtf-cube-64x64.vtf", F::kVtf, 64, 64, {7, 6, 0, 0}, 65, O::kFile},
    // four frames, held as layers
    {"vtf-animated-33x17.vtf", F::kVtf, 33, 17, {6, 0, 4, 0}, 65, O::kFile},
    {"vtf-volume-17x9x5.vtf", F::kVtf, 17, 9, {1, 0, 0, 5}, 65, O::kFile},
    // TIFF: the end of the last directory's link to the next
    {"tiff-le-513x257.tif", F::kTiff, 513, 257, {}, 1552, O::kTiffInfo},
    {"tiff-be-1x1.tif", F::kTiff, 1, 1, {}, 224, O::kTiffInfo},
    {"tiff-be-4096x3.tif", F::kTiff, 4096, 3, {}, 314, O::kTiffInfo},
    {"tiff-le-3x4097.tif", F::kTiff, 3, 4097, {}, 416, O::kTiffInfo},
    // the directory 16 KiB in, after the pixels
    {"tiff-be-bilevel-513x257.tif", F::kTiff, 513, 257, {}, 16876, O::kTiffInfo},
    {"bigtiff-le-513x257.tif", F::kTiff, 513, 257, {}, 1698, O::kTiffInfo},
    {"bigtiff-be-3x4097.tif", F::kTiff, 3, 4097, {}, 562, O::kPillow},
    {"tiff-pages-513x257.tif", F::kTiff, 513, 257, Pages(3), 2298, O::kTiffInfo},

    // ICO and CUR: the start of the last image (24 bytes of a PNG, 8 of a BMP)
    {"ico-bmp-64x64.ico", F::kIco, 64, 64, Entries(3), 18126, O::kPillow},
    {"ico-bmp-1x1.ico", F::kIco, 1, 1, Entries(1), 30, O::kPillow},
    {"ico-png-513x257.ico", F::kIco, 513, 257, Entries(3), 1301, O::kPillow},
    {"cur-32x32.cur", F::kCur, 32, 32, Entries(1), 30, O::kPillow},

    {"qoi-513x257.qoi", F::kQoi, 513, 257, {}, 14, O::kFile},
    {"qoi-1x1.qoi", F::kQoi, 1, 1, {}, 14, O::kFile},
    {"qoi-4096x3.qoi", F::kQoi, 4096, 3, {}, 14, O::kFile},
    {"qoi-3x4097.qoi", F::kQoi, 3, 4097, {}, 14, O::kFile},

    {"aseprite-513x257.aseprite", F::kAseprite, 513, 257, {}, 14, O::kWrittenBy},
    {"ase-1x1.ase", F::kAseprite, 1, 1, {}, 14, O::kWrittenBy},
    {"ase-4096x3.ase", F::kAseprite, 4096, 3, {}, 14, O::kWrittenBy},
    {"aseprite-3x4097.aseprite", F::kAseprite, 3, 4097, {}, 14, O::kWrittenBy},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ImageSample. It prints the file name alone, which is enough to find the row in the table.
void PrintTo(const ImageSample& sample, std::ostream* out) {
    *out << sample.file;
}

// TOLVANE_IMAGE_SAMPLES has to be a string literal, because the compiler joins it with the "/"
// beside it. In a Windows build it must also be an absolute Unix path: "Z:" before a path without
// a leading slash would mean one relative to that drive's current directory.
std::string SamplePathText(const ImageSample& sample) {
    std::string path = TOLVANE_IMAGE_SAMPLES "/";
    path += sample.file;
#ifdef _WIN32
    // Wine gives the Unix root the drive letter Z:.
    path = "Z:" + path;
#endif
    return path;
}

// Copies the characters one by one through iterators, which compiles whether NativePath holds
// narrow or wide characters. Each char is converted by itself with no decoding, so where the
// characters are wide the path has to be plain ASCII.
NativePath SamplePath(const ImageSample& sample) {
    const std::string text = SamplePathText(sample);
    return NativePath(text.begin(), text.end());
}

// Binary mode matters on Windows, where text mode would turn CR LF into LF and could stop at a
// 0x1A byte; the PNG signature contains both. A file that cannot be opened gives an empty vector
// and no error here, so the failure shows up only when the bytes are used.
std::vector<std::uint8_t> ReadSampleBytes(const ImageSample& sample) {
    std::ifstream file(SamplePathText(sample), std::ios::binary);
    // istreambuf_iterator takes the raw bytes from the stream's buffer. An istream_iterator would
    // skip bytes that look like whitespace.
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file),
                                     std::istreambuf_iterator<char>());
}

// Only the format, size and facts of the row go into the result; headerEnd and the oracle are for
// the tests themselves. Described, the row of dds-cube-16x16.dds with facts {5, 6, 0, 0} becomes
// "dds 16 x 16, 5 mip levels, 6 faces".
ImageSizeResult ExpectedResult(const ImageSample& sample) {
    return SizeFound(sample.format, sample.width, sample.height, sample.facts);
}

// Tests compare this text exactly, so the wording and the order of the parts are fixed: a change
// here means changing the expected strings with it. A count of 0 is left out, and a count of 1 is
// written with the same plural word. Two results that differ only in a fact missing from this
// function would compare equal, so a new field of ContainerFacts needs its own part.
std::string Describe(const ImageSizeResult& result) {
    // A failed result is described by its error alone, and its info is not looked at. The prefix
    // keeps an error from matching the line of a successful read.
    if (!result.ok)
        return "error: " + result.error;
    std::ostringstream text;
    const ImageInfo& info = result.info;
    text << ImageFormatName(info.format) << ' ' << info.width << " x " << info.height;
    const ContainerFacts& facts = info.facts;
    // Whether a format states a count is part of what is compared: a VTF with one level reads "1
    // mip levels", while a plain DDS holds 0 and shows nothing.
    if (facts.mipLevels != 0)
        text << ", " << facts.mipLevels << " mip levels";
    if (facts.faces != 0)
        text << ", " << facts.faces << " faces";
    if (facts.arrayLayers != 0)
        text << ", " << facts.arrayLayers << " layers";
    if (facts.depth != 0)
        text << ", depth " << facts.depth;
    // A TIFF of one page keeps 0 here, as its rows with empty facts show, so only files of several
    // pages mention them.
    if (facts.pages != 0)
        text << ", " << facts.pages << " pages";
    if (facts.entries != 0)
        text << ", " << facts.entries << " entries";
    // Holds the number of the last page that was read before the chain failed, with 0 for a chain
    // that ended properly. It can appear without a page count: a single page with a bad link gives
    // "tiff 5 x 5, page chain broken after page 1".
    if (facts.chainBrokenAfter != 0)
        text << ", page chain broken after page " << facts.chainBrokenAfter;
    return text.str();
}

// The reader gets the same bytes twice: as the head, which is the start of the file already in
// memory, and as a source for anything that lies further on. The bytes belong to the caller and
// must stay valid until the call returns.
ImageSizeResult ReadImageBytes(const std::uint8_t* bytes, std::size_t size, bool nameSaysTga) {
    MemoryByteSource file(ByteView{bytes, size});
    // A file shorter than kHeadBytes is its own head. Taking the smaller of the two keeps the view
    // from running past the end of the bytes.
    const ByteView head{bytes, size < kHeadBytes ? size : kHeadBytes};
    ImageSizeResult result = ReadImageSize(head, file, nameSaysTga);
    // How much the head holds beyond kHeadBytes must not matter: a reader that took the
    // head's end for the file's would answer otherwise with the whole file as its head.
    if (size > kHeadBytes) {
        // Comparing the described lines also compares the error texts, so both reads must fail in
        // the same words. Both use the same `file`, so the first read must leave nothing behind
        // that changes the second. EXPECT_EQ records a difference in the running test and carries
        // on, and the caller still gets the result of the shorter head. A file no larger than
        // kHeadBytes skips this, since its head was the whole file already.
        EXPECT_EQ(Describe(ReadImageSize(ByteView{bytes, size}, file, nameSaysTga)),
                  Describe(result))
            << "the whole file as the head answers otherwise than its first " << kHeadBytes
            << " bytes";
    }
    return result;
}
