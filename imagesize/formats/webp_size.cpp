// WebP: a RIFF container of form "WEBP" whose first chunk holds the size: "VP8 " (lossy),
// "VP8L" (lossless) or "VP8X" (extended, the canvas of any of the others).

#include "imagesize/formats/byte_order.h"
#include "imagesize/formats/format_readers.h"

#include <cstring>

namespace {

constexpr std::size_t kChunkData = 20; // "RIFF", size, "WEBP", chunk name, chunk size

ImageSizeResult ReadLossy(ByteView head) {
    // frame tag (3), start code (3), width (2), height (2), each with 2 bits of scale on top
    if (!head.Has(kChunkData, 10))
        return SizeNotRead("truncated WebP header");
    if ((head.data[kChunkData] & 1) != 0)
        return SizeNotRead("WebP lossy data that does not start with a key frame");
    if (head.data[23] != 0x9D || head.data[24] != 0x01 || head.data[25] != 0x2A)
        return SizeNotRead("WebP lossy data without its start code");
    return SizeFound(ImageFormat::kWebp, ReadU16Le(head, 26) & 0x3FFFu,
                     ReadU16Le(head, 28) & 0x3FFFu);
}

ImageSizeResult ReadLossless(ByteView head) {
    // signature 0x2F, then 14 bits of width - 1, 14 of height - 1, 1 of alpha, 3 of version
    if (!head.Has(kChunkData, 5))
        return SizeNotRead("truncated WebP header");
    if (head.data[kChunkData] != 0x2F)
        return SizeNotRead("WebP lossless data without its signature");
    const std::uint32_t bits = ReadU32Le(head, kChunkData + 1);
    if ((bits >> 29) != 0)
        return SizeNotRead("WebP lossless data of an unknown version");
    return SizeFound(ImageFormat::kWebp, (bits & 0x3FFFu) + 1u, ((bits >> 14) & 0x3FFFu) + 1u);
}

ImageSizeResult ReadExtended(ByteView head) {
    // flags (4), canvas width - 1 (3), canvas height - 1 (3)
    if (!head.Has(kChunkData, 10))
        return SizeNotRead("truncated WebP header");
    const std::uint64_t width = ReadU24Le(head, kChunkData + 4) + std::uint64_t{1};
    const std::uint64_t height = ReadU24Le(head, kChunkData + 7) + std::uint64_t{1};
    if (width * height > 0xFFFFFFFFu)
        return SizeNotRead("WebP canvas larger than the format allows");
    return SizeFound(ImageFormat::kWebp, width, height);
}

} // namespace

ImageSizeResult ReadWebpSize(ByteView head) {
    if (!head.Has(0, 12))
        return SizeNotRead("truncated WebP header");
    if (std::memcmp(head.data + 8, "WEBP", 4) != 0)
        return SizeNotRead("RIFF file that is not a WebP image");
    if (!head.Has(0, 16))
        return SizeNotRead("truncated WebP header");
    const std::uint8_t* chunk = head.data + 12;
    if (std::memcmp(chunk, "VP8 ", 4) == 0)
        return ReadLossy(head);
    if (std::memcmp(chunk, "VP8L", 4) == 0)
        return ReadLossless(head);
    if (std::memcmp(chunk, "VP8X", 4) == 0)
        return ReadExtended(head);
    return SizeNotRead("WebP whose first chunk is not VP8, VP8L or VP8X");
}
