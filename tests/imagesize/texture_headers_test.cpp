// Hand-made ASTC, PowerVR 3, PKM and VTF headers: the limits of their fields and the
// versions and layouts the samples do not show, each also cut at every byte, and the fields
// that give no size.

#include "header_bytes.h"
#include "image_samples.h"
#include "prefix_check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

ByteBuilder& U24Le(ByteBuilder& bytes, std::uint32_t value) {
    return bytes.U16Le(value & 0xFFFF).U8(value >> 16);
}

Bytes AstcFile(unsigned blockX, unsigned blockY, unsigned blockZ, std::uint32_t width,
               std::uint32_t height, std::uint32_t depth) {
    ByteBuilder bytes;
    bytes.U32Le(0x5CA1AB13).U8(blockX).U8(blockY).U8(blockZ);
    U24Le(bytes, width);
    U24Le(bytes, height);
    U24Le(bytes, depth);
    return bytes.Repeat(0, 16).Build();
}

struct PvrFields {
    std::uint32_t width = 5;
    std::uint32_t height = 5;
    std::uint32_t depth = 1;
    std::uint32_t surfaces = 1;
    std::uint32_t faces = 1;
    std::uint32_t levels = 1;
};

Bytes PvrFile(const PvrFields& fields, bool bigEndian = false) {
    ByteBuilder bytes;
    auto u32 = [&](std::uint32_t value) {
        if (bigEndian)
            bytes.U32Be(value);
        else
            bytes.U32Le(value);
    };
    u32(0x03525650); // version
    u32(0);          // flags
    u32(22);         // pixel format: ETC2 RGB
    u32(0);
    u32(0); // colour space
    u32(0); // channel type
    u32(fields.height);
    u32(fields.width);
    u32(fields.depth);
    u32(fields.surfaces);
    u32(fields.faces);
    u32(fields.levels);
    u32(0); // metadata size
    return bytes.Repeat(0, 16).Build();
}

Bytes PkmFile(const std::string& version, unsigned dataType, unsigned paddedWidth,
              unsigned paddedHeight, unsigned width, unsigned height) {
    return ByteBuilder()
        .Text("PKM " + version)
        .U16Be(dataType)
        .U16Be(paddedWidth)
        .U16Be(paddedHeight)
        .U16Be(width)
        .U16Be(height)
        .Repeat(0, 16)
        .Build();
}

struct VtfFields {
    std::uint32_t minor = 2;
    std::uint32_t headerSize = 80;
    unsigned width = 5;
    unsigned height = 5;
    std::uint32_t flags = 0;
    unsigned frames = 1;
    unsigned levels = 1;
    unsigned depth = 1;
};

// The fields every version has, then the depth from 7.2 on, up to the header's size.
Bytes VtfFile(const VtfFields& fields) {
    ByteBuilder bytes;
    bytes.Text(std::string("VTF\0", 4)).U32Le(7).U32Le(fields.minor).U32Le(fields.headerSize);
    bytes.U16Le(fields.width).U16Le(fields.height).U32Le(fields.flags);
    bytes.U16Le(fields.frames).U16Le(0).Repeat(0, 4 + 12 + 4 + 4); // first frame ... bump scale
    bytes.U32Le(13).U8(fields.levels).U32Le(0xFFFFFFFF).U8(0).U8(0);
    if (fields.minor >= 2)
        bytes.U16Le(fields.depth);
    const std::size_t written = bytes.Build().size();
    return bytes.Repeat(0, fields.headerSize > written ? fields.headerSize - written : 0)
        .Repeat(0xCC, 16)
        .Build();
}

VtfFields Vtf(unsigned minor) {
    VtfFields fields;
    fields.minor = minor;
    fields.headerSize = minor < 2 ? 64 : minor < 3 ? 80 : 88;
    return fields;
}

struct Header {
    std::string name;
    Bytes bytes;
    std::string expected; // as Describe shows it
    std::size_t headerEnd = 0;
};

void PrintTo(const Header& header, std::ostream* out) {
    *out << header.name;
}

std::vector<Header> GoodHeaders() {
    PvrFields pvrLargest;
    pvrLargest.width = 0xFFFFFFFF;
    pvrLargest.height = 0xFFFFFFFF;
    pvrLargest.levels = 32;
    pvrLargest.surfaces = 7;
    VtfFields vtf70 = Vtf(0);
    vtf70.width = 65535;
    vtf70.height = 65535;
    vtf70.levels = 16;
    VtfFields vtf75 = Vtf(5);
    vtf75.frames = 2;
    vtf75.depth = 3;
    vtf75.flags = 0x4000 | 0x1;
    vtf75.levels = 3;
    std::vector<Header> headers = {
        {"astc largest", AstcFile(6, 6, 6, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF),
         "astc 16777215 x 16777215, depth 16777215", 16},
        {"pvr largest array", PvrFile(pvrLargest),
         "pvr 4294967295 x 4294967295, 32 mip levels, 1 faces, 7 layers, depth 1", 52},
        {"pvr big-endian volume", PvrFile({17, 9, 5, 1, 1, 5}, true),
         "pvr 17 x 9, 5 mip levels, 1 faces, 1 layers, depth 5", 52},
        {"pkm largest", PkmFile("20", 8, 65532, 65532, 65532, 65529), "pkm 65532 x 65529", 16},
        {"pkm etc2 rgba", PkmFile("20", 3, 516, 260, 513, 257), "pkm 513 x 257", 16},
        {"vtf 7.0 largest", VtfFile(vtf70), "vtf 65535 x 65535, 16 mip levels", 57},
        {"vtf 7.5 animated volume cube", VtfFile(vtf75),
         "vtf 5 x 5, 3 mip levels, 6 faces, 2 layers, depth 3", 65},
    };
    // Every footprint ASTC defines, two- and three-dimensional.
    for (const auto& block : std::vector<std::vector<unsigned>>{
             {4, 4, 1},   {5, 4, 1},   {5, 5, 1},  {6, 5, 1},  {6, 6, 1},  {8, 5, 1},
             {8, 6, 1},   {8, 8, 1},   {10, 5, 1}, {10, 6, 1}, {10, 8, 1}, {10, 10, 1},
             {12, 10, 1}, {12, 12, 1}, {3, 3, 3},  {4, 3, 3},  {4, 4, 3},  {4, 4, 4},
             {5, 4, 4},   {5, 5, 4},   {5, 5, 5},  {6, 5, 5},  {6, 6, 5},  {6, 6, 6}}) {
        headers.push_back({"astc block " + std::to_string(block[0]) + "x" +
                               std::to_string(block[1]) + "x" + std::to_string(block[2]),
                           AstcFile(block[0], block[1], block[2], 513, 257, 1), "astc 513 x 257",
                           16});
    }
    return headers;
}

class GoodTextureHeaderTest : public testing::TestWithParam<Header> {};

TEST_P(GoodTextureHeaderTest, ReadsItsSizeAndNothingFromAShorterFile) {
    const Header& header = GetParam();
    EXPECT_EQ(Describe(ReadImageBytes(header.bytes)), header.expected);
    ExpectEveryPrefixAgrees(header.bytes, header.headerEnd, false);
}

INSTANTIATE_TEST_SUITE_P(HandMade, GoodTextureHeaderTest, testing::ValuesIn(GoodHeaders()));

Bytes Cut(Bytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

std::vector<Header> BadHeaders() {
    PvrFields pvr;
    auto pvrWith = [](PvrFields fields, std::uint32_t PvrFields::*field, std::uint32_t value) {
        fields.*field = value;
        return PvrFile(fields);
    };
    auto vtfWith = [](VtfFields fields, unsigned VtfFields::*field, unsigned value) {
        fields.*field = value;
        return VtfFile(fields);
    };
    VtfFields shortHeader = Vtf(3);
    shortHeader.headerSize = 79;
    return {
        {"astc cut", Cut(AstcFile(4, 4, 1, 5, 5, 1), 15), "error: truncated ASTC header"},
        {"astc footprint 4x4x2", AstcFile(4, 4, 2, 5, 5, 1),
         "error: ASTC block footprint the format does not define"},
        {"astc footprint 7x7", AstcFile(7, 7, 1, 5, 5, 1),
         "error: ASTC block footprint the format does not define"},
        {"astc width 0", AstcFile(4, 4, 1, 0, 5, 1), "error: the header gives a width of 0"},
        {"astc height 0", AstcFile(4, 4, 1, 5, 0, 1), "error: the header gives a height of 0"},
        {"astc depth 0", AstcFile(4, 4, 1, 5, 5, 0), "error: ASTC depth of 0"},
        {"astc signature cut", Cut(AstcFile(4, 4, 1, 5, 5, 1), 3),
         "error: truncated ASTC signature"},

        {"pvr cut", Cut(PvrFile(pvr), 51), "error: truncated PVR header"},
        {"pvr big-endian cut", Cut(PvrFile(pvr, true), 51), "error: truncated PVR header"},
        {"pvr width 0", pvrWith(pvr, &PvrFields::width, 0), "error: the header gives a width of 0"},
        {"pvr height 0", pvrWith(pvr, &PvrFields::height, 0),
         "error: the header gives a height of 0"},
        {"pvr depth 0", pvrWith(pvr, &PvrFields::depth, 0), "error: PVR depth of 0"},
        {"pvr surfaces 0", pvrWith(pvr, &PvrFields::surfaces, 0), "error: PVR surface count of 0"},
        {"pvr 2 faces", pvrWith(pvr, &PvrFields::faces, 2), "error: PVR with 2 faces, not 1 or 6"},
        {"pvr mip count 0", pvrWith(pvr, &PvrFields::levels, 0), "error: PVR mip count of 0"},
        {"pvr more mips than the size has", pvrWith(pvr, &PvrFields::levels, 4),
         "error: PVR with 4 mip levels, more than its size allows"},

        {"pkm cut", Cut(PkmFile("10", 0, 8, 8, 5, 5), 15), "error: truncated PKM header"},
        {"pkm version 3.0", PkmFile("30", 0, 8, 8, 5, 5),
         "error: PKM of a version other than 1.0 or 2.0"},
        {"pkm etc1 of an etc2 type", PkmFile("10", 1, 8, 8, 5, 5),
         "error: PKM of unknown data type 1"},
        {"pkm etc2 of unknown type", PkmFile("20", 9, 8, 8, 5, 5),
         "error: PKM of unknown data type 9"},
        {"pkm padded width too small", PkmFile("20", 1, 4, 8, 5, 5),
         "error: PKM padded size that is not its size in whole 4 x 4 blocks"},
        {"pkm padded height too large", PkmFile("10", 0, 8, 12, 5, 5),
         "error: PKM padded size that is not its size in whole 4 x 4 blocks"},
        {"pkm width 0", PkmFile("10", 0, 0, 8, 0, 5), "error: the header gives a width of 0"},

        {"vtf cut before its version", Cut(VtfFile(Vtf(2)), 15), "error: truncated VTF header"},
        {"vtf 7.2 cut before its depth", Cut(VtfFile(Vtf(2)), 64), "error: truncated VTF header"},
        {"vtf 7.1 cut before its mip count", Cut(VtfFile(Vtf(1)), 56),
         "error: truncated VTF header"},
        {"vtf version 6.0", WithU32Le(VtfFile(Vtf(2)), 4, 6), "error: VTF of unknown version 6.2"},
        {"vtf version 7.6", VtfFile(Vtf(6)), "error: VTF of unknown version 7.6"},
        {"vtf 7.3 header shorter than its fields", VtfFile(shortHeader),
         "error: VTF header size of 79, less than its version's fields"},
        {"vtf width 0", vtfWith(Vtf(1), &VtfFields::width, 0),
         "error: the header gives a width of 0"},
        {"vtf frames 0", vtfWith(Vtf(1), &VtfFields::frames, 0), "error: VTF frame count of 0"},
        {"vtf depth 0", vtfWith(Vtf(4), &VtfFields::depth, 0), "error: VTF depth of 0"},
        {"vtf mip count 0", vtfWith(Vtf(1), &VtfFields::levels, 0), "error: VTF mip count of 0"},
        {"vtf more mips than the size has", vtfWith(Vtf(5), &VtfFields::levels, 4),
         "error: VTF with 4 mip levels, more than its size allows"},
    };
}

class BadTextureHeaderTest : public testing::TestWithParam<Header> {};

TEST_P(BadTextureHeaderTest, GivesNoSizeAndSaysWhy) {
    const Header& header = GetParam();
    EXPECT_EQ(Describe(ReadImageBytes(header.bytes)), header.expected);
}

INSTANTIATE_TEST_SUITE_P(HandMade, BadTextureHeaderTest, testing::ValuesIn(BadHeaders()));

} // namespace
