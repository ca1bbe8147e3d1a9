// JPEG and JPEG-LS: the segments after the start of the image, walked marker by marker up to
// the frame header. Only each segment's marker and length are read; its body is skipped by offset,
// so metadata of any size before the frame costs one small read per segment.

#include "imagesize/formats/byte_order.h"
#include "imagesize/file_bytes.h"
#include "imagesize/formats/format_readers.h"

#include <string>

namespace {

// Enough for a marker, its length and a frame header's size fields:
// FF, marker, length (2), precision (1), height (2), width (2).
constexpr std::size_t kWindow = 16;
constexpr std::size_t kFrameFieldsEnd = 9;

// Real files have a few dozen markers before the frame; a file of nothing but tiny segments
// or fill bytes would otherwise cost a read every few bytes to its end.
constexpr unsigned kMarkerLimit = 65536;

// Bytes that are no marker where one should be (left by broken writers) are passed over up to
// the next marker, as libjpeg does with its "extraneous bytes" warning, but not for ever.
constexpr std::uint64_t kStrayLimit = 65536;
constexpr std::size_t kScanChunk = 256;

// Frame headers of every coding process: SOF0..SOF15 but DHT (C4), JPG (C8) and DAC (CC).
// DHP (DE), the hierarchical process's frame, gives the whole image's size the same way, and
// so does JPEG-LS's SOF55 (F7).
bool IsFrameHeader(std::uint8_t marker) {
    if (marker == 0xDE || marker == 0xF7)
        return true;
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers without a length: TEM and the restart markers RST0..RST7.
bool IsStandalone(std::uint8_t marker) {
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

ImageSizeResult Truncated() {
    return SizeNotRead("truncated JPEG: no frame header before the end of the file");
}

ImageSizeResult ReadFrameHeader(ByteView window) {
    if (window.size < kFrameFieldsEnd)
        return Truncated();
    // length (2), precision (1), lines (2), samples per line (2), components (1), and three
    // bytes per component, at least one
    if (ReadU16Be(window, 2) < 11)
        return SizeNotRead("JPEG frame header shorter than its fields");
    const std::uint16_t height = ReadU16Be(window, 5);
    const std::uint16_t width = ReadU16Be(window, 7);
    if (height == 0)
        return SizeNotRead("JPEG height of 0: the height is given after the first scan (DNL), "
                           "which is not read");
    if (width == 0)
        return SizeNotRead("JPEG width of 0");
    return SizeFound(ImageFormat::kJpeg, width, height);
}

// The position of the next FF that starts a marker (not FF 00, a stuffed data byte) at or
// after `position`, or no value when the file ends first or the stray bytes run too long.
struct Scan {
    bool found = false;
    bool tooLong = false;
    std::uint64_t position = 0;
};

Scan ScanToMarker(ByteView head, ByteSource& file, std::uint64_t position) {
    std::uint8_t buffer[kScanChunk];
    const std::uint64_t start = position;
    while (position - start <= kStrayLimit) {
        const ByteView chunk = FileBytes(head, file, position, buffer, kScanChunk);
        if (chunk.size < 2)
            return {};
        for (std::size_t i = 0; i + 1 < chunk.size; ++i) {
            if (chunk.data[i] == 0xFF && chunk.data[i + 1] != 0x00)
                return {true, false, position + i};
        }
        // The last byte may be an FF whose marker byte is in the next chunk.
        position += chunk.size - 1;
    }
    return {false, true, position};
}

} // namespace

ImageSizeResult ReadJpegSize(ByteView head, ByteSource& file) {
    std::uint8_t buffer[kWindow];
    std::uint64_t position = 2; // past the start of the image, FF D8
    for (unsigned step = 0; step < kMarkerLimit; ++step) {
        const ByteView window = FileBytes(head, file, position, buffer, kWindow);
        if (window.size < 2)
            return Truncated();
        const std::uint8_t marker = window.data[1];
        if (window.data[0] != 0xFF || marker == 0x00) {
            const Scan scan = ScanToMarker(head, file, position + 1);
            if (scan.tooLong)
                return SizeNotRead(
                    "JPEG with more than 65536 stray bytes where a marker should be");
            if (!scan.found)
                return Truncated();
            position = scan.position;
            continue;
        }
        if (marker == 0xFF) {
            // Fill bytes: go on from the last FF before the marker.
            std::size_t fill = 1;
            while (fill < window.size && window.data[fill] == 0xFF)
                ++fill;
            position += fill - 1;
            continue;
        }
        if (IsStandalone(marker)) {
            position += 2;
            continue;
        }
        if (marker == 0xD8)
            return SizeNotRead("JPEG with a second start of image before the frame header");
        if (marker == 0xD9)
            return SizeNotRead("JPEG image that ends before its frame header");
        if (marker == 0xDA)
            return SizeNotRead("JPEG scan before the frame header");
        if (IsFrameHeader(marker))
            return ReadFrameHeader(window);
        if (window.size < 4)
            return Truncated();
        const std::uint16_t length = ReadU16Be(window, 2);
        if (length < 2)
            return SizeNotRead("JPEG segment length of " + std::to_string(length));
        position += 2u + length;
    }
    return SizeNotRead("JPEG without a frame header in its first 65536 markers");
}
