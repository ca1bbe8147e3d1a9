#include "report/rows/capped_size.h"

#include <algorithm>

PixelSize CappedSize(PixelSize size, std::uint64_t maxSide) {
    const auto halved = [](std::uint64_t side) { return std::max<std::uint64_t>(side / 2, 1); };
    while (std::max(size.width, size.height) > maxSide) {
        size.width = halved(size.width);
        size.height = halved(size.height);
    }
    return size;
}
