#include "prefix_check.h"

#include "image_samples.h"

#include "imagesize/read_image_size.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// A TIFF cut after its first page reads that page, as other readers do, and says its chain of
// pages breaks.
bool ReadsAsCutChain(const ImageSizeResult& cut, const std::string& whole) {
    if (!cut.ok || cut.info.facts.chainBrokenAfter == 0)
        return false;
    const ImageInfo& info = cut.info;
    const std::string size = ImageFormatName(info.format) + (" " + std::to_string(info.width)) +
                             " x " + std::to_string(info.height);
    return whole.rfind(size + ",", 0) == 0 || whole == size;
}

} // namespace

void ExpectEveryPrefixAgrees(const Bytes& file, std::size_t headerEnd, bool nameSaysTga) {
    const std::string whole = Describe(ReadImageBytes(file, nameSaysTga));
    // Up to here the readers look at the head directly: these prefixes get a buffer of
    // their own size, so that the sanitizer sees a read past their end.
    const std::size_t exactUpTo = std::min(headerEnd, kHeadBytes) + 16;
    int failures = 0;
    for (std::size_t size = 0; size <= file.size() && failures < 3; ++size) {
        ImageSizeResult cut;
        if (size <= exactUpTo) {
            const auto exact = std::make_unique<std::uint8_t[]>(size);
            std::copy(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size), exact.get());
            cut = ReadImageBytes(exact.get(), size, nameSaysTga);
        } else {
            cut = ReadImageBytes(file.data(), size, nameSaysTga);
        }
        const bool wrong =
            size < headerEnd ? cut.ok && !ReadsAsCutChain(cut, whole) : Describe(cut) != whole;
        if (wrong) {
            ADD_FAILURE() << "the first " << size << " of " << file.size() << " bytes read as "
                          << Describe(cut) << "; the whole file as " << whole
                          << " and its header ends at " << headerEnd;
            ++failures;
        }
    }
}
