#include "imagesize/read_image_size.h"

#include "imagesize/formats/format_readers.h"

#include <cstring>

namespace {

struct Signature {
    const char* bytes;
    std::size_t size;
    const char* name; // as the error for a file cut inside its signature says it
    ImageSizeResult (*read)(ByteView head, ByteSource& file);
    std::size_t offset = 0; // where in the file the signature is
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
    {"II*\0", 4, "TIFF", ReadTiffSize},
    {"MM\0*", 4, "TIFF", ReadTiffSize},
    {"II+\0", 4, "BigTIFF", ReadTiffSize},
    {"MM\0+", 4, "BigTIFF", ReadTiffSize},
    {"qoif", 4, "QOI", HeadOnly<ReadQoiSize>},
    // ISO boxes: the first box's size, then its type
    {"ftyp", 4, "ISO media", ReadHeifSize, 4},
    {"\0\0\0\x0CJXL \r\n\x87\n", 12, "JPEG XL", ReadJxlSize},
    {"\xFF\x0A", 2, "JPEG XL", ReadJxlSize},
    {"\x13\xAB\xA1\x5C", 4, "ASTC", HeadOnly<ReadAstcSize>},
    {"PVR\x03", 4, "PVR", HeadOnly<ReadPvrSize>},
    {"\x03RVP", 4, "PVR", HeadOnly<ReadPvrSize>},
    {"PKM ", 4, "PKM", HeadOnly<ReadPkmSize>},
    {"VTF\0", 4, "VTF", HeadOnly<ReadVtfSize>},
};

// A file that Git LFS has not fetched: a few lines of text in the image's place.
constexpr char kGitLfsPointer[] = "version https://git-lfs.github.com/spec/v1";

bool IsGitLfsPointer(ByteView head) {
    const std::size_t size = sizeof kGitLfsPointer - 1;
    if (!head.Has(0, size + 1) || std::memcmp(head.data, kGitLfsPointer, size) != 0)
        return false;
    return head.data[size] == '\n' || head.data[size] == '\r';
}

// Aseprite's magic number 0xA5E0, little-endian after the file's size.
bool HasAsepriteMagic(ByteView head) {
    return head.Has(4, 2) && head.data[4] == 0xE0 && head.data[5] == 0xA5;
}

// Every file is tried against the signatures in turn: the first byte rules out nearly all,
// without a call to compare.
bool StartsWith(ByteView head, const Signature& signature) {
    return head.Has(signature.offset, signature.size) &&
           head.data[signature.offset] == static_cast<unsigned char>(signature.bytes[0]) &&
           std::memcmp(head.data + signature.offset, signature.bytes, signature.size) == 0;
}

// A file that ends inside a signature: too short to be that format's file.
bool IsCutSignature(ByteView head, const Signature& signature) {
    return head.size > signature.offset && head.size < signature.offset + signature.size &&
           std::memcmp(head.data + signature.offset, signature.bytes,
                       head.size - signature.offset) == 0;
}

} // namespace

ImageSizeResult ReadImageSize(ByteView head, ByteSource& file, bool nameSaysTga) {
    if (head.size == 0)
        return SizeNotRead("empty file");
    if (IsGitLfsPointer(head))
        return SizeNotRead("a Git LFS pointer, not the image (run git lfs pull)");
    for (const Signature& signature : kSignatures) {
        if (StartsWith(head, signature))
            return signature.read(head, file);
    }
    // No signature matched: only a .tga file may still be one, as TGA has none. No TGA
    // starts with another format's signature: its second byte, the colour map type, is 0
    // or 1, and "ftyp" at 4 would make its colour map's entries 112 bits wide. But a TGA
    // header can pass for an icon directory or hold Aseprite's magic number: a .tga file
    // whose 18-byte header is a valid TGA's is one, whatever follows.
    ImageSizeResult tga;
    if (nameSaysTga) {
        tga = ReadTgaSize(head);
        if (tga.ok)
            return tga;
    }
    if (LooksLikeIcon(head))
        return ReadIcoSize(head, file);
    if (HasAsepriteMagic(head))
        return HeadOnly<ReadAsepriteSize>(head, file);
    if (nameSaysTga)
        return tga;
    for (const Signature& signature : kSignatures) {
        if (IsCutSignature(head, signature))
            return SizeNotRead(std::string("truncated ") + signature.name + " signature");
    }
    return SizeNotRead("not an image format this program reads");
}
