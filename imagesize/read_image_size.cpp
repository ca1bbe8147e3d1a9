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

ImageSizeResult ReadPng(ByteView head, ByteSource&) {
    return ReadPngSize(head);
}

const Signature kSignatures[] = {
    {"\x89PNG\r\n\x1a\n", 8, "PNG", ReadPng},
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
    (void)nameSaysTga;
    for (const Signature& signature : kSignatures) {
        if (IsCutSignature(head, signature))
            return SizeNotRead(std::string("truncated ") + signature.name + " signature");
    }
    return SizeNotRead("not an image format this program reads");
}
