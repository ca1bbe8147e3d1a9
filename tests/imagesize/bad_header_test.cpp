// Headers that give no size, each with its reason: zero, negative and absurd sizes and
// lengths, wrong signatures and versions, fields that contradict each other, files cut
// short inside a signature or a header.

#include "header_bytes.h"
#include "image_samples.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Checks the error text for files whose size must not be read, as a table of cases run through one
// parameterised test. Group functions such as Png and Tiff build rows of BadHeader, mostly by
// taking a good header from the shared builders and spoiling one field or cutting it short, so
// that a row has one cause for its refusal. AllBadHeaders joins the groups, GoogleTest makes a
// test of each row, and the test compares the reader's description with "error: " and the row's
// reason. The rows share no state, and their order matters just for the numbers in the test names.
struct BadHeader {
    std::string name;
    Bytes bytes;
    std::string reason;
    // Passed on to the reader as a hint from the file name. It comes last and has a default, so
    // that rows of formats with a signature can leave it out.
    bool nameSaysTga = false;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the parameter with it.
// Without it a failure would show the parameter as raw bytes instead of the row's name.
void PrintTo(const BadHeader& header, std::ostream* out) {
    *out << header.name;
}

// Takes its bytes by value, so a shared sample such as `good` in Tiff stays whole for the next
// rows. The size must be below the current one, as resize would otherwise pad with zeros instead
// of cutting.
Bytes Cut(Bytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

// Writes the start-of-image marker and then exactly the given bytes, with no frame header added.
// JpegFile is the choice where a frame header should be present.
Bytes JpegSegments(const Bytes& segments) {
    return ByteBuilder().U16Be(0xFFD8).Append(segments).Build();
}

// The cut signatures hold just enough bytes to tell the format, so the reason can name it. The TGA
// header here is well formed and leaves nameSaysTga false: the format has no signature at its
// start, so the name has to vouch for it.
std::vector<BadHeader> Signatures() {
    return {
        {"empty file", {}, "empty file"},
        {"unknown bytes", TextFile("hello, world"), "not an image format this program reads"},
        {"cut png signature", TextFile("\x89PN"), "truncated PNG signature"},
        {"cut ktx2 signature", TextFile("\xABKTX 2"), "truncated KTX2 signature"},
        {"a tga header in a file not named .tga", TgaFile(0, 2, 0, 0, 5, 5, 24),
         "not an image format this program reads"},
    };
}

// The width and height end at byte 24: 8 of signature, 4 of chunk length, 4 of chunk type, 4 for
// each size. A cut to 23 therefore loses the last byte of the height. Offset 8 is the first
// chunk's length and 12 its type. The CgBI row changes both, as that chunk may stand before IHDR
// but must be 4 bytes long.
std::vector<BadHeader> Png() {
    return {
        {"png cut in its header", Cut(PngHeader(5, 5), 23), "truncated PNG header"},
        {"png without IHDR first", WithText(PngHeader(5, 5), 12, "IDAT"),
         "PNG file without an IHDR chunk first"},
        {"png of width 0", PngHeader(0, 5), "the header gives a width of 0"},
        {"png of height 0", PngHeader(5, 0), "the header gives a height of 0"},
        {"png beyond 2^31 - 1", PngHeader(0x80000000u, 5), "PNG size beyond the format's limit"},
        {"png CgBI chunk longer than its 4 bytes",
         WithU32Be(WithText(PngHeader(5, 5), 12, "CgBI"), 8, 100), "PNG CgBI chunk of 100 bytes"},
    };
}

// A marker is 0xFF and a code, and most are followed by a length that counts its own two bytes, so
// a length of 1 is impossible. The rows cover both bounds on the search for a frame header, on
// stray bytes and on markers, which keep a hostile or broken file from being scanned without end.
std::vector<BadHeader> Jpeg() {
    ByteBuilder restarts;
    // Restart markers carry no length or data, so each takes 2 bytes and is one step of the
    // search. 65536 of them use up the whole allowance before a frame header is met.
    for (int i = 0; i < 65536; ++i)
        restarts.U16Be(0xFFD0);
    // In JpegFile's output the frame header's length is at offset 22, the height at 25 and the
    // width at 27. The length must be 8 plus 3 for each component, so 10 is too short even for
    // one. A cut to 28 bytes drops the low byte of the width. The 70000 stray bytes exceed the
    // limit of 65536, so the good frame header in that file does not help.
    return {
        {"jpeg height 0, defined by DNL", JpegFile(0xC0, 5, 0),
         "JPEG height of 0: the height is given after the first scan (DNL), which is not read"},
        {"jpeg width 0", JpegFile(0xC2, 0, 5), "JPEG width of 0"},
        {"jpeg frame header too short", WithU16Be(JpegFile(0xC0, 5, 5), 22, 10),
         "JPEG frame header shorter than its fields"},
        {"jpeg segment length 1", JpegSegments(ByteBuilder().U16Be(0xFFE1).U16Be(1).Build()),
         "JPEG segment length of 1"},
        {"jpeg segment longer than the file",
         JpegSegments(ByteBuilder().U16Be(0xFFE1).U16Be(0xFFFF).Repeat(0, 100).Build()),
         "truncated JPEG: no frame header before the end of the file"},
        {"jpeg cut inside the frame header", Cut(JpegFile(0xC0, 5, 5), 28),
         "truncated JPEG: no frame header before the end of the file"},
        {"jpeg only fill bytes", JpegSegments(ByteBuilder().Repeat(0xFF, 100).Build()),
         "truncated JPEG: no frame header before the end of the file"},
        {"jpeg stray bytes up to the end", JpegSegments(ByteBuilder().Text("xyz").Build()),
         "truncated JPEG: no frame header before the end of the file"},
        {"jpeg stuffed zero up to the end", JpegSegments(ByteBuilder().U16Be(0xFF00).Build()),
         "truncated JPEG: no frame header before the end of the file"},
        {"jpeg stray bytes without end",
         JpegFile(0xC0, 5, 5, ByteBuilder().Repeat(0, 70000).Build()),
         "JPEG with more than 65536 stray bytes where a marker should be"},
        {"jpeg scan before the frame", JpegSegments(ByteBuilder().U16Be(0xFFDA).U16Be(8).Build()),
         "JPEG scan before the frame header"},
        {"jpeg end before the frame", JpegSegments(ByteBuilder().U16Be(0xFFD9).Build()),
         "JPEG image that ends before its frame header"},
        {"jpeg second start of image", JpegSegments(ByteBuilder().U16Be(0xFFD8).Build()),
         "JPEG with a second start of image before the frame header"},
        {"jpeg of endless restart markers", JpegSegments(restarts.Build()),
         "JPEG without a frame header in its first 65536 markers"},
    };
}

// A negative height means rows stored from the top down and is valid, while a negative width is
// not. INT32_MIN is refused because its positive counterpart, 2147483648, does not fit in 32
// signed bits. The header's own size is at offset 14, after the file header. The sizes end at byte
// 26, or 22 with the core header's 16-bit fields, so the cuts to 25 and 21 are one byte short.
std::vector<BadHeader> Bmp() {
    return {
        {"bmp height 0", BmpInfoFile(5, 0), "BMP height of 0"},
        {"bmp width 0", BmpInfoFile(0, 5), "BMP width of 0"},
        {"bmp negative width", BmpInfoFile(-5, 5), "BMP width of -5"},
        {"bmp height INT32_MIN", BmpInfoFile(5, INT32_MIN), "BMP height of -2147483648"},
        {"bmp core height 0", BmpCoreFile(5, 0), "BMP height of 0"},
        {"bmp core width 0", BmpCoreFile(0, 5), "BMP width of 0"},
        {"bmp header of unknown size", BmpInfoFile(5, 5, 100), "BMP header of unknown size 100"},
        {"bmp header of absurd size", WithU32Le(BmpInfoFile(5, 5), 14, 0xFFFFFFFF),
         "BMP header of unknown size 4294967295"},
        {"bmp cut in the header", Cut(BmpInfoFile(5, 5), 25), "truncated BMP header"},
        {"bmp core cut in the header", Cut(BmpCoreFile(5, 5), 21), "truncated BMP header"},
    };
}

// The PSD version picks both the limit and the name in the message: 1 is PSD with 30000 pixels a
// side, 2 is PSB with 300000. Each limit is passed by one pixel, once in the width and once in the
// height. A GIF's size ends at byte 10 and a PSD's at byte 22, so the cuts to 9 and 21 stop one
// byte short.
std::vector<BadHeader> GifAndPsd() {
    return {
        {"gif of unknown version", GifFile("88a", 5, 5), "GIF of an unknown version"},
        {"gif width 0", GifFile("89a", 0, 5), "GIF width of 0"},
        {"gif height 0", GifFile("87a", 5, 0), "GIF height of 0"},
        {"gif cut", Cut(GifFile("89a", 5, 5), 9), "truncated GIF header"},
        {"psd version 3", PsdFile(3, 5, 5), "PSD of unknown version 3"},
        {"psd beyond its limit", PsdFile(1, 30001, 5),
         "PSD size 30001 x 5 beyond the format's limit of 30000"},
        {"psb beyond its limit", PsdFile(2, 5, 300001),
         "PSB size 5 x 300001 beyond the format's limit of 300000"},
        {"psd without channels", WithU16Be(PsdFile(1, 5, 5), 12, 0), "PSD with 0 channels"},
        {"psd height 0", PsdFile(1, 5, 0), "PSD height of 0"},
        {"psb width 0", PsdFile(2, 0, 5), "PSB width of 0"},
        {"psd cut", Cut(PsdFile(1, 5, 5), 21), "truncated PSD header"},
    };
}

// With no signature to go by, a TGA is judged by whether its fields agree, so the rows spoil one
// relation each between map type, image type, map entries and pixel depth. They set nameSaysTga,
// without which the reason would be that of an unknown format. The row beyond 65536 entries puts a
// first index of 2 at offset 3: 2 + 65535 = 65537.
std::vector<BadHeader> Tga() {
    // One text serves for every contradiction between fields. A size of 0 and a short file have
    // texts of their own, as the rest of such a header does make sense.
    const char* invalid = "not a valid TGA header";
    return {
        {"tga colour map type 2", TgaFile(2, 2, 0, 0, 5, 5, 24), invalid, true},
        {"tga image type 0, no image", TgaFile(0, 0, 0, 0, 5, 5, 24), invalid, true},
        {"tga image type 4", TgaFile(0, 4, 0, 0, 5, 5, 24), invalid, true},
        {"tga image type 32", TgaFile(0, 32, 0, 0, 5, 5, 24), invalid, true},
        {"tga pixel depth 7", TgaFile(0, 2, 0, 0, 5, 5, 7), invalid, true},
        {"tga true colour of 8 bits", TgaFile(0, 2, 0, 0, 5, 5, 8), invalid, true},
        {"tga colour-mapped without a map", TgaFile(0, 1, 0, 0, 5, 5, 8), invalid, true},
        {"tga colour map of 0 entries", TgaFile(1, 1, 0, 24, 5, 5, 8), invalid, true},
        {"tga colour map of 8-bit entries", TgaFile(1, 1, 16, 8, 5, 5, 8), invalid, true},
        {"tga map entries without a map", TgaFile(0, 2, 16, 24, 5, 5, 24), invalid, true},
        {"tga map beyond 65536 entries", WithU16Le(TgaFile(1, 1, 65535, 24, 5, 5, 8), 3, 2),
         invalid, true},
        {"tga width 0", TgaFile(0, 2, 0, 0, 0, 5, 24), "TGA width of 0", true},
        {"tga height 0", TgaFile(0, 3, 0, 0, 5, 0, 8), "TGA height of 0", true},
        {"tga cut", Cut(TgaFile(0, 2, 0, 0, 5, 5, 24), 17), "truncated TGA header", true},
    };
}

// A full mip chain halves the larger side down to 1, so 8 x 8 has four levels (8, 4, 2, 1) and a
// count of 5 is one too many. The count at offset 28 is refused with or without its flag in the
// word at offset 8.
std::vector<BadHeader> Dds() {
    // The plain header takes 128 bytes with its signature and the extension 20 more, 148 in all,
    // hence the cuts to 127 and 147. In the extension, offset 132 is the resource dimension, 136
    // the flags that mark a cube, and 140 the array size. A volume's depth stays in the plain
    // header, at offset 24.
    const Bytes extended = DdsFile(8, 8, true);
    return {
        {"dds header size 123", WithU32Le(DdsFile(5, 5), 4, 123),
         "DDS header size of 123, not 124"},
        {"dds width 0", DdsFile(0, 5), "DDS width of 0"},
        {"dds height 0", DdsFile(5, 0), "DDS height of 0"},
        {"dds cut", Cut(DdsFile(5, 5), 127), "truncated DDS header"},
        {"dds extended header cut", Cut(extended, 147), "truncated DDS extended header"},
        {"dds array size 0", WithU32Le(extended, 140, 0), "DDS array size of 0"},
        {"dds resource dimension 1, a buffer", WithU32Le(extended, 132, 1),
         "DDS of unknown resource dimension 1"},
        {"dds resource dimension 5", WithU32Le(extended, 132, 5),
         "DDS of unknown resource dimension 5"},
        {"dds volume of depth 0", WithU32Le(extended, 132, 4), "DDS volume texture of depth 0"},
        {"dds volume cube", WithU32Le(WithU32Le(WithU32Le(extended, 132, 4), 24, 2), 136, 4),
         "DDS volume texture marked as a cube map"},
        {"dds cube map without faces", WithU32Le(DdsFile(8, 8), 112, 0x200),
         "DDS cube map without faces"},
        {"dds more mips than the size has", WithU32Le(WithU32Le(DdsFile(8, 8), 8, 0x21007), 28, 5),
         "DDS with 5 mip levels, more than its size allows"},
        {"dds more mips than the size has, without the flag", WithU32Le(DdsFile(8, 8), 28, 5),
         "DDS with 5 mip levels, more than its size allows"},
    };
}

// The largest dimension decides how many mip levels fit. 513 x 257 allows 10 (513, 256, 128 and so
// on to 1), so 11 fails. In the KTX2 row it is the depth of 1024 that allows 11, so 12 fails,
// while 2 x 3 alone would allow 2. The endianness value 0x04030102 is neither 0x04030201 nor its
// reverse.
std::vector<BadHeader> Ktx() {
    return {
        {"ktx endianness of neither order",
         WithU32Le(KtxFile(false, 5, 5, 0, 0, 1, 1), 12, 0x04030102),
         "KTX endianness field of neither byte order"},
        {"ktx width 0", KtxFile(true, 0, 5, 0, 0, 1, 1), "KTX width of 0"},
        {"ktx volume of height 0", KtxFile(false, 5, 0, 5, 0, 1, 1),
         "KTX volume texture of height 0"},
        {"ktx 2 faces", KtxFile(false, 5, 5, 0, 0, 2, 1), "KTX with 2 faces, not 1 or 6"},
        {"ktx more mips than the size has", KtxFile(true, 513, 257, 0, 0, 1, 11),
         "KTX with 11 mip levels, more than its size allows"},
        {"ktx cut", Cut(KtxFile(false, 5, 5, 0, 0, 1, 1), 63), "truncated KTX header"},
        {"ktx2 width 0", Ktx2File(0, 5, 0, 0, 1, 1), "KTX2 width of 0"},
        {"ktx2 volume of height 0", Ktx2File(5, 0, 5, 0, 1, 1), "KTX2 volume texture of height 0"},
        {"ktx2 0 faces", Ktx2File(5, 5, 0, 0, 0, 1), "KTX2 with 0 faces, not 1 or 6"},
        {"ktx2 more mips than the size has", Ktx2File(2, 3, 1024, 0, 1, 12),
         "KTX2 with 12 mip levels, more than its size allows"},
        {"ktx2 cut", Cut(Ktx2File(5, 5, 0, 0, 1, 1), 47), "truncated KTX2 header"},
    };
}

// Offset 8 holds the RIFF form type, 12 the first chunk's name, and its data start at 20. In lossy
// data bit 0 of the first byte is clear for a key frame, so 0x11 is not one. A lossy side is 14
// bits under 2 scale bits, so a height of 0xC000 is 0. In lossless data the version is the top 3
// bits of byte 24, so 0x20 is version 1. A canvas of 65536 x 65536 has 2^32 pixels, one beyond the
// limit.
std::vector<BadHeader> Webp() {
    return {
        {"riff that is not webp", WithText(WebpLossyFile(5, 5), 8, "WAVE"),
         "RIFF file that is not a WebP image"},
        {"webp of unknown first chunk", WithText(WebpLossyFile(5, 5), 12, "ALPH"),
         "WebP whose first chunk is not VP8, VP8L or VP8X"},
        {"webp lossy not a key frame", WithU8(WebpLossyFile(5, 5), 20, 0x11),
         "WebP lossy data that does not start with a key frame"},
        {"webp lossy wrong start code", WithU8(WebpLossyFile(5, 5), 24, 0x02),
         "WebP lossy data without its start code"},
        {"webp lossy width 0", WebpLossyFile(0, 5), "the header gives a width of 0"},
        {"webp lossy height 0 with scale bits", WebpLossyFile(5, 0xC000),
         "the header gives a height of 0"},
        {"webp lossless wrong signature", WithU8(WebpLosslessFile(5, 5), 20, 0x2E),
         "WebP lossless data without its signature"},
        {"webp lossless version 1", WithU8(WebpLosslessFile(5, 5), 24, 0x20),
         "WebP lossless data of an unknown version"},
        {"webp canvas beyond 2^32 - 1 pixels", WebpExtendedFile(65536, 65536),
         "WebP canvas larger than the format allows"},
        {"webp lossy cut", Cut(WebpLossyFile(5, 5), 29), "truncated WebP header"},
        {"webp lossless cut", Cut(WebpLosslessFile(5, 5), 24), "truncated WebP header"},
        {"riff cut", TextFile("RIFF\x10\0\0\0WEB"), "truncated WebP header"},
    };
}

std::vector<BadHeader> Hdr() {
    // Ends with the empty line that closes the header's variables, so whatever a row appends is
    // read as the resolution line.
    const std::string start = "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n";
    const char* garbled = "Radiance resolution line not understood";
    // Each axis must appear once, with a sign, and either may come first: in "+X 5 -Y 0" it is the
    // letter, not the position, that makes the 0 a height. A resolution line without its line end
    // counts as truncated, since further digits might have followed.
    return {
        {"radiance one axis twice", TextFile(start + "-Y 5 +Y 5\n"), garbled},
        {"radiance axis Z", TextFile(start + "-Z 5 +X 5\n"), garbled},
        {"radiance unsigned axis", TextFile(start + "Y 5 X 5\n"), garbled},
        {"radiance negative count", TextFile(start + "-Y -5 +X 5\n"), garbled},
        {"radiance count beyond 2^31 - 1", TextFile(start + "-Y 2147483648 +X 5\n"), garbled},
        {"radiance words after the counts", TextFile(start + "-Y 5 +X 5 extra\n"), garbled},
        {"radiance width 0", TextFile(start + "-Y 5 +X 0\n"), "Radiance width of 0"},
        {"radiance height 0", TextFile(start + "+X 5 -Y 0\n"), "Radiance height of 0"},
        {"radiance without an empty line", TextFile("#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n"),
         "truncated Radiance header"},
        {"radiance resolution without its line end", TextFile(start + "-Y 5 +X 5"),
         "truncated Radiance header"},
        {"radiance header beyond 64 KiB",
         TextFile("#?RADIANCE\n#" + std::string(70000, 'c') + "\n\n-Y 5 +X 5\n"),
         "Radiance header longer than 64 KiB"},
    };
}

// An attribute is a name and a type name, each ended by a zero byte, then a 4-byte size and the
// value. The first attribute starts at offset 8, after the magic number and version. For "big" of
// type "opaque" the size is thus at 8 + 4 + 7 = 19, and for "n" of type "int" at 8 + 2 + 4 = 14.
std::vector<BadHeader> Exr() {
    // Both corners of the window are inclusive, so 0 to 4 is a size of 5. Rows with a bad
    // attribute put it before this good window, so that a missing window cannot be the cause of
    // the refusal.
    const std::string window = ExrAttribute("dataWindow", "box2i", ExrBox(0, 0, 4, 4));
    // Names may have 31 bytes, or 255 with the flag 0x400, so 32 and 256 are each one too many.
    // The yMax row uses the two ends of the 32-bit range: subtracting them would overflow, so the
    // corners must be compared before a size is worked out. The cut to 12 bytes stops inside the
    // name "dataWindow".
    return {
        {"exr version 1", ExrFile(window, 1), "OpenEXR of unknown version 1"},
        {"exr unknown flags", ExrFile(window, 2 | 0x2000), "OpenEXR with unknown feature flags"},
        {"exr without a data window",
         ExrFile(ExrAttribute("displayWindow", "box2i", ExrBox(0, 0, 4, 4))),
         "OpenEXR header without a data window"},
        {"exr data window of floats",
         ExrFile(ExrAttribute("dataWindow", "box2f", ExrBox(0, 0, 4, 4))),
         "OpenEXR data window that is not a box of integers"},
        {"exr data window of 12 bytes",
         ExrFile(ExrAttribute("dataWindow", "box2i", ExrBox(0, 0, 4, 4).substr(0, 12))),
         "OpenEXR data window that is not a box of integers"},
        {"exr xMax < xMin", ExrFile(ExrAttribute("dataWindow", "box2i", ExrBox(5, 0, 4, 4))),
         "OpenEXR data window whose xMax is less than its xMin"},
        {"exr yMax < yMin",
         ExrFile(ExrAttribute("dataWindow", "box2i", ExrBox(0, INT32_MAX, 4, INT32_MIN))),
         "OpenEXR data window whose yMax is less than its yMin"},
        {"exr name of 32 bytes",
         ExrFile(ExrAttribute(std::string(32, 'n'), "int", "1234") + window),
         "OpenEXR attribute name longer than the file allows"},
        {"exr type name of 256 bytes with long names",
         ExrFile(ExrAttribute("n", std::string(256, 't'), "1234") + window, 2 | 0x400),
         "OpenEXR attribute of a type name the file does not allow"},
        {"exr empty type name", ExrFile(ExrAttribute("n", "", "1234") + window),
         "OpenEXR attribute of a type name the file does not allow"},
        {"exr attribute running past 4 MiB",
         WithU32Le(ExrFile(ExrAttribute("big", "opaque", "1234") + window), 8 + 4 + 7,
                   4 * 1024 * 1024),
         "OpenEXR header without a data window in its first 4 MiB"},
        {"exr attribute size beyond the file",
         WithU32Le(ExrFile(ExrAttribute("n", "int", "1234") + window), 8 + 2 + 4, 0xFFFFFFF0),
         "OpenEXR header without a data window in its first 4 MiB"},
        {"exr cut in the data window", Cut(ExrFile(window), 8 + window.size() - 1),
         "truncated OpenEXR header"},
        {"exr cut in an attribute's name", Cut(ExrFile(window), 12), "truncated OpenEXR header"},
    };
}

// The last number needs a whitespace byte after it, so "P6 5 5 255" is truncated, and a comment
// runs to its line end, so "# 255" hides the maximum value. The hundred nines would overflow 64
// bits as well as 32, and 4294967296 would wrap to 0 in 32 bits. Both must be reported as too
// large, which needs a check while the digits are being added up.
std::vector<BadHeader> Pnm() {
    return {
        {"pnm width 0", TextFile("P6 0 5 255\n"), "PNM width of 0"},
        {"pnm height 0", TextFile("P4 5 0\n"), "PNM height of 0"},
        {"pnm negative height", TextFile("P6 5 -3 255\n"), "PNM height is not a number"},
        {"pnm width beyond 2^31 - 1", TextFile("P6 2147483648 5 255\n"),
         "PNM width beyond 2147483647"},
        {"pnm width of endless digits", TextFile("P5 " + std::string(100, '9') + " 5 255\n"),
         "PNM width beyond 2147483647"},
        {"pnm maximum value 0", TextFile("P5 5 5 0\n"), "PNM maximum value of 0"},
        {"pnm maximum value beyond 65535", TextFile("P3 5 5 65536\n"),
         "PNM maximum value beyond 65535"},
        {"pnm number followed by a letter", TextFile("P2 5x 5 255\n"), "PNM width is not a number"},
        {"pnm magic without a space", TextFile("P65 5 255\n"),
         "PNM magic number not followed by a space"},
        {"pnm cut after the last number", TextFile("P6 5 5 255"), "truncated PNM header"},
        {"pnm comment to the end", TextFile("P6 5 5 # 255\n"), "truncated PNM header"},
        {"pnm header beyond 64 KiB", TextFile("P6 #" + std::string(70000, 'c') + "\n5 5 255\n"),
         "PNM header longer than 64 KiB"},
        {"pam without a height", TextFile("P7\nWIDTH 5\nDEPTH 1\nMAXVAL 1\nENDHDR\n"),
         "PAM header without a HEIGHT"},
        {"pam without a width", TextFile("P7\nHEIGHT 5\nENDHDR\n"), "PAM header without a WIDTH"},
        {"pam width twice", TextFile("P7\nWIDTH 5\nWIDTH 6\nHEIGHT 5\nENDHDR\n"),
         "PAM header with two WIDTH lines"},
        {"pam unknown line", TextFile("P7\nWIDTH 5\nHEIGHT 5\nCOLOUR red\nENDHDR\n"),
         "PAM header line not understood"},
        {"pam width 0", TextFile("P7\nWIDTH 0\nHEIGHT 5\nENDHDR\n"), "PAM WIDTH of 0"},
        {"pam height not a number", TextFile("P7\nWIDTH 5\nHEIGHT 5 5\nENDHDR\n"),
         "PAM HEIGHT is not a number"},
        {"pam height beyond 2^31 - 1", TextFile("P7\nWIDTH 5\nHEIGHT 4294967296\nENDHDR\n"),
         "PAM HEIGHT beyond 2147483647"},
        {"pam magic with more on its line", TextFile("P7 WIDTH 5\nHEIGHT 5\nENDHDR\n"),
         "PAM magic number not followed by a line end"},
        {"pam without its end", TextFile("P7\nWIDTH 5\nHEIGHT 5\n"), "truncated PNM header"},
    };
}

// A little-endian TIFF of 5 x 5 pixels whose first page is followed by empty directories,
// each one linked to the next, `pages` in all.
Bytes TiffOfPages(std::uint32_t pages) {
    // The offset just past the first directory: 8 bytes of file header, 2 of entry count, two
    // entries of 12, and the link at 34, which ends at 38.
    const std::uint32_t firstEnd = static_cast<std::uint32_t>(TiffNextOffset(false, 2) + 4);
    // The first page's link is set whatever `pages` is, so `pages` must be at least 2 for the link
    // to meet a directory.
    Bytes file = TiffFile(false, false, {{256, kTiffShort, 5}, {257, kTiffShort, 5}}, firstEnd);
    // Makes the file end exactly where the first link points, so that the directories appended
    // below land on the offsets they are given.
    file.resize(firstEnd);
    ByteBuilder rest;
    // An empty directory is 6 bytes, a count of 0 and a link. Number `page` therefore starts at
    // firstEnd + 6 * (page - 1) and links to firstEnd + 6 * page, except the last, whose link of 0
    // ends the chain. With 3 pages the two empty ones are at 38 and 44.
    for (std::uint32_t page = 1; page < pages; ++page)
        rest.U16Le(0).U32Le(page + 1 < pages ? firstEnd + 6 * page : 0);
    const Bytes more = rest.Build();
    file.insert(file.end(), more.begin(), more.end());
    return file;
}

// The rows pair byte orders with classic TIFF and BigTIFF, so that the same checks are met through
// different field widths. An entry names a tag, a field type, a value and, where given, a count of
// values. A directory without entries is refused as the first page, but not as a later one, which
// TiffOfPages relies on.
std::vector<BadHeader> Tiff() {
    const bool le = false;
    const bool be = true;
    const TiffEntry width{256, kTiffShort, 5};
    const TiffEntry height{257, kTiffLong, 5};
    // Classic and little-endian: the link to the first directory is at offset 4, and the directory
    // itself at 8. Cut to 8 + 2 + 5 bytes, the file ends inside the first entry.
    const Bytes good = TiffFile(le, false, {width, height});
    // BigTIFF has the size of its offsets at 4, an 8-byte link at 8 and the directory at 16. As
    // this file is big-endian, a write at 8 sets the link's upper half, giving an offset of 2^63,
    // and a write at 16 + 4 sets the lower half of the entry count.
    const Bytes big = TiffFile(be, true, {width, height});
    const char* truncated = "truncated TIFF: an image file directory runs past the end of the file";
    return {
        {"tiff cut in its header", Cut(good, 7), "truncated TIFF header"},
        {"bigtiff cut in its header", Cut(big, 15), "truncated TIFF header"},
        {"bigtiff of 4-byte offsets", WithU16Be(big, 4, 4),
         "BigTIFF header of an offset size other than 8"},
        {"tiff without a directory", WithU32Le(good, 4, 0), "TIFF without an image file directory"},
        {"tiff directory in the header", WithU32Le(good, 4, 4),
         "TIFF image file directory inside the file header"},
        {"tiff directory beyond the file", WithU32Le(good, 4, 1000), truncated},
        {"bigtiff directory beyond any file", WithU32Be(big, 8, 0x80000000u), truncated},
        {"tiff directory cut", Cut(good, 8 + 2 + 5), truncated},
        {"tiff directory of no entries", TiffFile(le, false, {}),
         "TIFF first page without entries"},
        {"bigtiff directory of 65536 entries", WithU32Be(big, 16 + 4, 65536),
         "TIFF image file directory of 65536 entries"},
        {"tiff without a width", TiffFile(be, false, {height}),
         "TIFF first page without an ImageWidth"},
        {"tiff without a height", TiffFile(le, true, {width}),
         "TIFF first page without an ImageLength"},
        {"tiff width of 2 values", TiffFile(le, false, {{256, kTiffShort, 5, 2}, height}),
         "TIFF ImageWidth of 2 values"},
        {"tiff width of type RATIONAL", TiffFile(le, false, {{256, 5, 0}, height}),
         "TIFF ImageWidth of field type 5"},
        {"tiff height of type LONG8 outside BigTIFF",
         TiffFile(be, false, {width, {257, kTiffLong8, 5}}), "TIFF ImageLength of field type 16"},
        {"tiff two widths", TiffFile(le, false, {width, width, height}),
         "TIFF first page with two ImageWidth entries"},
        {"tiff width 0", TiffFile(be, true, 0, 5), "the header gives a width of 0"},
        // libtiff holds a width or height in 32 bits, as the estimate does.
        {"bigtiff width of 2^32", TiffFile(le, true, 0x100000000, 5),
         "TIFF ImageWidth beyond 4294967295"},
        {"bigtiff largest height", TiffFile(be, true, 5, UINT64_MAX),
         "TIFF ImageLength beyond 4294967295"},
        {"tiff of more pages than any file has", TiffOfPages(65537),
         "TIFF of more than 65536 pages"},
    };
}

// The signature of an icon is weak, a 0 and a type of 1 or 2, so the first directory entry has to
// be plausible too before the file counts as an icon. A fault up to there gives the general
// reason, and a fault from the second entry on gives one that names ICO or CUR and the entry.
std::vector<BadHeader> Icons() {
    const char* notAnImage = "not an image format this program reads";
    // Within a 16-byte entry the planes are at 4, the bits at 6, the image's length at 8 and its
    // offset at 12. With two entries the directory ends at 6 + 32 = 38, so image offsets of 6 and
    // 10 fall inside it.
    const Bytes good = IcoFile(1, {{16, 16, IconBmp(16, 16)}, {32, 32, IconBmp(32, 32)}});
    // The second entry: 6 bytes of header, 16 of the first entry.
    const std::size_t second = 6 + 16;
    // Images are checked after the directory, and a fault in an embedded PNG keeps the PNG
    // reader's own text behind the entry's number. The sides of 0 in those entries are no fault: a
    // byte cannot hold 256, so 0 stands for it.
    return {
        {"ico of no entries", WithU16Le(good, 4, 0), notAnImage},
        {"ico reserved field not 0", WithU16Le(good, 0, 1), notAnImage},
        {"ico of type 3", WithU16Le(good, 2, 3), notAnImage},
        {"ico first entry of 7 bits", WithU16Le(good, 6 + 6, 7), notAnImage},
        {"ico first entry of 2 planes", WithU16Le(good, 6 + 4, 2), notAnImage},
        {"ico first entry empty", WithU32Le(good, 6 + 8, 0), notAnImage},
        {"ico first entry inside the directory", WithU32Le(good, 6 + 12, 6), notAnImage},
        {"ico second entry inside the directory", WithU32Le(good, second + 12, 10),
         "ICO directory entry 2 not understood"},
        {"cur second entry empty",
         WithU32Le(IcoFile(2, {{16, 16, IconBmp(16, 16)}, {32, 32, IconBmp(32, 32)}}), second + 8,
                   0),
         "CUR directory entry 2 not understood"},
        {"ico cut in its directory", Cut(good, second + 8), "truncated ICO directory"},
        {"ico image beyond the file", WithU32Le(good, second + 12, 100000),
         "truncated ICO: entry 2's image is cut short"},
        {"ico image neither PNG nor BMP",
         IcoFile(1, {{16, 16, ByteBuilder().Text("GIF89a").Repeat(0, 10).Build()}}),
         "ICO entry 1 holds neither a PNG nor a BMP image"},
        {"cur image a PNG without IHDR",
         IcoFile(2, {{0, 0, WithText(PngHeader(300, 300), 12, "IDAT")}}),
         "CUR entry 1: PNG file without an IHDR chunk first"},
        {"ico image a PNG of width 0", IcoFile(1, {{0, 0, PngHeader(0, 300)}}),
         "ICO entry 1: the header gives a width of 0"},
    };
}

// In both formats the fields that are checked end at byte 14, so a cut to 13 loses the last of
// them: the colour space in QOI, the second byte of the colour depth in Aseprite.
std::vector<BadHeader> QoiAndAseprite() {
    return {
        {"qoi of 5 channels", QoiFile(5, 5, 5), "QOI of 5 channels, not 3 or 4"},
        {"qoi of colour space 2", QoiFile(5, 5, 3, 2), "QOI of unknown colour space 2"},
        {"qoi height 0", QoiFile(5, 0), "the header gives a height of 0"},
        {"qoi cut", Cut(QoiFile(5, 5), 13), "truncated QOI header"},
        {"aseprite of 24-bit colour", AsepriteFile(5, 5, 24),
         "Aseprite of colour depth 24, not 8, 16 or 32"},
        {"aseprite width 0", AsepriteFile(0, 5), "the header gives a width of 0"},
        {"aseprite cut", Cut(AsepriteFile(5, 5), 13), "truncated Aseprite header"},
    };
}

// A pointer is the small text that stands in for an image whose content was not fetched, so the
// reason tells the user how to get it. The row named .tga shows that this check has to come before
// the TGA one, which would take the text for a broken header.
std::vector<BadHeader> GitLfsPointers() {
    const std::string pointer =
        "version https://git-lfs.github.com/spec/v1\n"
        "oid sha256:4d7a214614ab2935c943f9e0ff69d22eadbb8f32b1258daaa5e2ca24d17e2393\n"
        "size 12345\n";
    const char* reason = "a Git LFS pointer, not the image (run git lfs pull)";
    std::string crlf = pointer;
    // Changes the first line end alone, which is enough because the first line is what identifies
    // a pointer. That line has to match to its end, so "v1x" in the last row is not one.
    crlf.insert(crlf.find('\n'), "\r");
    return {
        {"git lfs pointer", TextFile(pointer), reason},
        {"git lfs pointer named .tga", TextFile(pointer), reason, true},
        {"git lfs pointer with CRLF", TextFile(crlf), reason},
        {"git lfs pointer's first line with more",
         TextFile("version https://git-lfs.github.com/spec/v1x\n"),
         "not an image format this program reads"},
    };
}

std::vector<BadHeader> AllBadHeaders() {
    std::vector<BadHeader> all;
    // The list holds pointers to functions, so each group must have the same signature, no
    // parameters and a vector of rows. A new group runs once it is named here.
    for (auto group : {Signatures, Png, Jpeg, Bmp, GifAndPsd, Tga, Dds, Ktx, Webp, Hdr, Exr, Pnm,
                       Tiff, Icons, QoiAndAseprite, GitLfsPointers}) {
        // The loop keeps the returned vector alive until it ends, and the reference is not const
        // so that the rows can be moved out instead of copied with their bytes, some of which run
        // to hundreds of kilobytes.
        for (BadHeader& header : group())
            all.push_back(std::move(header));
    }
    return all;
}

class BadHeaderTest : public testing::TestWithParam<BadHeader> {};

TEST_P(BadHeaderTest, GivesNoSizeAndSaysWhy) {
    const BadHeader& header = GetParam();
    // Compares the whole text, so a reworded message fails here until its row is changed too. A
    // header that is wrongly accepted fails as well, as its description would not be the expected
    // error.
    EXPECT_EQ(Describe(ReadImageBytes(header.bytes, header.nameSaysTga)),
              "error: " + header.reason);
}

// Registers the rows; without it the test above would have no cases to run. The tests are numbered
// from 0 in the order of AllBadHeaders, so a row added in an early group shifts the numbers after
// it. The row's name, printed on failure, is the steadier way to find a case.
INSTANTIATE_TEST_SUITE_P(HandMade, BadHeaderTest, testing::ValuesIn(AllBadHeaders()));

} // namespace
