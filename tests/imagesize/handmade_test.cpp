// Well-formed headers the committed samples do not show: every coding process of JPEG (and
// JPEG-LS), every orientation of Radiance files, the limits of each format's fields, long
// text headers, TIFF pages out of order, icon images larger than their entries say. Each one is
// also cut at every byte.

#include "header_bytes.h"
#include "image_samples.h"
#include "prefix_check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// One case: the bytes of a whole file, the line Describe must give for it, and the count of
// leading bytes that hold the fields the reader needs. For a PNG headerEnd is 24: the 8-byte
// signature, IHDR's length and type, then width and height at 4 bytes each. nameSaysTga stands for
// what the file's name tells the reader; the TGA cases set it because the format opens with no
// signature.
struct GoodHeader {
    std::string name;
    Bytes bytes;
    std::string expected;
    std::size_t headerEnd;
    bool nameSaysTga = false;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GoodHeader. Without it a failing case would be shown as a dump of the struct's raw bytes.
void PrintTo(const GoodHeader& header, std::ostream* out) {
    *out << header.name;
}

// SOI and APP0 of JpegFile
constexpr std::size_t kJpegStart = 20;
// the frame marker, its length, precision, height and width
constexpr std::size_t kJpegFrameFields = 9;

// JpegFile puts these 32 bytes between APP0 and the frame header, so the frame's width ends at 20
// + 32 + 9 = 61. Each segment length counts its own two bytes: 5 covers the length and "abc", and
// 2 is a segment with no payload. The standalone markers have no length at all, so a reader that
// looked for one would land in the wrong place.
Bytes JpegOddities() {
    return ByteBuilder()
        .Repeat(0xFF, 3) // fill bytes before a marker
        .U16Be(0xFF01)   // TEM
        .U16Be(0xFFD0)   // RST0..RST7
        .U16Be(0xFFD7)
        .U16Be(0xFFFE) // a comment
        .U16Be(5)
        .Text("abc")
        .U16Be(0xFFC4) // DHT, DAC and JPG: no frame headers despite their codes
        .U16Be(4)
        .U16Be(0)
        .U16Be(0xFFCC)
        .U16Be(4)
        .U16Be(0)
        .U16Be(0xFFC8)
        .U16Be(2)
        .Build();
}

// The empty line ends the variables, and the resolution line must follow it directly. The closing
// newline is part of the text, so that size() can serve as headerEnd: 48 bytes before the
// resolution, 13 for "-Y 257 +X 513" and the newline make 62.
std::string HdrText(const std::string& resolution) {
    return "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\nEXPOSURE=1.0\n\n" + resolution + "\n";
}

// The tail stands where the pixels would be and gives the prefix check some lengths beyond the
// header. 0x80 is neither a digit nor ASCII whitespace, so the tail cannot lengthen the header's
// last number.
Bytes WithTail(const std::string& header, std::size_t tail = 16) {
    return ByteBuilder().Text(header).Repeat(0x80, tail).Build();
}

// The 100-letter name is over the 31 bytes OpenEXR allows unless the file's long-name flag, 0x400,
// is set, which the caller does. The long attribute comes first, so a reader has to step over it
// to reach the window. Both corners of the window are inclusive: 502 - (-10) + 1 = 513 wide and
// 236 - (-20) + 1 = 257 high.
std::string ExrLongNameHeader() {
    const std::string longName(100, 'n');
    return ExrAttribute(longName, "string", "x") +
           ExrAttribute("dataWindow", "box2i", ExrBox(-10, -20, 502, 236));
}

// A valid TGA header (true colour, no map, its first map index 256) whose first bytes also
// read as a cursor directory of one entry, its image at the offset the first pixels give.
Bytes TgaCursorLookalike() {
    // Image type 2 in byte 2 doubles as the cursor type. Writing 256 at offset 3 leaves byte 3 at
    // 0, which keeps that type, and sets byte 4 to 1, which reads as the entry count. The entry
    // then starts at byte 6, so its image offset falls on bytes 18 to 21, the first ones after the
    // TGA header, where 1000 is written.
    return WithU32Le(WithU16Le(TgaFile(0, 2, 0, 0, 43, 1, 24), 3, 256), 18, 1000);
}

// TIFF's directory link: after the entries, 4 bytes (8 in BigTIFF).
std::size_t TiffEnd(bool big, std::size_t entries) {
    // Two entries in a classic TIFF: 8 bytes of header, 2 of count and 2 x 12 of entries put the
    // link at 34, and it ends at 38. In a BigTIFF the same sum is 16 + 8 + 2 x 20 = 64, and the
    // link ends at 72.
    return TiffNextOffset(big, entries) + (big ? 8 : 4);
}

// A TIFF of three pages whose directories lie out of order: the first after the header, the
// third next, the second last.
Bytes TiffOutOfOrderPages(std::size_t& end) {
    const std::vector<TiffEntry> page = {{256, kTiffShort, 513}, {257, kTiffShort, 257}};
    // The offsets must be known before any directory is written, because each one stores where the
    // next page lies. Here the pages sit at 8, 68 and 38, so the last link followed points
    // backwards in the file.
    const std::uint32_t third = static_cast<std::uint32_t>(TiffNextOffset(false, 2) + 4);
    // A link of 0 ends the chain, which makes this the third page although it is the second in the
    // file.
    const Bytes lastPage = TiffDirectory(false, false, page, 0);
    const std::uint32_t second = third + static_cast<std::uint32_t>(lastPage.size());
    Bytes file = TiffFile(false, false, page, second);
    // Drops whatever TiffFile put after the first directory, so that the next insertion lands
    // exactly at offset 38, where the second page's link points.
    file.resize(third);
    file.insert(file.end(), lastPage.begin(), lastPage.end());
    const Bytes middle = TiffDirectory(false, false, page, third);
    file.insert(file.end(), middle.begin(), middle.end());
    // The second page's link is the last byte range the chain needs, at 68 + 30 = 98. The third
    // page is already complete by then, so no prefix shorter than this holds all three pages.
    end = file.size();
    file.resize(file.size() + 16);
    return file;
}

// Where a broken chain of TIFF pages leads.
enum class BrokenLink { kFirstPage, kSecondPage, kPastTheEnd, kIntoTheHeader, kCutShort };

// A TIFF of `pages` directories of a 5 x 5 page, one after the other after the header, the
// last one linked as `link` says. `end` is set to where the last link ends.
Bytes TiffBrokenChain(bool bigEndian, bool big, std::uint32_t pages, BrokenLink link,
                      std::size_t& end) {
    // One size is a SHORT and the other a LONG, so both field types are read in each byte order
    // and in both TIFF kinds.
    const std::vector<TiffEntry> page = {{256, kTiffShort, 5}, {257, kTiffLong, 5}};
    const std::uint64_t first = big ? 16 : 8;
    // The bytes of one directory from its count to the end of its link: 38 - 8 = 30 in a classic
    // TIFF, 72 - 16 = 56 in a BigTIFF. All directories here have two entries, so page n starts at
    // first + (n - 1) times this.
    const std::uint64_t directoryBytes = TiffEnd(big, 2) - first;
    end = static_cast<std::size_t>(first + pages * directoryBytes);
    // The distance of 1000 has to stay larger than the padding added at the end of this function,
    // or the link would fall inside the file. Offset 4 lies within the header of either kind.
    // kCutShort takes the 4 as well, but its link loses its last byte below.
    const std::uint64_t last = link == BrokenLink::kFirstPage    ? first
                               : link == BrokenLink::kSecondPage ? first + directoryBytes
                               : link == BrokenLink::kPastTheEnd ? end + 1000
                                                                 : 4;
    // With a single page the first directory is also the last, so it carries the broken link
    // itself.
    Bytes file = TiffFile(bigEndian, big, page, pages == 1 ? last : first + directoryBytes);
    file.resize(static_cast<std::size_t>(first + directoryBytes));
    // Page `at` links to the page after it: in a classic TIFF of three pages, page 2 at 38 points
    // to 8 + 2 x 30 = 68. The loop does not run for a single page.
    for (std::uint32_t at = 2; at <= pages; ++at) {
        const Bytes directory =
            TiffDirectory(bigEndian, big, page, at == pages ? last : first + at * directoryBytes);
        file.insert(file.end(), directory.begin(), directory.end());
    }
    // Takes one byte off the last link: a classic file of one page shrinks from 38 bytes to 37. No
    // padding may follow here, since it would complete the link again.
    if (link == BrokenLink::kCutShort) {
        file.resize(end - 1);
        end = file.size(); // every shorter prefix is cut short too
        return file;
    }
    file.resize(file.size() + 16);
    return file;
}

// TIFFs whose first page reads but whose chain of pages then loops, leads out of the file or
// into its header, or is cut short: the first page's size, as libtiff reads it, and where the
// chain breaks.
std::vector<GoodHeader> TiffBrokenChains() {
    struct Case {
        const char* name;
        std::uint32_t pages;
        BrokenLink link;
        const char* expected;
    };
    // The expected text counts only pages that were read. A lone page shows no page count, so
    // those cases name just the page after which the chain breaks.
    const Case cases[] = {
        {"linked back to its first page", 1, BrokenLink::kFirstPage,
         "tiff 5 x 5, page chain broken after page 1"},
        {"of 3 pages, the last linked back to the first", 3, BrokenLink::kFirstPage,
         "tiff 5 x 5, 3 pages, page chain broken after page 3"},
        {"of 3 pages, the last linked back to the second", 3, BrokenLink::kSecondPage,
         "tiff 5 x 5, 3 pages, page chain broken after page 3"},
        {"linked past the end of the file", 1, BrokenLink::kPastTheEnd,
         "tiff 5 x 5, page chain broken after page 1"},
        {"of 2 pages, the last linked past the end", 2, BrokenLink::kPastTheEnd,
         "tiff 5 x 5, 2 pages, page chain broken after page 2"},
        {"linked into the file header", 1, BrokenLink::kIntoTheHeader,
         "tiff 5 x 5, page chain broken after page 1"},
        {"cut in the link to the next page", 1, BrokenLink::kCutShort,
         "tiff 5 x 5, page chain broken after page 1"},
        {"of 2 pages, cut in the second page's link", 2, BrokenLink::kCutShort,
         "tiff 5 x 5, 2 pages, page chain broken after page 2"},
    };
    std::vector<GoodHeader> headers;
    // Each case is built in four kinds, which gives 4 x 8 = 32 headers; the kind goes in front of
    // the case's name to tell them apart.
    for (const bool big : {false, true}) {
        for (const bool bigEndian : {false, true}) {
            const std::string kind = std::string(big ? "bigtiff" : "tiff") +
                                     (bigEndian ? " big-endian " : " little-endian ");
            for (const Case& test : cases) {
                std::size_t end = 0;
                Bytes bytes = TiffBrokenChain(bigEndian, big, test.pages, test.link, end);
                headers.push_back({kind + test.name, std::move(bytes), test.expected, end});
            }
        }
    }
    return headers;
}

std::vector<GoodHeader> NewerFormats() {
    const bool le = false;
    const bool be = true;
    std::size_t pagesEnd = 0;
    // Sets pagesEnd through its reference parameter, so it has to run before the list below reads
    // that variable.
    const Bytes pages = TiffOutOfOrderPages(pagesEnd);
    const Bytes bigPng = PngHeader(1024, 512);
    // Where the first image of a two-entry icon starts: 6 bytes of directory header and two
    // entries of 16 make 38.
    const std::size_t iconData = 6 + 16 * 2;
    const Bytes png = PngHeader(513, 257);
    const Bytes afterSignature(png.begin() + 8, png.end());
    // The extra chunk takes 16 bytes: length, type, 4 bytes of data and a checksum. IHDR needs
    // another 16 to the end of its height, so the header ends at 8 + 16 + 16 = 40. The checksum is
    // left at 0, and the case still expects a size.
    const Bytes cgbi = ByteBuilder()
                           .Text("\x89PNG\r\n\x1a\n")
                           .U32Be(4)
                           .Text("CgBI")
                           .U32Be(0x50002002)
                           .U32Be(0)
                           .Append(afterSignature)
                           .Build();
    // Bytes no marker starts, a stuffed zero and fill bytes, then the frame header.
    const Bytes stray = ByteBuilder().Text("xyz").U16Be(0xFF00).Repeat(0xFF, 2).Build();
    // An icon's headerEnd lies 8 bytes into its last image if that is a BMP: 38 + 16 + 8 = 62 in
    // the first icon case. The PNG case expects 1024 x 512 because the size inside the image
    // counts, not the entry's. In the DDS cases offset 28 is the mip count: 7 is reported even
    // without its flag, while 1 is not.
    return {
        {"tiff big-endian, SHORTs, height first",
         TiffFile(be, false, {{257, kTiffShort, 257}, {256, kTiffShort, 513}}), "tiff 513 x 257",
         TiffEnd(false, 2)},
        {"tiff largest LONGs", TiffFile(le, false, 0xFFFFFFFF, 0xFFFFFFFF),
         "tiff 4294967295 x 4294967295", TiffEnd(false, 3)},
        {"bigtiff LONG8 of 2^32 - 1", TiffFile(le, true, 0xFFFFFFFF, 3), "tiff 4294967295 x 3",
         TiffEnd(true, 3)},
        {"bigtiff big-endian SHORT and LONG",
         TiffFile(be, true, {{256, kTiffShort, 513}, {257, kTiffLong, 257}}), "tiff 513 x 257",
         TiffEnd(true, 2)},
        {"tiff pages out of order", pages, "tiff 513 x 257, 3 pages", pagesEnd},
        {"ico 0 bytes mean 256", IcoFile(1, {{16, 16, IconBmp(16, 16)}, {0, 0, IconBmp(256, 256)}}),
         "ico 256 x 256, 2 entries", iconData + 16 + 8},
        {"ico PNG larger than its entry says",
         IcoFile(1, {{0, 0, bigPng}, {0, 0, IconBmp(256, 256)}}), "ico 1024 x 512, 2 entries",
         iconData + bigPng.size() + 8},
        {"cur with its hotspot", IcoFile(2, {{48, 24, IconBmp(48, 24)}}), "cur 48 x 24, 1 entries",
         6 + 16 + 8},
        {"tga header that passes for a cursor directory", TgaCursorLookalike(), "tga 43 x 1", 18,
         true},
        {"qoi largest", QoiFile(0xFFFFFFFF, 0xFFFFFFFF, 3, 1), "qoi 4294967295 x 4294967295", 14},
        {"aseprite largest", AsepriteFile(65535, 65535, 8), "aseprite 65535 x 65535", 14},
        {"png after a CgBI chunk", cgbi, "png 513 x 257", 8 + 16 + 16},
        {"jpeg stray bytes between segments", JpegFile(0xC0, 513, 257, stray), "jpeg 513 x 257",
         kJpegStart + stray.size() + kJpegFrameFields},
        {"dds mip count without its flag", WithU32Le(DdsFile(64, 64), 28, 7),
         "dds 64 x 64, 7 mip levels", 128},
        {"dds mip count of 1 without its flag", WithU32Le(DdsFile(64, 64), 28, 1), "dds 64 x 64",
         128},
    };
}

std::vector<GoodHeader> GoodHeaders() {
    // Long enough to push the numbers beyond the head that ReadImageBytes passes, so the reader
    // must fetch them from the file. The PNM case ends at 4 + 5000 + 9 = 5013.
    const std::string longComment(5000, 'c');
    const std::string exrLongNames = ExrLongNameHeader();
    // The width is INT32_MAX - INT32_MIN + 1 = 4294967296, one more than 32 bits can hold, so the
    // subtraction has to be done in 64 bits. Equal top and bottom rows give a height of 1.
    const std::string exrExtremes =
        ExrAttribute("dataWindow", "box2i", ExrBox(INT32_MIN, 7, INT32_MAX, 7));
    // DDS offsets count the 4-byte magic: 8 is the flags, 24 the depth, 28 the mip count and 112
    // the cube bits, where 0x1E00 is the cube flag 0x200 with three faces. The extended header
    // starts at 128. A full mip chain follows the longest side: 513 halves nine times, giving 10
    // levels, and a depth of 1024 gives 11. The lossy WebP case sets scale bits above the 14 bits
    // of each size, which must be masked off.
    std::vector<GoodHeader> headers = {
        {"png largest", PngHeader(0x7FFFFFFF, 1), "png 2147483647 x 1", 24},
        {"jpeg fill bytes, standalone markers, tables", JpegFile(0xC0, 513, 257, JpegOddities()),
         "jpeg 513 x 257", kJpegStart + JpegOddities().size() + kJpegFrameFields},
        {"jpeg largest", JpegFile(0xC2, 65535, 65535), "jpeg 65535 x 65535",
         kJpegStart + kJpegFrameFields},
        {"bmp os/2 2.x header", BmpInfoFile(513, 257, 64), "bmp 513 x 257", 26},
        {"bmp os/2 2.x header, short", BmpInfoFile(513, 257, 16), "bmp 513 x 257", 26},
        {"bmp v2 header", BmpInfoFile(513, 257, 52), "bmp 513 x 257", 26},
        {"bmp v5 header, top-down", BmpInfoFile(513, -257, 124), "bmp 513 x 257", 26},
        {"bmp largest", BmpInfoFile(INT32_MAX, INT32_MIN + 1), "bmp 2147483647 x 2147483647", 26},
        {"bmp os/2 core largest", BmpCoreFile(65535, 65535), "bmp 65535 x 65535", 22},
        {"gif largest", GifFile("89a", 65535, 65535), "gif 65535 x 65535", 10},
        {"tga colour-mapped", TgaFile(1, 1, 256, 24, 513, 257, 8), "tga 513 x 257", 18, true},
        {"tga colour-mapped rle, 16-bit indices", TgaFile(1, 9, 4096, 32, 513, 257, 16),
         "tga 513 x 257", 18, true},
        {"tga true colour, 15 bits", TgaFile(0, 2, 0, 0, 513, 257, 15), "tga 513 x 257", 18, true},
        {"tga true colour with an unused map", TgaFile(1, 10, 2, 16, 513, 257, 32), "tga 513 x 257",
         18, true},
        {"tga grey and alpha", TgaFile(0, 11, 0, 0, 65535, 65535, 16), "tga 65535 x 65535", 18,
         true},
        {"psd largest", PsdFile(1, 30000, 30000), "psd 30000 x 30000", 22},
        {"psb largest", PsdFile(2, 300000, 300000), "psd 300000 x 300000", 22},
        {"dds older cube map with three faces and mips",
         WithU32Le(WithU32Le(WithU32Le(DdsFile(64, 64), 8, 0x21007), 28, 7), 112, 0x1E00),
         "dds 64 x 64, 7 mip levels, 3 faces", 128},
        {"dds mip count flag with a count of 0",
         WithU32Le(WithU32Le(DdsFile(64, 64), 8, 0x21007), 28, 0), "dds 64 x 64", 128},
        {"dds extended one-dimensional", WithU32Le(DdsFile(513, 1, true), 132, 2),
         "dds 513 x 1, 1 layers", 148},
        {"dds extended volume", WithU32Le(WithU32Le(DdsFile(17, 9, true), 132, 4), 24, 4),
         "dds 17 x 9, 1 layers, depth 4", 148},
        {"dds extended cube array", WithU32Le(WithU32Le(DdsFile(32, 32, true), 136, 4), 140, 5),
         "dds 32 x 32, 6 faces, 5 layers", 148},
        {"ktx mip count 0, big-endian", KtxFile(true, 513, 257, 0, 0, 1, 0),
         "ktx 513 x 257, 1 mip levels, 1 faces", 64},
        {"ktx full chain", KtxFile(false, 513, 257, 0, 4, 6, 10),
         "ktx 513 x 257, 10 mip levels, 6 faces, 4 layers", 64},
        {"ktx2 mip count 0", Ktx2File(513, 257, 0, 0, 1, 0),
         "ktx2 513 x 257, 1 mip levels, 1 faces", 48},
        {"ktx2 full chain of a volume", Ktx2File(2, 3, 1024, 0, 1, 11),
         "ktx2 2 x 3, 11 mip levels, 1 faces, depth 1024", 48},
        {"webp lossy with scale bits", WebpLossyFile(0xC000 | 513, 0x4000 | 257), "webp 513 x 257",
         30},
        {"webp lossless largest", WebpLosslessFile(16384, 16384), "webp 16384 x 16384", 25},
        {"webp extended largest canvas", WebpExtendedFile(16777216, 255), "webp 16777216 x 255",
         30},
        {"exr long names", ExrFile(exrLongNames, 2 | 0x400), "exr 513 x 257",
         8 + exrLongNames.size()},
        {"exr multi-part, widest window", ExrFile(exrExtremes, 2 | 0x1000), "exr 4294967296 x 1",
         8 + exrExtremes.size()},
        {"pnm every kind of whitespace", WithTail("P6\t513\r257\v\f 65535\n"), "pnm 513 x 257", 19},
        {"pnm comments against the numbers", WithTail("P1#c\n2#w\n3#h\n"), "pnm 2 x 3", 11},
        {"pnm largest", WithTail("P4 2147483647 0002147483647 "), "pnm 2147483647 x 2147483647",
         28},
        {"pnm header beyond the head", WithTail("P5\n#" + longComment + "\n7 8 255\n"), "pnm 7 x 8",
         5013},
        {"pam comments, blank lines, height first",
         WithTail("P7\n# made by hand\n\nHEIGHT 8\n  WIDTH\t7  \nDEPTH 1\nMAXVAL 1\n"
                  "TUPLTYPE BLACKANDWHITE\nENDHDR\n"),
         "pnm 7 x 8", 87},
        {"radiance program name and carriage returns",
         WithTail("#?RGBE\r\nFORMAT=32-bit_rle_xyze\r\n\r\n-Y 257 +X 513\r\n"), "hdr 513 x 257",
         49},
        {"radiance header beyond the head",
         WithTail("#?RADIANCE\n# " + longComment + "\n\n-Y 2 +X 3\n"), "hdr 3 x 2", 5025},
        {"radiance largest", WithTail(HdrText("+Y 2147483647 -X 2147483647")),
         "hdr 2147483647 x 2147483647", HdrText("+Y 2147483647 -X 2147483647").size()},
    };
    for (const GoodHeader& header : NewerFormats())
        headers.push_back(header);
    for (const GoodHeader& header : TiffBrokenChains())
        headers.push_back(header);
    // Every orientation: the X count is the width, whichever axis comes first.
    for (const char* resolution :
         {"-Y 257 +X 513", "-Y 257 -X 513", "+Y 257 -X 513", "+Y 257 +X 513", "+X 513 -Y 257",
          "-X 513 -Y 257", "-X 513 +Y 257", "+X 513 +Y 257"}) {
        // The width and height differ, so a reader that took the first number for the height in
        // every file would fail on the four that begin with X.
        headers.push_back({resolution, WithTail(HdrText(resolution)), "hdr 513 x 257",
                           HdrText(resolution).size()});
    }
    // Every coding process's frame header, and the hierarchical process's DHP.
    for (const unsigned marker : {0xC0u, 0xC1u, 0xC2u, 0xC3u, 0xC5u, 0xC6u, 0xC7u, 0xC9u, 0xCAu,
                                  0xCBu, 0xCDu, 0xCEu, 0xCFu, 0xDEu, 0xF7u}) {
        // 0xC4, 0xC8 and 0xCC are absent from the list because they are not frame headers;
        // JpegOddities covers them. The marker appears in decimal in the name, so 0xC0 shows as
        // 192.
        headers.push_back({"jpeg frame marker " + std::to_string(marker),
                           JpegFile(static_cast<std::uint8_t>(marker), 3, 4097), "jpeg 3 x 4097",
                           kJpegStart + kJpegFrameFields});
    }
    return headers;
}

class GoodHeaderTest : public testing::TestWithParam<GoodHeader> {};

// The first check reads the whole file, the second cuts it at each length with headerEnd as the
// boundary. Both are given nameSaysTga, since a TGA could otherwise be judged differently in the
// two.
TEST_P(GoodHeaderTest, ReadsItsSizeAndNothingFromAShorterFile) {
    const GoodHeader& header = GetParam();
    EXPECT_EQ(Describe(ReadImageBytes(header.bytes, header.nameSaysTga)), header.expected);
    ExpectEveryPrefixAgrees(header.bytes, header.headerEnd, header.nameSaysTga);
}

// No name generator is given, so GoogleTest numbers the cases by their place in the list. A case
// inserted in the middle renumbers those after it; the readable name comes from PrintTo.
INSTANTIATE_TEST_SUITE_P(HandMade, GoodHeaderTest, testing::ValuesIn(GoodHeaders()));

} // namespace
