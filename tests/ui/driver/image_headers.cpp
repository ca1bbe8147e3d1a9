/*
 * Builds minimal PNG and DDS files in memory as byte strings. The two formats store numbers in
 * opposite byte orders, so each builder has its own helper for 32-bit values. The strings contain
 * NUL bytes, so their length must come from size() and never from a terminator.
 */
#include "tests/ui/driver/image_headers.h"

namespace ui {
namespace {

std::uint32_t Crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char byte : bytes) {
        // The cast prevents sign extension where char is signed: 0x89 would otherwise enter as
        // 0xFFFFFF89 and spoil the upper bytes.
        crc ^= static_cast<unsigned char>(byte);
        for (int bit = 0; bit < 8; ++bit) {
            // Subtracting the low bit from 0 gives a mask of all ones or all zeros, so the
            // polynomial is applied only when the bit shifted out was 1.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return crc ^ 0xFFFFFFFFu;
}

std::string BigEndian(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
            static_cast<char>(value >> 8), static_cast<char>(value)};
}

std::string LittleEndian(std::uint32_t value) {
    return {static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
            static_cast<char>(value >> 24)};
}

// The length counts the data alone, while the checksum covers type and data. An empty chunk such
// as IEND therefore has length 0 but still a checksum over its four type letters.
std::string PngChunk(const std::string& type, const std::string& data) {
    return BigEndian(static_cast<std::uint32_t>(data.size())) + type + data +
           BigEndian(Crc32(type + data));
}

} // namespace

// The explicit string length of 5 keeps the three zero bytes, which a plain literal would lose at
// the first NUL.
std::string PngFile(std::uint32_t width, std::uint32_t height) {
    // bit depth 8, colour type 6 (RGBA), deflate, adaptive filtering, no interlace
    const std::string header =
        BigEndian(width) + BigEndian(height) + std::string("\x08\x06\0\0\0", 5);
    return std::string("\x89PNG\r\n\x1A\n", 8) + PngChunk("IHDR", header) + PngChunk("IEND", "");
}

std::string DdsFile(std::uint32_t width, std::uint32_t height) {
    constexpr std::uint32_t kCapsHeightWidthPixelFormat = 0x1007;
    constexpr std::uint32_t kFourCc = 0x4;
    constexpr std::uint32_t kTexture = 0x1000;
    std::string file = "DDS ";
    file += LittleEndian(124);
    file += LittleEndian(kCapsHeightWidthPixelFormat);
    // DDS stores the height before the width, the reverse of PNG.
    file += LittleEndian(height);
    file += LittleEndian(width);
    file += std::string(4 * 3, '\0');  // pitch, depth, mip levels
    file += std::string(4 * 11, '\0'); // reserved
    file += LittleEndian(32);          // the pixel format's size
    file += LittleEndian(kFourCc);
    file += "DXT1";
    file += std::string(4 * 5, '\0'); // bit count and masks
    file += LittleEndian(kTexture);
    file += std::string(4 * 4, '\0'); // caps2, caps3, caps4, reserved
    // Added once whatever the size, so each file is 4 + 124 + 8 = 136 bytes long.
    file += std::string(8, '\x55');   // one 4x4 block
    return file;
}

} // namespace ui
