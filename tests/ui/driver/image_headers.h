#ifndef TOLVANE_TESTS_UI_DRIVER_IMAGE_HEADERS_H
#define TOLVANE_TESTS_UI_DRIVER_IMAGE_HEADERS_H

#include <cstdint>
#include <string>

namespace ui {

// Small image files as a painting or texture tool writes them, for the calculator to read.

// A PNG of that size: signature, IHDR (8-bit RGBA), IEND, checksums included; no pixels.
std::string PngFile(std::uint32_t width, std::uint32_t height);

// A DDS of that size: "DDS ", the 124-byte header of a DXT1 texture, and its first block.
std::string DdsFile(std::uint32_t width, std::uint32_t height);

} // namespace ui

#endif
