// Feeds any bytes to the image-size readers as a file, named .tga and not: no input may
// crash or read out of bounds, a size read is never 0, a head longer than kHeadBytes
// changes nothing, and a file cut short never reads as a size the whole file does not have
// (a TIFF cut after its first page reads that page, saying its chain of pages breaks).

#include "imagesize/read_image_size.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Aborts (which the fuzzer reports with the input) when a promise is broken.
void Require(bool holds) {
    if (!holds)
        std::abort();
}

// The first `size` bytes as a file: the head, its first kHeadBytes or all of it, in a buffer
// of its own exact size, so that the sanitizer sees any read past it, and the file itself
// behind the byte source.
ImageSizeResult ReadFile(const std::uint8_t* data, std::size_t size, bool nameSaysTga,
                         bool wholeHead = false) {
    const std::size_t headSize = size < kHeadBytes || wholeHead ? size : kHeadBytes;
    const auto head = std::make_unique<std::uint8_t[]>(headSize);
    if (headSize > 0)
        std::memcpy(head.get(), data, headSize);
    const auto whole = std::make_unique<std::uint8_t[]>(size);
    if (size > 0)
        std::memcpy(whole.get(), data, size);
    MemoryByteSource file(ByteView{whole.get(), size});
    return ReadImageSize(ByteView{head.get(), headSize}, file, nameSaysTga);
}

bool SameSize(const ImageSizeResult& a, const ImageSizeResult& b) {
    const ImageInfo& x = a.info;
    const ImageInfo& y = b.info;
    return a.ok == b.ok && x.format == y.format && x.width == y.width && x.height == y.height &&
           x.facts.mipLevels == y.facts.mipLevels && x.facts.faces == y.facts.faces &&
           x.facts.arrayLayers == y.facts.arrayLayers && x.facts.depth == y.facts.depth &&
           x.facts.pages == y.facts.pages && x.facts.entries == y.facts.entries &&
           x.facts.chainBrokenAfter == y.facts.chainBrokenAfter;
}

// A file cut short reads as the whole one does, or, for a chain of pages cut after a page,
// as the whole one's first page with the break said.
bool AgreesWhenCut(const ImageSizeResult& part, const ImageSizeResult& whole) {
    if (SameSize(part, whole))
        return true;
    return part.info.facts.chainBrokenAfter > 0 && whole.ok &&
           part.info.format == whole.info.format && part.info.width == whole.info.width &&
           part.info.height == whole.info.height;
}

void Check(const std::uint8_t* data, std::size_t size, bool nameSaysTga) {
    const ImageSizeResult whole = ReadFile(data, size, nameSaysTga);
    if (whole.ok)
        Require(whole.info.width > 0 && whole.info.height > 0);
    else
        Require(!whole.error.empty());
    if (size == 0)
        return;
    // A longer head gives the same answer.
    if (size > kHeadBytes) {
        const ImageSizeResult longer = ReadFile(data, size, nameSaysTga, true);
        Require(SameSize(longer, whole) && longer.error == whole.error);
    }
    // Cut where the input's last two bytes say (they rarely belong to a header), and just
    // before its end.
    const std::size_t chosen = (std::size_t{data[size - 1]} << 8 | data[size > 1 ? size - 2 : 0]);
    for (const std::size_t cut : {chosen % size, size - 1}) {
        const ImageSizeResult part = ReadFile(data, cut, nameSaysTga);
        if (part.ok)
            Require(AgreesWhenCut(part, whole));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Check(data, size, false);
    Check(data, size, true);
    return 0;
}
