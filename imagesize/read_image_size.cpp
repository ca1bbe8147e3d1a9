#include "imagesize/read_image_size.h"

#include "imagesize/format_readers.h"

#include <cstring>

namespace {

struct Signature {
    const char* bytes;
    std::size_t size;
    const char* name; // as the error for a file cut inside its signature says it
    ImageSizeResult (*read)(ByteView head, ByteSource& file);
};

// The readers that need no more than the head.
template <ImageSizeResult (*Read)(ByteView)> ImageSizeResult HeadOnly(ByteView head, ByteSource&) {
    return Read(head);
}

const Signature kSignatures[] = {
    {"\x89PNG\r\n\x1a\n", 8, "PNG", HeadOnly<ReadPngSize>},
    {"\xFF\xD8", 2, "JPEG", ReadJpegSize},
    {"GIF8", 4, "GIF", HeadOnly<ReadGifSize>},
    {"BM", 2, "BMP", HeadOnly<ReadBmpSize>},
    {"8BPS", 4, "PSD", HeadOnly<ReadPsdSize>},
    {"DDS ", 4, "DDS", HeadOnly<ReadDdsSize>},
    {"\xABKTX 11\xBB\r\n\x1A\n", 12, "KTX", HeadOnly<ReadKtxSize>},
    {"\xABKTX 20\xBB\r\n\x1A\n", 12, "KTX2", HeadOnly<ReadKtx2Size>},
    {"RIFF", 4, "WebP", HeadOnly<ReadWebpSize>},
    {"#?", 2, "Radiance", ReadHdrSize},
    {"\x76\x2F\x31\x01", 4, "OpenEXR", ReadExrSize},
    {"P1", 2, "PNM", ReadPnmSize},
    {"P2", 2, "PNM", ReadPnmSize},
    {"P3", 2, "PNM", ReadPnmSize},
    {"P4", 2, "PNM", ReadPnmSize},
    {"P5", 2, "PNM", ReadPnmSize},
    {"P6", 2, "PNM", ReadPnmSize},
    {"P7", 2, "PNM", ReadPnmSize},
};

bool StartsWith(ByteView head, const Signature& signature) {
    return head.size >= signature.size &&
           std::memcmp(head.data, signature.bytes, signature.size) == 0;
}

// A file that ends inside a signature: too short to be that format's file.
bool IsCutSignature(ByteView head, const Signature& signature) {
    return head.size < signature.size && std::memcmp(head.data, signature.bytes, head.size) == 0;
}

} // namespace

ImageSizeResult ReadImageSize(ByteView head, ByteSource& file, bool nameSaysTga) {
    if (head.size == 0)
        return SizeNotRead("empty file");
    for (const Signature& signature : kSignatures) {
        if (StartsWith(head, signature))
            return signature.read(head, file);
    }
    // No signature matched: only a .tga file may still be one, as TGA has none. No TGA
    // starts with another format's signature: its second byte, the colour map type, is 0
    // or 1.
    if (nameSaysTga)
        return ReadTgaSize(head);
    for (const Signature& signature : kSignatures) {
        if (IsCutSignature(head, signature))
            return SizeNotRead(std::string("truncated ") + signature.name + " signature");
    }
    return SizeNotRead("not an image format this program reads");
}
