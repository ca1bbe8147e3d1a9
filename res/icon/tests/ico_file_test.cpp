#include "ico_file.h"
#include "icon_source.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

std::vector<std::uint8_t> encodeText(const std::string& text) {
    std::istringstream in(text);
    return encodeIco(parseIconSource(in, "test"));
}

std::uint32_t u16At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes.at(at) | bytes.at(at + 1) << 8);
}

std::uint32_t u32At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return u16At(bytes, at) | u16At(bytes, at + 2) << 16;
}

// One 3 x 2 image: small enough to check every part of the file by hand.
TEST(IcoFile, LaysOutOneImageAsWindowsReadsIt) {
    const auto bytes = encodeText("palette\n"
                                  "k #000000 black\n"
                                  "R #ff0000 red\n"
                                  "W #ffffff white\n"
                                  ". transparent\n"
                                  "image 3x2\n"
                                  "R.W\n"
                                  "kWR\n");
    // Colour rows 4 bytes (3 nibbles padded to a word), mask rows 4 bytes: 40 + 64 + 8 + 8.
    const std::uint32_t imageSize = 120;
    ASSERT_EQ(bytes.size(), 6 + 16 + imageSize);

    EXPECT_EQ(u16At(bytes, 0), 0u); // reserved
    EXPECT_EQ(u16At(bytes, 2), 1u); // icon, not cursor
    EXPECT_EQ(u16At(bytes, 4), 1u); // one image

    EXPECT_EQ(bytes[6], 3);  // width
    EXPECT_EQ(bytes[7], 2);  // height
    EXPECT_EQ(bytes[8], 16); // colours
    EXPECT_EQ(u16At(bytes, 10), 1u);
    EXPECT_EQ(u16At(bytes, 12), 4u);
    EXPECT_EQ(u32At(bytes, 14), imageSize);
    EXPECT_EQ(u32At(bytes, 18), 22u);

    const std::size_t header = 22;
    EXPECT_EQ(u32At(bytes, header), 40u);
    EXPECT_EQ(u32At(bytes, header + 4), 3u);
    EXPECT_EQ(u32At(bytes, header + 8), 4u); // colour bitmap and mask stacked
    EXPECT_EQ(u16At(bytes, header + 12), 1u);
    EXPECT_EQ(u16At(bytes, header + 14), 4u);
    EXPECT_EQ(u32At(bytes, header + 16), 0u);
    EXPECT_EQ(u32At(bytes, header + 20), 16u);

    const std::size_t palette = header + 40;
    const std::vector<std::uint8_t> red = {0x00, 0x00, 0xFF, 0x00}; // blue, green, red, 0
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + palette + 4, bytes.begin() + palette + 8),
              red);

    // Bottom row first; transparent pixels are colour 0 with the mask bit set.
    const std::vector<std::uint8_t> colourAndMask = {
        0x02, 0x10, 0, 0, // k W R
        0x10, 0x20, 0, 0, // R . W
        0x00, 0x00, 0, 0, // no transparency
        0x40, 0x00, 0, 0, // the middle pixel
    };
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + palette + 64, bytes.end()), colourAndMask);
}

TEST(IcoFile, PlacesEachImageAfterTheOneBefore) {
    std::string text = "palette\nk #000000 black\n";
    for (const int side : {32, 16}) {
        text += "image " + std::to_string(side) + "x" + std::to_string(side) + "\n";
        for (int row = 0; row < side; ++row) {
            text += std::string(static_cast<std::size_t>(side), 'k') + "\n";
        }
    }
    const auto bytes = encodeText(text);

    // 32 x 32: 40 + 64 + 32 * 16 + 32 * 4. 16 x 16: 40 + 64 + 16 * 8 + 16 * 4, its mask rows
    // padded from 2 bytes to 4.
    const std::uint32_t firstSize = 744;
    const std::uint32_t secondSize = 296;
    EXPECT_EQ(u16At(bytes, 4), 2u);
    EXPECT_EQ(u32At(bytes, 6 + 8), firstSize);
    EXPECT_EQ(u32At(bytes, 6 + 12), 38u);
    EXPECT_EQ(bytes[22], 16);
    EXPECT_EQ(u32At(bytes, 22 + 8), secondSize);
    EXPECT_EQ(u32At(bytes, 22 + 12), 38u + firstSize);
    EXPECT_EQ(u32At(bytes, 38 + firstSize + 8), 32u); // second image's doubled height
    EXPECT_EQ(bytes.size(), 38u + firstSize + secondSize);
}

} // namespace
